#include "app/simulator_socket.h"

#include <unistd.h>

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "device/simulator/control_lines.h"
#include "platform/instance/peer_credentials.h"

namespace korvane {

namespace {

// How much is read from a connection at a time; its read buffer holds no more.
constexpr qint64 ReadChunk = 4096;

}  // namespace

struct SimulatorSocket::Connection {
    // Gone when the client closed, perhaps while one of its commands ran.
    QPointer<QLocalSocket> socket;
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
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SimulatorSocket::Accept);
}

bool SimulatorSocket::Listen(const QString& path) {
    // A socket left by an earlier run is replaced; any other file is kept.
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::symlink_status(path.toStdString(), error))) {
        QLocalServer::removeServer(path);
    }
    return server_->listen(path);
}

void SimulatorSocket::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        const auto peer = PeerCredentialsOf(static_cast<int>(socket->socketDescriptor()));
        if (!peer || peer->uid != ::getuid() || connections_ >= limits_.connections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes wait in the kernel, not here, while the connection's lines wait.
        socket->setReadBufferSize(ReadChunk);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->idle = new QTimer(socket);
        connection->idle->setSingleShot(true);
        connection->idle->callOnTimeout(socket, &QLocalSocket::abort);
        connection->idle->start(limits_.idle);
        const auto serve = [this, connection] { Serve(connection); };
        connect(socket, &QLocalSocket::readyRead, this, serve);
        // Answers read by the client make room for more.
        connect(socket, &QLocalSocket::bytesWritten, this, serve);
        Serve(connection);
    }
}

void SimulatorSocket::Serve(std::shared_ptr<Connection> connection) {
    // The lines that came during a command wait until it has been answered.
    if (connection->running) return;
    while (connection->socket && connection->socket->bytesToWrite() <= limits_.unreadAnswers) {
        QLocalSocket& socket = *connection->socket;
        const std::optional<ControlLine> line = connection->lines.Next();
        if (!line) {
            if (socket.bytesAvailable() == 0) return;
            const QByteArray bytes = socket.read(ReadChunk);
            connection->lines.Append({bytes.constData(), static_cast<std::size_t>(bytes.size())});
            continue;
        }
        connection->running = true;
        connection->idle->stop();
        const std::string answer = control_->Execute(*line);
        connection->running = false;
        // No answer to a client that went while the command ran: its socket may be deleted.
        if (!connection->socket || connection->socket->state() != QLocalSocket::ConnectedState) {
            return;
        }
        connection->socket->write(QByteArray::fromStdString(answer + "\n"));
        connection->idle->start(limits_.idle);
    }
}

}  // namespace korvane
