/*
 * Accepts connections on the instance socket and turns their decoded requests into queued signals.
 * Accept() drops peers of other users and connections beyond MaxConnections. Serve() gives each
 * connection its own reader and idle timer, and reads until the stream breaks, the timer fires, or
 * a command request arrives. After that, only the CommandReplier answers and closes the
 * connection. connections_ counts served connections and falls as each one disconnects.
 */
#include "platform/instance_server.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "platform/instance_request.h"
#include "platform/peer_credentials.h"

namespace korvane {

namespace {

// Bounds on what clients can hold: open connections, and how long one may stay silent.
constexpr int MaxConnections = 8;
constexpr std::chrono::milliseconds IdleLimit{5000};
// How long a command may take before its connection is dropped (an apply waits for the
// receiver's answers).
constexpr std::chrono::milliseconds CommandLimit{60000};

}  // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

bool InstanceServer::Listen(const QString& socketPath) {
    if (server_->isListening()) return true;
    // Whatever sits at the path is removed first, so a file left by a dead instance does not make
    // listen fail.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        const auto peer = PeerCredentialsOf(static_cast<int>(socket->socketDescriptor()));
        // A peer whose credentials cannot be read is treated like one of another user and is
        // aborted.
        if (!peer || peer->uid != ::geteuid() || connections_ >= MaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Serve(socket);
    }
}

void InstanceServer::Serve(QLocalSocket* socket) {
    ++connections_;
    // Qt buffers at most one largest frame for this socket.
    socket->setReadBufferSize(static_cast<qint64>(MaxFrameLength));
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    // The timer is a child of the socket and ends with it; when it fires, the connection is
    // aborted.
    idle->callOnTimeout(socket, &QLocalSocket::abort);
    idle->start(IdleLimit);
    // The reader and the flag are shared pointers, so they live as long as the read lambda that is
    // connected below.
    auto reader = std::make_shared<RequestReader>();
    // After a command request nothing more is read from the connection: it waits for the reply.
    auto awaitingReply = std::make_shared<bool>(false);
    const auto read = [this, socket, idle, reader, awaitingReply] {
        while (!*awaitingReply && socket->bytesAvailable() > 0) {
            // Each pass reads at most MaxFrameLength bytes, then drains every complete frame
            // before reading more.
            const QByteArray bytes = socket->read(static_cast<qint64>(MaxFrameLength));
            reader->Append({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size())});
            InstanceRequest request;
            for (auto result = reader->Next(request); result != RequestReader::Result::NeedMore;
                 result = reader->Next(request)) {
                if (result == RequestReader::Result::Broken) {
                    socket->abort();
                    return;
                }
                if (result != RequestReader::Result::Request) continue;
                if (request.kind == RequestKind::Command && IsGenuine(request)) {
                    *awaitingReply = true;
                    // A command gets CommandLimit instead of IdleLimit, since its reply may take
                    // long.
                    idle->start(CommandLimit);
                    DeliverCommand(socket, request);
                    return;
                }
                // Only a decoded request restarts the idle timer; ignored frames do not.
                idle->start();
                Deliver(request);
            }
        }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        --connections_;
        socket->deleteLater();
    });
    // Handles any bytes that are already waiting when serving begins.
    read();
}

void InstanceServer::Deliver(const InstanceRequest& request) {
    // Requests that are not genuine are dropped. Kinds other than Exit and Show do nothing here.
    if (!IsGenuine(request)) return;
    if (request.kind == RequestKind::Exit) {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT exitRequested(); }, Qt::QueuedConnection);
    } else if (request.kind == RequestKind::Show) {
        const QString token = QString::fromStdString(request.activationToken);
        QMetaObject::invokeMethod(
            this, [this, token] { Q_EMIT showRequested(token); }, Qt::QueuedConnection);
    }
}

void InstanceServer::DeliverCommand(QLocalSocket* socket, const InstanceRequest& request) {
    // The QPointer turns null if the socket is deleted after a disconnect, so a late reply finds
    // nothing to write to.
    const QPointer<QLocalSocket> connection(socket);
    CommandReplier reply = [connection](const CommandReply& answer) {
        if (!connection || connection->state() != QLocalSocket::ConnectedState) return;
        const auto frame = EncodeRequest(MakeReply(answer));
        connection->write(reinterpret_cast<const char*>(frame.data()),
                          static_cast<qint64>(frame.size()));
        connection->disconnectFromServer();  // after the reply has been written
    };
    QMetaObject::invokeMethod(
        this,
        [this, command = request.command, reply = std::move(reply)] {
            Q_EMIT commandRequested(command, reply);
        },
        Qt::QueuedConnection);
}

}  // namespace korvane
