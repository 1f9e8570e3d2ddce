#include "StandInServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

// Only Content-Type is set here. answerHead adds Content-Length from the body, and status and
// reason keep TCannedAnswer's defaults.
TCannedAnswer OkAnswer(const QByteArray& body, const QByteArray& contentType)
{
    TCannedAnswer answer;
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
    return answer;
}

// wholeAnswer sends a non-empty raw as it is, in place of any head and body. An empty raw falls
// back to a built head with an empty body.
TCannedAnswer RawAnswer(const QByteArray& bytes, TCannedAnswer::TEnding ending)
{
    TCannedAnswer answer;
    answer.raw = bytes;
    answer.ending = ending;
    return answer;
}

// The start goes out as raw with RawAnswer's default ending. send streams repeated afterwards only
// when that ending is Complete.
TCannedAnswer EndlessAnswer(
    const QByteArray& start, const QByteArray& repeated, std::chrono::milliseconds every)
{
    TCannedAnswer answer = RawAnswer(start);
    answer.repeated = repeated;
    answer.every = every;
    return answer;
}

namespace {

// The value of the first header of that name, or nullptr when there is none
// (a header with an empty value is there).
const QByteArray* findHeader(const THeaderList& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

} // namespace

QByteArray TSeenRequest::Header(const QByteArray& name) const
{
    const QByteArray* value = findHeader(headers, name);
    return value ? *value : QByteArray();
}

bool TSeenRequest::HasHeader(const QByteArray& name) const
{
    return findHeader(headers, name) != nullptr;
}

// Takes the part of each target after its last '=', from request first on. For example, "/p?day=5"
// gives "5". A target without '=' is returned whole, since lastIndexOf gives -1 and mid(0) takes
// everything.
QList<QByteArray> DaysAsked(const QList<TSeenRequest>& requests, qsizetype first)
{
    QList<QByteArray> days;
    for (qsizetype i = first; i < requests.size(); ++i)
        days.append(requests[i].target.mid(requests[i].target.lastIndexOf('=') + 1));
    return days;
}

namespace {

// The head of one request, parsed; false when it is not a request line and headers.
bool parseRequestHead(const QByteArray& head, TSeenRequest& request)
{
    // Lines are split on '\n' alone and each is trimmed, which also drops the '\r' of a CRLF
    // ending.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    // Exactly three space-separated fields are needed. A doubled space yields an empty extra
    // field, so that head is rejected.
    if (requestLine.size() != 3)
        return false;
    request.method = requestLine[0];
    request.target = requestLine[1];
    request.version = requestLine[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

QByteArray answerHead(const TCannedAnswer& answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    // Content-Length is always appended from the body's size, even when headers already hold one.
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    return head;
}

QByteArray wholeAnswer(const TCannedAnswer& answer)
{
    return answer.raw.isEmpty() ? answerHead(answer) + answer.body : answer.raw;
}

// Sends the repeated bytes until the client goes (the timer is the socket's
// child, so it ends with the socket) or the bound is reached.
void stream(QSslSocket* socket, const TCannedAnswer& answer)
{
    // At most 64 MiB is streamed per connection, so an endless answer ends even if the client
    // never leaves.
    constexpr qint64 kBound = 64 << 20;
    constexpr qint64 kBacklog = 256 << 10; // unsent bytes kept at most
    auto* timer = new QTimer(socket);
    // The lambda is not mutable, so the running count lives behind a shared pointer that survives
    // between ticks.
    auto sent = std::make_shared<qint64>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, answer, sent] {
        // With every at zero, each tick keeps writing until 256 KiB waits unsent, filling the
        // socket as fast as it drains. With a positive every, each tick writes one piece.
        do {
            if (*sent >= kBound) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(answer.repeated);
            *sent += answer.repeated.size();
        } while (
            answer.every.count() == 0 && socket->encryptedBytesToWrite() + socket->bytesToWrite() < kBacklog);
    });
    timer->start(std::max<std::chrono::milliseconds>(answer.every, std::chrono::milliseconds {1}));
}

void send(QSslSocket* socket, const TCannedAnswer& answer)
{
    using TEnding = TCannedAnswer::TEnding;
    switch (answer.ending) {
    case TEnding::Complete:
        socket->write(wholeAnswer(answer));
        if (!answer.repeated.isEmpty())
            stream(socket, answer);
        break;
    case TEnding::CloseAfterAnswer:
        socket->write(wholeAnswer(answer));
        socket->disconnectFromHost();
        break;
    case TEnding::CloseBeforeAnswer:
        socket->disconnectFromHost();
        break;
    case TEnding::CloseMidBody:
        // The head announces the full body length, but only the first half follows, e.g. 10 of 20
        // bytes. The client thus sees a body cut short.
        socket->write(answerHead(answer) + answer.body.left(answer.body.size() / 2));
        socket->disconnectFromHost();
        break;
    case TEnding::Stall:
        break;
    }
}

// Hands each accepted socket to a function of the server's, which decides
// whether and when its TLS handshake starts.
class TAcceptor : public QTcpServer
{
public:
    explicit TAcceptor(std::function<void(qintptr)> accept)
        : FAccept(std::move(accept))
    {
    }

protected:
    // Runs on the worker thread for each new connection, before the descriptor is wrapped in a
    // socket.
    void incomingConnection(qintptr descriptor) override { FAccept(descriptor); }

private:
    std::function<void(qintptr)> FAccept;
};

} // namespace

struct TStandInServer::TWorker
{
    QThread thread;
    QObject* context = nullptr; // lives in thread, so that calls on it run there
    TAcceptor* server = nullptr; // parent of the connections' sockets
    QSslConfiguration tls;
    quint16 port = 0;
    long systemThread = 0; // the kernel's id of the thread, where it has one

