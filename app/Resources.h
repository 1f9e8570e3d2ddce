// The program's compiled-in resources (style sheet, pictures, icon) under
// ":/dovanel/". They live in a static library, so they are registered by hand.
#pragma once

void initDovanelResources();
