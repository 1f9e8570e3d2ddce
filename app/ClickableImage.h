// The window's pictures that act on a click: labels that count a press and
// a release inside them as one, and never take the focus.
#pragma once

#include "platform/ClickableLabel.h"

using ClickableImage = ClickableLabel;
