// libFuzzer target: the lines of an answer's head as libcurl hands them over,
// one by one (status lines, informational answers, folded lines), under caps
// small enough for the fuzzer to reach. An input is the lines, each ending
// with its "\n". A head that breaks what the client relies on aborts.
#include "http/AnswerHead.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kLineCap = 256;
constexpr qsizetype kHeadCap = 2048;

void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    TAnswerHead head(kLineCap, kHeadCap);
    qsizetype start = 0;
    qsizetype taken = 0;
    while (start < input.size()) {
        const qsizetype newline = input.indexOf('\n', start);
        const qsizetype end = newline < 0 ? input.size() : newline + 1;
        const QByteArrayView line(input.constData() + start, end - start);
        start = end;
        taken += line.size();
        if (head.Add(line) != TAnswerHead::TVerdict::Fine) {
            require(line.size() > kLineCap || taken > kHeadCap || !head.Ended());
            break;
        }
        // What the client shows and decodes by.
        const QByteArray& statusLine = head.StatusLine();
        require(statusLine.startsWith("HTTP/1."));
        require(!statusLine.contains('\n'));
        require(statusLine.size() <= kLineCap);
        const QByteArray contentType = head.Value("content-type");
        require(!contentType.contains('\n'));
        require(contentType.size() <= kHeadCap);
    }
    return 0;
}
