// What the poem area says while it holds no poem: that the poem is being
// loaded, or that it could not be and how to try again. It is the area's
// placeholder, drawn in the area's own colours and read by screen readers as
// its description; it is never part of the area's text.
#pragma once

#include <QString>

class QTextEdit;

enum class TPoemPlaceholder { None, Loading, Failed };

QString PoemPlaceholderText(TPoemPlaceholder placeholder);
void ShowPoemPlaceholder(QTextEdit& mmo1, TPoemPlaceholder placeholder);
