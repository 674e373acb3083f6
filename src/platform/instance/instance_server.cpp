#include "platform/instance/instance_server.h"

#include <unistd.h>

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/instance/instance_request.h"
#include "platform/instance/local_connection.h"
#include "platform/instance/local_listener.h"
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

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent), server_(new LocalListener(this)) {
    connect(server_, &LocalListener::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() {
    // The socket file is removed through the address, so the address goes last.
    delete server_;
}

bool InstanceServer::Listen(const QString& socketPath) {
    if (server_->isListening()) return true;
    address_ = std::make_unique<SocketAddress>(std::filesystem::path(socketPath.toStdString()));
    if (address_->path().empty()) return false;
    // A socket file left by an instance that died; only the lock holder gets here.
    ::unlink(address_->path().c_str());
    return server_->Listen(address_->path());
}

QString InstanceServer::errorString() const {
    if (address_ && address_->path().empty()) return QStringLiteral("the folder cannot be opened");
    return QString::fromStdString(server_->errorString());
}

void InstanceServer::Accept() {
    while (LocalConnection* socket = server_->NextPendingConnection()) {
        const auto peer = PeerCredentialsOf(socket->descriptor());
        if (!peer || peer->uid != ::geteuid()) {
            socket->Abort();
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
    LocalConnection* socket = idle->socket;
    connections_.erase(idle);
    socket->disconnect(this);
    DropUnread(socket);
    return true;
}

void InstanceServer::DropUnread(LocalConnection* socket) {
    // Only this side ends: the sender may still be writing its request, and a write into a
    // closed connection would fail and lose the reply on its side. What it sends is read and
    // dropped until it goes, or for DropGrace at most.
    socket->Write(EncodeRequest(MakeReply({ReplyOutcome::NotCarriedOut, {}, {}})));
    socket->ShutdownWriting();
    const auto discard = [socket] { socket->Read(socket->bytesAvailable()); };
    discard();
    connect(socket, &LocalConnection::readyRead, socket, discard);
    connect(socket, &LocalConnection::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(DropGrace, socket, [socket] {
        socket->Abort();
        socket->deleteLater();
    });
}

void InstanceServer::Serve(LocalConnection* socket) {
    socket->setReadBufferSize(MaxFrameLength);
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->callOnTimeout(socket, &LocalConnection::Abort);
    idle->start(IdleLimit);
    auto reader = std::make_shared<RequestReader>();
    // After a command request nothing more is read from the connection: it waits for the reply.
    auto awaitingReply = std::make_shared<bool>(false);
    connections_.push_back({socket, awaitingReply});
    const auto read = [this, socket, idle, reader, awaitingReply] {
        while (!*awaitingReply && socket->bytesAvailable() > 0) {
            reader->Append(socket->Read(MaxFrameLength));
            InstanceRequest request;
            for (auto result = reader->Next(request); result != RequestReader::Result::NeedMore;
                 result = reader->Next(request)) {
                if (result == RequestReader::Result::Broken) {
                    socket->Abort();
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
    connect(socket, &LocalConnection::readyRead, this, read);
    connect(socket, &LocalConnection::disconnected, this, [this, socket] {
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

void InstanceServer::DeliverCommand(LocalConnection* socket, const InstanceRequest& request) {
    const QPointer<LocalConnection> connection(socket);
    CommandReplier reply = [connection](const CommandReply& answer) {
        if (!connection || !connection->isOpen()) return;
        connection->Write(EncodeRequest(MakeReply(answer)));
        connection->CloseAfterWriting();
    };
    QMetaObject::invokeMethod(
        this,
        [this, command = request.command, reply = std::move(reply)] {
            Q_EMIT commandRequested(command, reply);
        },
        Qt::QueuedConnection);
}

}  // namespace korvane
