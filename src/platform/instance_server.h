#pragma once
// The running instance's end of the instance socket: it takes requests from processes of
// this user only and passes the genuine exit, show and command requests on through the event
// loop. A command request ends its connection's requests: the connection waits for the reply.

#include <QObject>
#include <QString>
#include <functional>

#include "platform/instance_command.h"

class QLocalServer;
class QLocalSocket;

namespace korvane {

struct InstanceRequest;

// Sends the reply of a command request and closes its connection; nothing when the sender
// has gone. Call it once.
using CommandReplier = std::function<void(const CommandReply&)>;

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
    void commandRequested(const korvane::CommandRequest& request,
                          const korvane::CommandReplier& reply);

private:
    void Accept();
    void Serve(QLocalSocket* socket);
    void Deliver(const InstanceRequest& request);
    void DeliverCommand(QLocalSocket* socket, const InstanceRequest& request);

    QLocalServer* server_;
    int connections_ = 0;
};

}  // namespace korvane