    mutable QMutex mutex;
    TCannedAnswer standing;
    QQueue<TCannedAnswer> queued;
    QList<TSeenRequest> requests;
    int stallsLeft = 0;
    int connections = 0;
    int encrypted = 0;
    int open = 0;

    // The request is logged before the answer is chosen, so Requests also lists those whose answer
    // is delayed. Queued answers are used once each, first in first out, and the standing one
    // after the queue runs dry.
    TCannedAnswer nextAnswer(const TSeenRequest& request)
    {
        QMutexLocker lock(&mutex);
        requests.append(request);
        return queued.isEmpty() ? standing : queued.dequeue();
    }

    void serve(QSslSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        // One buffer per connection, held by the lambda. A head split across reads is joined, and
        // several heads in one read are each answered in turn.
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            for (qsizetype end; (end = buffer->indexOf("\r\n\r\n")) >= 0;) {
                TSeenRequest request;
                const bool parsed = parseRequestHead(buffer->left(end), request);
                buffer->remove(0, end + 4);
                if (!parsed) {
                    // A malformed head ends the connection at once, with no answer.
                    socket->abort();
                    return;
                }
                const TCannedAnswer answer = nextAnswer(request);
                // The delayed send has the socket as its context, so it is dropped if the socket
                // is deleted first.
                if (answer.delay.count() > 0)
                    QTimer::singleShot(answer.delay, socket, [socket, answer] { send(socket, answer); });
                else
                    send(socket, answer);
            }
        });
    }

    void accept(qintptr descriptor)
    {
        // Parented to the server, so deleting the server in stop also deletes any socket still
        // open.
        auto* socket = new QSslSocket(server);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        bool stall = false;
        {
            QMutexLocker lock(&mutex);
            ++connections;
            ++open;
            // Each stalled connection uses up one of the stalls that StallHandshakes set. It still
            // counts as a connection and as open, but never starts its handshake.
            stall = stallsLeft > 0;
            if (stall)
                --stallsLeft;
        }
        // Counted closed once, whichever side closes and however.
        QObject::connect(socket, &QAbstractSocket::stateChanged, socket, [this, socket](auto state) {
            // The property guards against the unconnected state being reported again, so open
            // drops only once and deleteLater runs only once.
            if (state != QAbstractSocket::UnconnectedState || socket->property("closed").toBool())
                return;
            socket->setProperty("closed", true);
            {
                QMutexLocker lock(&mutex);
                --open;
            }
            socket->deleteLater();
        });
        if (stall)
            return;
        socket->setSslConfiguration(tls);
        QObject::connect(socket, &QSslSocket::encrypted, socket, [this, socket] {
            {
                QMutexLocker lock(&mutex);
                ++encrypted;
            }
            // Requests are read only after the handshake, so serve never sees bytes over plain
            // TCP.
            serve(socket);
        });
        socket->startServerEncryption();
    }

    void start(const TServerIdentity& identity, quint16 wantedPort)
    {
#ifdef Q_OS_LINUX
        systemThread = gettid();
#endif
        tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(identity.certificate);
        tls.setPrivateKey(identity.key);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        server = new TAcceptor([this](qintptr descriptor) { accept(descriptor); });
        // port stays 0 when listening fails, and the constructor treats that as failure. With
        // wantedPort 0 the system picks a free port, and serverPort reports it.
        if (server->listen(QHostAddress::LocalHost, wantedPort))
            port = server->serverPort();
    }
};

