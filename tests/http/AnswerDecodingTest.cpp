/*
 * Checks how DecodeAnswerBody picks an encoding for an answer's bytes. For application/xml and
 * application/…+xml it goes by byte-order mark, UTF-16 byte pattern or XML declaration, and
 * defaults to UTF-8 while ignoring the header's charset. Other types, text/xml included, take the
 * header's charset, quoted or not, and text/html also looks for a meta charset. With no type, or
 * with a charset it does not know, each byte becomes one character as Latin-1.
 */
#include "http/AnswerDecoding.h"

#include "QtPrinters.h"
#include <gtest/gtest.h>

namespace {

TEST(DecodeAnswerBody, ByMediaTypeAndCharset)
{
    // 静夜思 in GB18030, then 𠀀 (outside the BMP), four bytes there.
    const QByteArray gb18030 = QByteArray("\xBE\xB2\xD2\xB9\xCB\xBC") + "\x95\x32\x82\x36";
    const QByteArray gbk = "\xB4\xB2\xC7\xB0\xC3\xF7\xD4\xC2\xB9\xE2"; // 床前明月光
    const QByteArray big5 = QByteArray("\xC0\x52\xA9\x5D") + "\xAB\xE4"; // 靜夜思
    const QByteArray utf8 = "\xE5\x94\x90"; // 唐
    const QByteArray gbDeclaration = "<?xml version=\"1.0\" encoding=\"GB18030\"?>";

    struct Case
    {
        QByteArray contentType;
        QByteArray body;
        QString expected;
        const char* why;
    };
    // Each case gives the Content-Type, the body, the expected text and the rule it shows. "+xml"
    // counts as XML only under application/, so text/foo+xml follows its header charset.
    const Case cases[] = {
        {"application/xml", gbDeclaration + "<R>" + gb18030 + "</R>",
            gbDeclaration + "<R>" + QString::fromUtf8("静夜思𠀀") + "</R>", "XML declaration names GB18030"},
        {"application/xml; charset=ISO-8859-1", "<R>" + utf8 + "</R>", QString::fromUtf8("<R>唐</R>"),
            "XML types ignore the header's charset: UTF-8 without a declaration"},
        {"application/rss+xml", "<?xml version='1.0' encoding='big5'?>" + big5,
            "<?xml version='1.0' encoding='big5'?>" + QString::fromUtf8("靜夜思"),
            "+xml outside text is XML"},
        {"application/xml", "\xEF\xBB\xBF<R/>", "<R/>", "UTF-8 mark, dropped"},
        {"application/xml", QByteArray("\xFF\xFE<\0R\0/\0>\0", 10), "<R/>", "UTF-16 LE mark"},
        {"application/xml", QByteArray("\0<\0?\0x\0m\0l", 10), "<?xml", "UTF-16 BE without a mark"},
        {"application/xml", "<?xml version='1.0' encoding='no-such-charset'?>" + utf8,
            QString::fromLatin1("<?xml version='1.0' encoding='no-such-charset'?>" + utf8),
            "unknown declared encoding: byte for byte"},
        {"text/xml", gbDeclaration + gb18030, QString::fromLatin1(gbDeclaration + gb18030),
            "text/xml goes by the header, which names no charset"},
        {"text/xml; charset=GBK", gbk, QString::fromUtf8("床前明月光"), "text/xml with a charset"},
        {"text/foo+xml; charset=gbk", gbk, QString::fromUtf8("床前明月光"), "+xml inside text is not XML"},
        {"text/plain; charset=\"Big5\"", big5, QString::fromUtf8("靜夜思"), "quoted charset"},
        {"TEXT/HTML", "<meta charset=\"big5\">" + big5,
            "<meta charset=\"big5\">" + QString::fromUtf8("靜夜思"), "HTML meta charset"},
        {"text/html", "<META http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">" + gbk,
            "<META http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
                + QString::fromUtf8("床前明月光"),
            "HTML meta http-equiv"},
        {"text/plain", "<meta charset=\"big5\">" + big5,
            QString::fromLatin1("<meta charset=\"big5\">" + big5), "meta counts for HTML only"},
        {"", utf8, QString::fromLatin1(utf8), "no Content-Type: byte for byte"},
        {"text/plain; charset=x-unknown", utf8, QString::fromLatin1(utf8), "unknown charset: byte for byte"},
        {"text/plain; charset=utf-8", utf8, QString::fromUtf8("唐"), "UTF-8 charset"},
    };
    // The case's rule is printed with any mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeAnswerBody(c.body, c.contentType), c.expected) << c.why;
}

} // namespace
