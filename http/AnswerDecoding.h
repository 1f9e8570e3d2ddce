// Turns the body of an HTTP answer into text by its media type: XML types by
// their byte-order mark or XML declaration (UTF-8 when neither names one),
// other types by the Content-Type charset (for HTML also a meta charset), and
// byte for byte (ISO 8859-1) when no known encoding is named.
#pragma once

#include <QByteArray>
#include <QString>

QString DecodeAnswerBody(const QByteArray& body, const QByteArray& contentType);
