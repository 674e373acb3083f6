#include "app/simulator_socket.h"

#include <unistd.h>

#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "device/simulator/control_lines.h"
#include "platform/instance/local_connection.h"
#include "platform/instance/local_listener.h"
#include "platform/instance/peer_credentials.h"

namespace korvane {

namespace {

// How much is read from a connection at a time; its read buffer holds no more.
constexpr std::size_t ReadChunk = 4096;

}  // namespace

struct SimulatorSocket::Connection {
    // Gone when the client closed, perhaps while one of its commands ran.
    QPointer<LocalConnection> socket;
    QTimer* idle = nullptr;  // a child of the socket
    ControlLineReader lines;
    // A command of this connection runs; it may run the event loop (an arrival's apply), in
    // which this connection's signals come again.
    bool running = false;
};

SimulatorSocket::SimulatorSocket(std::unique_ptr<SimulatorControl> control, Limits limits,
                                 QObject* parent)
    : QObject(parent),
      control_(std::move(control)),
      limits_(limits),
      server_(new LocalListener(this)) {
    connect(server_, &LocalListener::newConnection, this, &SimulatorSocket::Accept);
}

bool SimulatorSocket::Listen(const QString& path) {
    // A socket left by an earlier run is replaced; any other file is kept.
    const std::string address = path.toStdString();
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::symlink_status(address, error))) {
        std::filesystem::remove(address, error);
    }
    return server_->Listen(address);
}

QString SimulatorSocket::errorString() const {
    return QString::fromStdString(server_->errorString());
}

void SimulatorSocket::Accept() {
    while (LocalConnection* socket = server_->NextPendingConnection()) {
        const auto peer = PeerCredentialsOf(socket->descriptor());
        if (!peer || peer->uid != ::getuid() || connections_ >= limits_.connections) {
            socket->Abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
        // Bytes wait in the kernel, not here, while the connection's lines wait.
        socket->setReadBufferSize(ReadChunk);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->idle = new QTimer(socket);
        connection->idle->setSingleShot(true);
        connection->idle->callOnTimeout(socket, &LocalConnection::Abort);
        connection->idle->start(limits_.idle);
        const auto serve = [this, connection] { Serve(connection); };
        connect(socket, &LocalConnection::readyRead, this, serve);
        // Answers read by the client make room for more.
        connect(socket, &LocalConnection::bytesWritten, this, serve);
        Serve(connection);
    }
}

void SimulatorSocket::Serve(std::shared_ptr<Connection> connection) {
    // The lines that came during a command wait until it has been answered.
    if (connection->running) return;
    while (connection->socket && connection->socket->bytesToWrite() <= limits_.unreadAnswers) {
        LocalConnection& socket = *connection->socket;
        const std::optional<ControlLine> line = connection->lines.Next();
        if (!line) {
            if (socket.bytesAvailable() == 0) return;
            const std::vector<std::uint8_t> bytes = socket.Read(ReadChunk);
            connection->lines.Append({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
            continue;
        }
        connection->running = true;
        connection->idle->stop();
        const std::string answer = control_->Execute(*line);
        connection->running = false;
        // No answer to a client that went while the command ran: its socket may be deleted.
        if (!connection->socket || !connection->socket->isOpen()) return;
        const std::string text = answer + "\n";
        connection->socket->Write(
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        connection->idle->start(limits_.idle);
    }
}

}  // namespace korvane
