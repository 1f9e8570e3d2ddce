// libFuzzer target: the bytes of a connection read as an HTTP/1.1 answer,
// fed in pieces whose sizes the input's first byte chooses, then closed. The
// reader must end in a state that agrees with what it read.
#include "poem/HttpAnswer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = data[0] % 16 + 1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    THttpAnswer answer;
    for (qsizetype at = 0; at < bytes.size(); at += step)
        answer.Feed(bytes.sliced(at, std::min(step, bytes.size() - at)));
    answer.Close();
    // A body is never longer than what arrived.
    if (answer.Body().size() > bytes.size())
        std::abort();
    if (answer.State() == THttpAnswer::TState::Complete && (answer.Status() < 100 || answer.Status() > 599))
        std::abort();
    return 0;
}
