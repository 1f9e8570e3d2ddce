// Passes TCP connections from a fixed local port on to another local port,
// byte for byte. The end-to-end program's service address is fixed when it
// is built, while the stand-in server listens wherever it finds a free port.
#pragma once

#include <QTcpServer>

class TcpRelay : public QObject
{
    Q_OBJECT
public:
    TcpRelay(quint16 listenPort, quint16 targetPort);

    bool isListening() const { return FServer.isListening(); }
    QString errorString() const { return FServer.errorString(); }
    // Client connections not yet closed.
    int openConnections() const { return FOpen; }

private:
    void relayNext();

    QTcpServer FServer;
    quint16 FTargetPort;
    int FOpen = 0;
};
