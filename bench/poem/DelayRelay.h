// A TCP relay on 127.0.0.1 that passes each connection on to a server on
// 127.0.0.1 and holds every piece of data for a fixed delay in each direction:
// a slow network between client and server, without touching the system's
// network settings. A new connection costs the round trip of TCP's handshake
// too: the client's first bytes wait for it. It runs in a thread of its own.
#pragma once

#include <QString>
#include <chrono>
#include <memory>

class TDelayRelay
{
public:
    TDelayRelay(quint16 serverPort, std::chrono::milliseconds oneWayDelay);
    ~TDelayRelay();
    TDelayRelay(const TDelayRelay&) = delete;
    TDelayRelay& operator=(const TDelayRelay&) = delete;

    // "127.0.0.1:<port>": where clients connect instead of the server.
    QString Host() const;
    // Connections passed on so far.
    int Connections() const;

private:
    struct TWorker;
    std::unique_ptr<TWorker> FWorker;
};