TStandInServer::TStandInServer(const TServerIdentity& identity, quint16 port)
    : FWorker(std::make_unique<TWorker>())
{
    FWorker->standing = OkAnswer("<empty/>");
    FWorker->context = new QObject;
    FWorker->context->moveToThread(&FWorker->thread);
    FWorker->thread.setObjectName(QStringLiteral("stand-in server"));
    FWorker->thread.start();
    // The call is blocking, so identity can be captured by reference and port is set before it is
    // read below.
    QMetaObject::invokeMethod(
        FWorker->context, [this, &identity, port] { FWorker->start(identity, port); },
        Qt::BlockingQueuedConnection);
    if (FWorker->port == 0) {
        // stop is called here because the destructor does not run when the constructor throws.
        stop();
        throw std::runtime_error("the stand-in server cannot listen on 127.0.0.1");
    }
}

TStandInServer::~TStandInServer()
{
    stop();
}

void TStandInServer::stop()
{
    // The server is deleted on its own thread, where its sockets live. This also deletes every
    // socket still parented to it, with the stream timers those sockets own.
    QMetaObject::invokeMethod(
        FWorker->context, [this] { delete FWorker->server; }, Qt::BlockingQueuedConnection);
    FWorker->thread.quit();
    FWorker->thread.wait();
    delete FWorker->context;
    // QThread::wait returns before the system thread has run its exit
    // handlers, among them OpenSSL's freeing of its per-thread state. Should
    // the program end meanwhile, OpenSSL's clean-up at exit frees the locks
    // that the ending thread still takes.
    const QDeadlineTimer deadline(std::chrono::seconds(5));
    const QString task = QStringLiteral("/proc/self/task/%1").arg(FWorker->systemThread);
    // Waits at most five seconds, polling every half millisecond, until the kernel no longer lists
    // the thread. Where systemThread stayed 0, there is no wait.
    while (FWorker->systemThread && QFileInfo::exists(task) && !deadline.hasExpired())
        QThread::usleep(500);
}

quint16 TStandInServer::Port() const
{
    return FWorker->port;
}

QString TStandInServer::Host() const
{
    return QStringLiteral("127.0.0.1:%1").arg(FWorker->port);
}

void TStandInServer::SetAnswer(const TCannedAnswer& answer)
{
    QMutexLocker lock(&FWorker->mutex);
    FWorker->standing = answer;
}

void TStandInServer::QueueAnswer(const TCannedAnswer& answer)
{
    QMutexLocker lock(&FWorker->mutex);
    FWorker->queued.enqueue(answer);
}

QList<TSeenRequest> TStandInServer::Requests() const
{
    QMutexLocker lock(&FWorker->mutex);
    // Returns a copy taken under the mutex, so the worker can go on appending meanwhile.
    return FWorker->requests;
}

void TStandInServer::StallHandshakes(int count)
{
    QMutexLocker lock(&FWorker->mutex);
    FWorker->stallsLeft = count;
}

int TStandInServer::Connections() const
{
    QMutexLocker lock(&FWorker->mutex);
    return FWorker->connections;
}

int TStandInServer::EncryptedConnections() const
{
    QMutexLocker lock(&FWorker->mutex);
    return FWorker->encrypted;
}

int TStandInServer::OpenConnections() const
{
    QMutexLocker lock(&FWorker->mutex);
    return FWorker->open;
}
