#include "platform/instance/instance_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/instance/instance_request.h"
#include "platform/instance/peer_credentials.h"

namespace korvane {

namespace {

// Bounds on what clients can hold: open connections, and how long one may stay silent.
constexpr std::size_t MaxConnections = 8;
constexpr std::chrono::milliseconds IdleLimit{5000};
// How long a command may take before its connection is dropped (an apply waits for the
// receiver's answers).
constexpr std::chrono::milliseconds CommandLimit{60000};
// How long a dropped connection is kept for its sender to finish writing and read the reply.
constexpr std::chrono::milliseconds DropGrace{1000};

}  // namespace

InstanceServer::InstanceServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() {
    // The socket file is removed through the address, so the address goes last.
    delete server_;
}

bool InstanceServer::Listen(const QString& socketPath) {
    if (server_->isListening()) return true;
    address_ = std::make_unique<SocketAddress>(std::filesystem::path(socketPath.toStdString()));
    if (address_->path().empty()) return false;
    const QString path = QString::fromStdString(address_->path());
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    return server_->listen(path);
}

QString InstanceServer::errorString() const {
    if (address_ && address_->path().empty()) return QStringLiteral("the folder cannot be opened");
    return server_->errorString();
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        const auto peer = PeerCredentialsOf(static_cast<int>(socket->socketDescriptor()));
        if (!peer || peer->uid != ::geteuid()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (!MakeRoom()) {
            DropUnread(socket);
            continue;
        }
        Serve(socket);
    }
}

bool InstanceServer::MakeRoom() {
    if (connections_.size() < MaxConnections) return true;
    const auto idle = std::find_if(connections_.begin(), connections_.end(),
                                   [](const Connection& c) { return !*c.awaitingReply; });
    if (idle == connections_.end()) return false;
    QLocalSocket* socket = idle->socket;
    connections_.erase(idle);
    socket->disconnect(this);
    DropUnread(socket);
    return true;
}

void InstanceServer::DropUnread(QLocalSocket* socket) {
    // Only this side ends: the sender may still be writing its request, and a write into a
    // closed connection would fail and lose the reply on its side. What it sends is read and
    // dropped until it goes, or for DropGrace at most.
    const auto frame = EncodeRequest(MakeReply({ReplyOutcome::NotCarriedOut, {}, {}}));
    socket->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
    socket->flush();
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
    socket->readAll();
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(DropGrace, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void InstanceServer::Serve(QLocalSocket* socket) {
    socket->setReadBufferSize(static_cast<qint64>(MaxFrameLength));
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->callOnTimeout(socket, &QLocalSocket::abort);
    idle->start(IdleLimit);
    auto reader = std::make_shared<RequestReader>();
    // After a command request nothing more is read from the connection: it waits for the reply.
    auto awaitingReply = std::make_shared<bool>(false);
    connections_.push_back({socket, awaitingReply});
    const auto read = [this, socket, idle, reader, awaitingReply] {
        while (!*awaitingReply && socket->bytesAvailable() > 0) {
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
                    idle->start(CommandLimit);
                    DeliverCommand(socket, request);
                    return;
                }
                idle->start();
                Deliver(request);
            }
        }
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        std::erase_if(connections_, [socket](const Connection& c) { return c.socket == socket; });
        socket->deleteLater();
    });
    read();
}

void InstanceServer::Deliver(const InstanceRequest& request) {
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
