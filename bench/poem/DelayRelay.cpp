#include "DelayRelay.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <stdexcept>

namespace {

// One direction of a relayed connection: what arrives from `from` goes to
// `to` once it is `delay` old, in order. Nothing leaves before `notBefore`
// after the pipe was made.
class TDelayedPipe : public QObject
{
public:
    TDelayedPipe(QTcpSocket* from, QTcpSocket* to, std::chrono::milliseconds delay,
        std::chrono::milliseconds notBefore = std::chrono::milliseconds(0))
        : QObject(from)
        , FTo(to)
        , FDelay(delay)
        , FNotBefore(notBefore)
    {
        FClock.start();
        FTimer.setSingleShot(true);
        FTimer.setTimerType(Qt::PreciseTimer);
        connect(&FTimer, &QTimer::timeout, this, &TDelayedPipe::deliver);
        connect(from, &QTcpSocket::readyRead, this, [this, from] { hold(from->readAll()); });
        // The close travels with the same delay, behind the data.
        connect(from, &QTcpSocket::disconnected, this, [this] { hold(QByteArray()); });
    }

private:
    struct THeld
    {
        qint64 due;
        QByteArray bytes; // empty: the close
    };

    // Due times never decrease, because elapsed time only grows and the max and the delay are
    // fixed, so the queue stays sorted. With delay 25 and notBefore 50, bytes arriving at 10 ms
    // are due at 75 ms, and bytes arriving at 60 ms at 85 ms.
    void hold(QByteArray bytes)
    {
        FHeld.enqueue(
            {std::max(FClock.elapsed(), qint64(FNotBefore.count())) + FDelay.count(), std::move(bytes)});
        // A running timer already aims at the head, which is due no later than this entry.
        if (!FTimer.isActive())
            schedule();
    }

    void schedule()
    {
        if (!FHeld.isEmpty())
            FTimer.start(int(std::max<qint64>(0, FHeld.head().due - FClock.elapsed())));
    }

    void deliver()
    {
        // Sends everything now due in one pass, then aims the timer at the next head.
        while (!FHeld.isEmpty() && FHeld.head().due <= FClock.elapsed()) {
            const THeld held = FHeld.dequeue();
            // The destination socket is gone: the entry is dropped, not kept.
            if (!FTo)
                continue;
            if (held.bytes.isEmpty())
                FTo->disconnectFromHost();
            else
                FTo->write(held.bytes);
        }
        schedule();
    }

    QPointer<QTcpSocket> FTo;
    std::chrono::milliseconds FDelay;
    std::chrono::milliseconds FNotBefore;
    QElapsedTimer FClock;
    QTimer FTimer;
    QQueue<THeld> FHeld;
};

} // namespace

struct TDelayRelay::TWorker
{
    QThread thread;
    QObject* context = nullptr;
    QTcpServer* listener = nullptr;
    quint16 port = 0;
    // Atomic because the worker thread increments it while Connections() reads it from the
    // caller's thread.
    std::atomic<int> connections {0};

    void start(quint16 serverPort, std::chrono::milliseconds delay)
    {
        listener = new QTcpServer;
        // The listener is made on the worker thread, so this runs there too.
        QObject::connect(listener, &QTcpServer::newConnection, listener, [this, serverPort, delay] {
            while (QTcpSocket* client = listener->nextPendingConnection()) {
                ++connections;
                auto* server = new QTcpSocket(client);
                // Both sides send at once, as a router passes packets on.
                client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                // The kernel here completes TCP's handshake at once; on the
                // network it takes a round trip before the client's first
                // byte can leave.
                new TDelayedPipe(client, server, delay, 2 * delay);
                new TDelayedPipe(server, client, delay);
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
                // Deleting the client on disconnect also takes the server socket, its child, and
                // both pipes.
                server->connectToHost(QHostAddress::LocalHost, serverPort);
            }
        });
        // Port 0 asks for any free port. On failure port stays 0, which the constructor reports.
        if (listener->listen(QHostAddress::LocalHost, 0))
            port = listener->serverPort();
    }
};

TDelayRelay::TDelayRelay(quint16 serverPort, std::chrono::milliseconds oneWayDelay)
    : FWorker(std::make_unique<TWorker>())
{
    // The context lives on the worker thread, so calls invoked on it run there.
    FWorker->context = new QObject;
    FWorker->context->moveToThread(&FWorker->thread);
    FWorker->thread.start();
    // Blocking, so port is set before it is checked below.
    QMetaObject::invokeMethod(
        FWorker->context, [this, serverPort, oneWayDelay] { FWorker->start(serverPort, oneWayDelay); },
        Qt::BlockingQueuedConnection);
    if (FWorker->port == 0)
        throw std::runtime_error("the delay relay cannot listen on 127.0.0.1");
}

TDelayRelay::~TDelayRelay()
{
    // The listener is deleted on its own thread, together with the client sockets it parented.
    QMetaObject::invokeMethod(
        FWorker->context, [this] { delete FWorker->listener; }, Qt::BlockingQueuedConnection);
    FWorker->thread.quit();
    FWorker->thread.wait();
    delete FWorker->context;
}

QString TDelayRelay::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(FWorker->port);
}

int TDelayRelay::Connections() const
{
    return FWorker->connections;
}
