// Reads the picture that the xwd command writes (X Window Dump, true-colour
// Z pixmaps), so that a test can look at a window on an X server.
#pragma once

#include <QByteArray>
#include <QImage>

// A null image when the dump is not a true-colour Z pixmap of 24 or 32 bits
// per pixel.
QImage ReadXwdImage(const QByteArray& dump);
