// The visual style "Auric": dark surfaces with gold accents, the Fusion style
// under a palette and a style sheet carried in the program's resources.
#pragma once

class QApplication;

// Applies the style to the whole application. Call before any window is made,
// so that every window is drawn in it from the start.
void ApplyAuricStyle(QApplication& application);
