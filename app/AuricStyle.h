// The visual style "Auric": dark surfaces with gold accents, the Fusion style
// under a palette and a style sheet carried in the program's resources.
#pragma once

class QApplication;
class QString;

// Applies the style to the whole application. Call before any window is made,
// so that every window is drawn in it from the start.
void ApplyAuricStyle(QApplication& application);

// The style sheet, its named shades filled in; an unknown name is left as
// written. Empty when the resource cannot be read.
QString AuricStyleSheet();
