#include "platform/instance/instance_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
// glibc 2.36 declares the pidfd calls without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

#include <QLocalSocket>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_request.h"
#include "platform/instance/instance_start.h"
#include "platform/instance/peer_credentials.h"

namespace korvane {

namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 1000;

// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Connects and returns the listener's credentials; the result says why there are none.
std::optional<PeerCredentials> Connect(QLocalSocket& socket, const QString& socketPath,
                                       HandOver& refusal) {
    refusal = HandOver::NotReached;
    const SocketAddress address(std::filesystem::path(socketPath.toStdString()));
    const SocketAddress::Entry entry = address.entry();
    if (entry == SocketAddress::Entry::OtherUser) refusal = HandOver::OtherUser;
    if (entry != SocketAddress::Entry::Own) return std::nullopt;
    socket.connectToServer(QString::fromStdString(address.path()));
    if (!socket.waitForConnected(ConnectTimeoutMs)) return std::nullopt;
    const auto peer = PeerCredentialsOf(static_cast<int>(socket.socketDescriptor()));
    if (!peer) return std::nullopt;
    if (peer->uid != ::geteuid()) {
        refusal = HandOver::OtherUser;
        return std::nullopt;
    }
    return peer;
}

bool Send(QLocalSocket& socket, const InstanceRequest& request) {
    const auto frame = EncodeRequest(request);
    const auto size = static_cast<qint64>(frame.size());
    if (socket.write(reinterpret_cast<const char*>(frame.data()), size) != size) return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteTimeoutMs)) return false;
    }
    return true;
}

// True while the listener has not dropped the connection: its process is then alive.
bool ConnectionAlive(const QLocalSocket& socket) {
    pollfd entry{static_cast<int>(socket.socketDescriptor()), POLLRDHUP, 0};
    return ::poll(&entry, 1, 0) == 0;
}

// Waits until the process of `pidfd` has ended; false when `limit` passes first.
bool WaitForEnd(int pidfd, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{pidfd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready != -1) return ready > 0;
        if (errno != EINTR) return false;
    }
}

}  // namespace

HandOver SendShowRequest(const QString& socketPath, const std::string& activationToken) {
    QLocalSocket socket;
    HandOver refusal = HandOver::NotReached;
    if (!Connect(socket, socketPath, refusal)) return refusal;
    return Send(socket, MakeShowRequest(activationToken)) ? HandOver::Sent : HandOver::NotReached;
}

HandOver SendExitRequest(const QString& socketPath) {
    QLocalSocket socket;
    HandOver refusal = HandOver::NotReached;
    const auto peer = Connect(socket, socketPath, refusal);
    if (!peer) return refusal;
    // This process never waits for, nor kills, itself.
    if (peer->pid == ::getpid()) {
        return Send(socket, MakeExitRequest()) ? HandOver::Sent : HandOver::NotReached;
    }
    // The pid names the listener only while it lives: the pidfd is taken first, and used
    // only when the connection is still open afterwards.
    const int pidfd = peer->pid > 0 ? ::pidfd_open(peer->pid, 0) : -1;
    const bool ended = pidfd < 0 && peer->pid > 0 && errno == ESRCH;
    const Descriptor process(pidfd);
    if (ended || (pidfd >= 0 && !ConnectionAlive(socket))) return HandOver::NotReached;
    if (!Send(socket, MakeExitRequest())) return HandOver::NotReached;
    socket.disconnectFromServer();
    if (pidfd < 0) return HandOver::Sent;
    if (WaitForEnd(process.get(), ExitGracePeriod)) return HandOver::Exited;
    if (::pidfd_send_signal(process.get(), SIGKILL, nullptr, 0) != 0) {
        return HandOver::StillRunning;
    }
    // Waiting for the end lets a program started right after "Destroy" take the lock.
    return WaitForEnd(process.get(), ExitGracePeriod) ? HandOver::Killed : HandOver::StillRunning;
}

namespace {

// Reads frames until the reply; nullopt when the connection ends, breaks or times out first.
std::optional<CommandReply> ReadReply(QLocalSocket& socket) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + CommandReplyLimit;
    RequestReader reader;
    for (;;) {
        const QByteArray bytes = socket.readAll();
        reader.Append({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size())});
        InstanceRequest frame;
        for (auto result = reader.Next(frame); result != RequestReader::Result::NeedMore;
             result = reader.Next(frame)) {
            if (result == RequestReader::Result::Broken) return std::nullopt;
            if (result == RequestReader::Result::Request && frame.kind == RequestKind::Reply &&
                IsGenuine(frame)) {
                return frame.reply;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        if (!socket.waitForReadyRead(static_cast<int>(left.count())) &&
            socket.bytesAvailable() == 0) {
            return std::nullopt;
        }
    }
}

}  // namespace

CommandExchange SendCommandRequest(const QString& socketPath, const CommandRequest& request) {
    QLocalSocket socket;
    HandOver refusal = HandOver::NotReached;
    if (!Connect(socket, socketPath, refusal)) return {};
    const bool sent = Send(socket, MakeCommandRequest(request));
    // A full server may have dropped the connection unread, and says so.
    auto reply = ReadReply(socket);
    if (!reply || (!sent && reply->outcome != ReplyOutcome::NotCarriedOut)) {
        return {CommandHandOver::NoAnswer, {}};
    }
    return {CommandHandOver::Answered, std::move(*reply)};
}

CommandExchange AskRunningInstance(const CommandRequest& request) {
    const auto folder = InstanceFolder(false);
    if (!folder) return {};
    return SendCommandRequest(QString::fromStdString(InstanceSocketPath(*folder).string()),
                              request);
}

}  // namespace korvane
