#include "app/simulator_socket.h"

#include <unistd.h>

#include <QLocalSocket>
#include <filesystem>
#include <system_error>

#include "platform/peer_credentials.h"

namespace korvane {

namespace {

// Longer lines are not commands.
constexpr qint64 MaxLineLength = 256;

}  // namespace

SimulatorSocket::SimulatorSocket(std::unique_ptr<SimulatorControl> control, QObject* parent)
    : QObject(parent), control_(std::move(control)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SimulatorSocket::Accept);
}

bool SimulatorSocket::Listen(const QString& path) {
    // A socket left by an earlier run is replaced; any other file is kept.
    std::error_code error;
    if (std::filesystem::is_socket(std::filesystem::symlink_status(path.toStdString(), error))) {
        QLocalServer::removeServer(path);
    }
    return server_.listen(path);
}

void SimulatorSocket::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        const auto peer = PeerCredentialsOf(static_cast<int>(socket->socketDescriptor()));
        if (!peer || peer->uid != ::getuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine(MaxLineLength + 1).trimmed();
                const std::string answer = control_->Execute(line.toStdString());
                socket->write(QByteArray::fromStdString(answer + "\n"));
            }
            if (socket->bytesAvailable() > MaxLineLength) socket->abort();
        });
    }
}

}  // namespace korvane
