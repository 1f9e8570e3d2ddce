#include "TcpRelay.h"

#include <QTcpSocket>

namespace {

// Copies what arrives on from to to, and closes to once from is closed.
void pipe(QTcpSocket* from, QTcpSocket* to)
{
    QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
    QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    QObject::connect(from, &QTcpSocket::disconnected, from, &QObject::deleteLater);
}

} // namespace

TcpRelay::TcpRelay(quint16 listenPort, quint16 targetPort)
    : FTargetPort(targetPort)
{
    connect(&FServer, &QTcpServer::newConnection, this, &TcpRelay::relayNext);
    FServer.listen(QHostAddress::LocalHost, listenPort);
}

void TcpRelay::relayNext()
{
    while (QTcpSocket* client = FServer.nextPendingConnection()) {
        ++FOpen;
        connect(client, &QTcpSocket::disconnected, this, [this] { --FOpen; });
        auto* upstream = new QTcpSocket(this);
        client->setParent(this);
        pipe(client, upstream);
        pipe(upstream, client);
        // Bytes the client sends before the upstream connection is made wait
        // in the upstream socket's write buffer.
        upstream->connectToHost(QHostAddress::LocalHost, FTargetPort);
        if (client->bytesAvailable() > 0)
            upstream->write(client->readAll());
        connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->disconnectFromHost(); });
    }
}
