// A local HTTPS server that plays the poetry service in tests and benchmarks.
// It listens on 127.0.0.1 at a free port, runs in a thread of its own, answers
// each request with the next queued answer (or the standing one), keeps the
// connection open for more requests (HTTP/1.1 keep-alive), and records the
// requests and connections it saw. Answers may be delayed, stall, cut the
// connection anywhere, be any bytes at all, or stream without end; a
// connection may also stall in its TLS handshake.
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
        CloseAfterAnswer, // the whole answer, then the connection is closed
    };
    int status = 200;
    QByteArray reason = "OK";
    THeaderList headers; // Content-Length is added
    QByteArray body;
    std::chrono::milliseconds delay {0}; // before anything is sent
    TEnding ending = TEnding::Complete;
    // When set, these bytes are the answer instead of the status line,
    // headers and body above: for answers no well-behaved server sends.
    QByteArray raw;
    // When set, after the answer these bytes again and again, one piece every
    // `every` (0: as fast as the client reads), until the client closes the
    // connection or 64 MB have gone out.
    QByteArray repeated;
    std::chrono::milliseconds every {0};
};

// An answer of exactly these bytes, then the ending.
TCannedAnswer RawAnswer(
    const QByteArray& bytes, TCannedAnswer::TEnding ending = TCannedAnswer::TEnding::Complete);
// An answer that begins with these bytes and then repeats the others.
TCannedAnswer EndlessAnswer(
    const QByteArray& start, const QByteArray& repeated, std::chrono::milliseconds every = {});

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

// The days ("2026-12-17") that these poem requests asked for, in order, from
// the first-th request on.
QList<QByteArray> DaysAsked(const QList<TSeenRequest>& requests, qsizetype first = 0);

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
