#pragma once
// The running instance's end of the instance socket: it takes requests from processes of
// this user only and passes the genuine exit and show requests on through the event loop.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace korvane {

struct InstanceRequest;

class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QObject* parent = nullptr);

    // Listens at `socketPath`, first removing a socket file that an instance which died left
    // behind; only the holder of the instance lock may call it.
    bool Listen(const QString& socketPath);

Q_SIGNALS:
    // Emitted from the event loop, never from inside the socket handling, so a receiver may
    // end the program or destroy this object.
    void showRequested(const QString& activationToken);
    void exitRequested();

private:
    void Accept();
    void Serve(QLocalSocket* socket);
    void Deliver(const InstanceRequest& request);

    QLocalServer* server_;
    int connections_ = 0;
};

}  // namespace korvane
