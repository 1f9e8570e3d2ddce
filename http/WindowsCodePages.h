// Windows' own converters for the legacy charsets that Qt decodes by ICU
// elsewhere: the Windows build carries no ICU (its data alone is some 30 MB),
// and every Windows has the code pages of GBK, GB18030, Big5 and their kin.
#pragma once

#include <QByteArray>
#include <QString>

// The Windows code page of a charset named as IANA or Windows name it (any
// case); 0 for names it does not know.
unsigned WindowsCodePage(const QByteArray& charsetName);

// Decodes bytes in that code page; false where it is unknown or this is no
// Windows build.
bool DecodeByWindowsCodePage(const QByteArray& bytes, const QByteArray& charsetName, QString& text);
