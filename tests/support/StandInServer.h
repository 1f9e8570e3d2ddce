// A local HTTPS server that plays the poetry service in tests and benchmarks.
// It listens on 127.0.0.1 at a free port, runs in a thread of its own, answers
// each request with the next queued answer (or the standing one), and records
// the requests and connections it saw. Answers may be delayed, stall, or cut
// the connection; a connection may also stall in its TLS handshake.
#pragma once

#include "TestCertificates.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <utility>

using THeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct TCannedAnswer
{
    enum class TEnding {
        Complete, // the whole answer
        CloseBeforeAnswer, // the connection is closed instead of answering
        CloseMidBody, // the head and half the body, then the connection is closed
        Stall, // nothing is sent; the connection stays open
    };
    int status = 200;
    QByteArray reason = "OK";
    THeaderList headers; // Content-Length is added
    QByteArray body;
    std::chrono::milliseconds delay {0}; // before anything is sent
    TEnding ending = TEnding::Complete;
};

// An answer of status 200 with this body and Content-Type.
TCannedAnswer OkAnswer(const QByteArray& body, const QByteArray& contentType = "application/xml");

struct TSeenRequest
{
    QByteArray method;
    QByteArray target; // path and query
    QByteArray version;
    THeaderList headers;

    // The first header of that name (names compared without regard to case).
    QByteArray Header(const QByteArray& name) const;
    bool HasHeader(const QByteArray& name) const;
};

class TStandInServer
{
public:
    // Port 0 takes any free port.
    explicit TStandInServer(const TServerIdentity& identity, quint16 port = 0);
    ~TStandInServer();
    TStandInServer(const TStandInServer&) = delete;
    TStandInServer& operator=(const TStandInServer&) = delete;

    quint16 Port() const;
    // "127.0.0.1:<port>", the host part of the address.
    QString Host() const;

    // The answer to every request for which none is queued.
    void SetAnswer(const TCannedAnswer& answer);
    // Answers the next request that finds no earlier queued answer.
    void QueueAnswer(const TCannedAnswer& answer);

    // The next count connections are accepted but their TLS handshake is
    // never answered; they stay open until the client closes them.
    void StallHandshakes(int count);

    QList<TSeenRequest> Requests() const;
    // TCP connections accepted, those of them that completed their TLS
    // handshake, and those that neither side has closed yet.
    int Connections() const;
    int EncryptedConnections() const;
    int OpenConnections() const;

private:
    void stop();

    struct TWorker;
    std::unique_ptr<TWorker> FWorker;
};
