// libFuzzer target: an answer of the poetry service as it arrives, decoded by
// its media type, parsed and read by the poem's reading rules. An input's
// first line is the answer's Content-Type, the rest its body. The rules'
// own failures (Exception) are expected; anything else is a finding.
#include "http/AnswerDecoding.h"
#include "platform/Exception.h"
#include "poem/PoemReading.h"
#include "poem/XmlDocument.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    try {
        TXmlDocument document;
        document.SetXml(DecodeAnswerBody(body, contentType));
        document.Activate();
        ReadPoem(document);
    } catch (const Exception&) {
    }
    return 0;
}
