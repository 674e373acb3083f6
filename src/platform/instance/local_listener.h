#pragma once
// A listening Unix-domain socket on the Qt event loop, open to this user only. The connections
// it hands out are its children; its socket file goes with it.

#include <QObject>
#include <memory>
#include <string>

#include "platform/instance/local_socket.h"

class QSocketNotifier;

namespace korvane {

class LocalConnection;

class LocalListener : public QObject {
    Q_OBJECT

public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens at `address` (a path that fits a socket address); an existing file there is
    // kept, and the listen fails. False, with the reason in errorString(), when it cannot.
    bool Listen(const std::string& address);
    bool isListening() const { return socket_.valid(); }
    const std::string& errorString() const { return error_; }

    // The next waiting connection, a child of this listener; nullptr when none waits.
    LocalConnection* NextPendingConnection();

Q_SIGNALS:
    void newConnection();

private:
    Descriptor socket_;
    std::unique_ptr<QSocketNotifier> pending_;  // goes before the socket is closed
    SocketFile file_;
    std::string error_;
};

}  // namespace korvane
