#pragma once
// The running instance's end of the instance socket: it takes requests from processes of
// this user only and passes the genuine exit, show and command requests on through the event
// loop. A command request ends its connection's requests: the connection waits for the reply.
// A full server makes room by dropping its oldest connection that waits for no reply; a
// connection dropped before its request was read is told so by a NotCarriedOut reply.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/instance/instance_command.h"
#include "platform/instance/instance_folder.h"

namespace korvane {

struct InstanceRequest;
class LocalConnection;
class LocalListener;

// Sends the reply of a command request and closes its connection; nothing when the sender
// has gone. Call it once.
using CommandReplier = std::function<void(const CommandReply&)>;

class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at `socketPath` (a socket only this user may open), first removing a socket file
    // that an instance which died left behind; only the holder of the instance lock may call
    // it. A path too long for an address is reached through its folder.
    bool Listen(const QString& socketPath);
    // Why Listen failed.
    QString errorString() const;

Q_SIGNALS:
    // Emitted from the event loop, never from inside the socket handling, so a receiver may
    // end the program or destroy this object.
    void showRequested(const QString& activationToken);
    void exitRequested();
    void commandRequested(const korvane::CommandRequest& request,
                          const korvane::CommandReplier& reply);

private:
    void Accept();
    void Serve(LocalConnection* socket);
    void Deliver(const InstanceRequest& request);
    void DeliverCommand(LocalConnection* socket, const InstanceRequest& request);
    // Makes room for one more connection; false when every connection waits for a reply.
    bool MakeRoom();
    static void DropUnread(LocalConnection* socket);

    struct Connection {
        LocalConnection* socket;
        std::shared_ptr<bool> awaitingReply;
    };

    std::unique_ptr<SocketAddress> address_;  // outlives the listening socket
    LocalListener* server_;
    std::vector<Connection> connections_;  // in the order they came
};

}  // namespace korvane
