#include "http/AnswerDecoding.h"

#include "http/WindowsCodePages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

struct TContentType
{
    QByteArray type; // "application"
    QByteArray subtype; // "xml"
    QByteArray charset; // as named, or empty
};

QByteArray unquoted(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.mid(1, value.size() - 2);
    return value;
}

TContentType parseContentType(const QByteArray& header)
{
    TContentType result;
    const QList<QByteArray> parts = header.split(';');
    const QByteArray mediaType = parts.front().trimmed().toLower();
    const qsizetype slash = mediaType.indexOf('/');
    result.type = mediaType.left(slash < 0 ? mediaType.size() : slash);
    result.subtype = slash < 0 ? QByteArray() : mediaType.mid(slash + 1);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf('=');
        if (equals >= 0 && parts[i].left(equals).trimmed().toLower() == "charset")
            result.charset = unquoted(parts[i].mid(equals + 1));
    }
    return result;
}

bool isXmlMediaType(const TContentType& contentType)
{
    if (contentType.type == "application"
        && (contentType.subtype == "xml" || contentType.subtype == "xml-external-parsed-entity"
            || contentType.subtype == "xml-dtd"))
        return true;
    return !contentType.type.isEmpty() && contentType.type != "text" && contentType.subtype.endsWith("+xml");
}

struct TByteOrderMark
{
    const char* bytes;
    qsizetype size;
    const char* encoding;
};
// Longer marks first: the UTF-32 LE mark begins with the UTF-16 LE one.
constexpr TByteOrderMark kByteOrderMarks[] = {
    {"\x00\x00\xFE\xFF", 4, "UTF-32BE"},
    {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
    {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFE\xFF", 2, "UTF-16BE"},
    {"\xFF\xFE", 2, "UTF-16LE"},
};

// The encoding of an XML entity: its byte-order mark, else the encoding its
// declaration names, else UTF-8. Sets bomSize to the mark's length.
QByteArray xmlEncoding(const QByteArray& body, qsizetype& bomSize)
{
    bomSize = 0;
    for (const auto& mark : kByteOrderMarks) {
        if (body.startsWith(QByteArrayView(mark.bytes, mark.size))) {
            bomSize = mark.size;
            return mark.encoding;
        }
    }
    // A declaration in UTF-16 without a mark shows by its zero bytes.
    if (body.startsWith(QByteArrayView("<\0?\0", 4)))
        return "UTF-16LE";
    if (body.startsWith(QByteArrayView("\0<\0?", 4)))
        return "UTF-16BE";
    if (body.startsWith("<?xml")) {
        const qsizetype end = body.indexOf("?>");
        const QString declaration = QString::fromLatin1(body.left(end < 0 ? 0 : end));
        static const QRegularExpression encoding(
            QStringLiteral(R"(\sencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
        const QRegularExpressionMatch match = encoding.match(declaration);
        if (match.hasMatch())
            return match.captured(2).toLatin1();
    }
    return "UTF-8";
}

// A charset that the meta elements of an HTML document declare, either form.
QByteArray htmlMetaCharset(const QByteArray& body)
{
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\s[^>]*charset\s*=\s*["']?([A-Za-z0-9._:-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(body));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

// Decodes bytes in the named encoding; false when the name is unknown.
bool DecodeByCharsetName(const QByteArray& bytes, const QByteArray& charsetName, QString& text)
{
    if (charsetName.isEmpty())
        return false;
    // Beyond the UTF and Latin-1 codecs Qt converts by ICU, which knows
    // GB18030, GBK, Big5 and the other legacy charsets by name and alias;
    // the Windows build has Windows' own converters instead.
    QStringDecoder decoder(charsetName.constData());
    if (!decoder.isValid())
        return DecodeByWindowsCodePage(bytes, charsetName, text);
    text = decoder.decode(bytes);
    return true;
}

} // namespace

QString DecodeAnswerBody(const QByteArray& body, const QByteArray& contentType)
{
    const TContentType parsed = parseContentType(contentType);
    QByteArray charset;
    QByteArray bytes = body;
    if (isXmlMediaType(parsed)) {
        qsizetype bomSize = 0;
        charset = xmlEncoding(body, bomSize);
        bytes = body.mid(bomSize);
    } else {
        charset = parsed.charset;
        if (charset.isEmpty() && parsed.type == "text" && parsed.subtype == "html")
            charset = htmlMetaCharset(body);
    }
    QString text;
    if (DecodeByCharsetName(bytes, charset, text))
        return text;
    return QString::fromLatin1(body);
}
