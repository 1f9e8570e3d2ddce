#include "StandInServer.h"

#include <QMutex>
#include <QMutexLocker>
#include <QQueue>
#include <QSslServer>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <stdexcept>

TCannedAnswer OkAnswer(const QByteArray& body, const QByteArray& contentType)
{
    TCannedAnswer answer;
    answer.headers = {{"Content-Type", contentType}};
    answer.body = body;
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

namespace {

// The head of one request, parsed; false when it is not a request line and headers.
bool parseRequestHead(const QByteArray& head, TSeenRequest& request)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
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
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    return head;
}

void send(QSslSocket* socket, const TCannedAnswer& answer)
{
    using TEnding = TCannedAnswer::TEnding;
    switch (answer.ending) {
    case TEnding::Complete:
        socket->write(answerHead(answer) + answer.body);
        break;
    case TEnding::CloseBeforeAnswer:
        socket->disconnectFromHost();
        break;
    case TEnding::CloseMidBody:
        socket->write(answerHead(answer) + answer.body.left(answer.body.size() / 2));
        socket->disconnectFromHost();
        break;
    case TEnding::Stall:
        break;
    }
}

} // namespace

struct TStandInServer::TWorker
{
    QThread thread;
    QObject* context = nullptr; // lives in thread, so that calls on it run there
    QSslServer* server = nullptr; // parent of the connections' sockets
    quint16 port = 0;

    mutable QMutex mutex;
    TCannedAnswer standing;
    QQueue<TCannedAnswer> queued;
    QList<TSeenRequest> requests;
    int encrypted = 0;

    TCannedAnswer nextAnswer(const TSeenRequest& request)
    {
        QMutexLocker lock(&mutex);
        requests.append(request);
        return queued.isEmpty() ? standing : queued.dequeue();
    }

    void serve(QSslSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            for (qsizetype end; (end = buffer->indexOf("\r\n\r\n")) >= 0;) {
                TSeenRequest request;
                const bool parsed = parseRequestHead(buffer->left(end), request);
                buffer->remove(0, end + 4);
                if (!parsed) {
                    socket->abort();
                    return;
                }
                const TCannedAnswer answer = nextAnswer(request);
                if (answer.delay.count() > 0)
                    QTimer::singleShot(answer.delay, socket, [socket, answer] { send(socket, answer); });
                else
                    send(socket, answer);
            }
        });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    void start(const TServerIdentity& identity, quint16 wantedPort)
    {
        server = new QSslServer;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity.certificate);
        configuration.setPrivateKey(identity.key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, context, [this] {
            while (QTcpSocket* next = server->nextPendingConnection()) {
                {
                    QMutexLocker lock(&mutex);
                    ++encrypted;
                }
                serve(static_cast<QSslSocket*>(next));
            }
        });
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
    QMetaObject::invokeMethod(
        FWorker->context, [this, &identity, port] { FWorker->start(identity, port); },
        Qt::BlockingQueuedConnection);
    if (FWorker->port == 0) {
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
    QMetaObject::invokeMethod(
        FWorker->context, [this] { delete FWorker->server; }, Qt::BlockingQueuedConnection);
    FWorker->thread.quit();
    FWorker->thread.wait();
    delete FWorker->context;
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
    return FWorker->requests;
}

int TStandInServer::EncryptedConnections() const
{
    QMutexLocker lock(&FWorker->mutex);
    return FWorker->encrypted;
}
