// A navigation label of the calendar's title band: a clickable label, so
// that a click on "<" never moves the calendar's highlight or focus, with a
// pointing hand and a text colour of its own.
#pragma once

#include "platform/ClickableLabel.h"

class TCnNavLabel : public ClickableLabel
{
    Q_OBJECT
public:
    TCnNavLabel(const QString& caption, QWidget* parent);

    // The text colour, the calendar's title text colour.
    void setTextColor(const QColor& color);
};
