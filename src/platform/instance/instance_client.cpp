#include "platform/instance/instance_client.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>
// glibc 2.36 declares the pidfd calls without C linkage.
extern "C" {
#include <sys/pidfd.h>
}

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_request.h"
#include "platform/instance/instance_start.h"
#include "platform/instance/local_socket.h"
#include "platform/instance/peer_credentials.h"

namespace korvane {

namespace {

constexpr std::chrono::milliseconds ConnectLimit{1000};
constexpr std::chrono::milliseconds WriteLimit{1000};

// Connects and returns the listener's credentials; the result says why there are none.
std::optional<PeerCredentials> Connect(Descriptor& socket, const QString& socketPath,
                                       HandOver& refusal) {
    refusal = HandOver::NotReached;
    const SocketAddress address(std::filesystem::path(socketPath.toStdString()));
    const SocketAddress::Entry entry = address.entry();
    if (entry == SocketAddress::Entry::OtherUser) refusal = HandOver::OtherUser;
    if (entry != SocketAddress::Entry::Own) return std::nullopt;
    socket = ConnectLocal(address.path(), ConnectLimit);
    if (!socket.valid()) return std::nullopt;
    const auto peer = PeerCredentialsOf(socket.get());
    if (!peer) return std::nullopt;
    if (peer->uid != ::geteuid()) {
        refusal = HandOver::OtherUser;
        return std::nullopt;
    }
    return peer;
}

bool Send(const Descriptor& socket, const InstanceRequest& request) {
    return SendAll(socket.get(), EncodeRequest(request), WriteLimit);
}

// True while the listener has not dropped the connection: its process is then alive.
bool ConnectionAlive(const Descriptor& socket) {
    pollfd entry{socket.get(), POLLRDHUP, 0};
    return ::poll(&entry, 1, 0) == 0;
}

// Waits until the process of `pidfd` has ended (its pidfd turns readable); false when the
// grace period passes first.
bool WaitForEnd(const Descriptor& pidfd) {
    return WaitUntilReady(pidfd.get(), POLLIN, ExitGracePeriod);
}

}  // namespace

HandOver SendShowRequest(const QString& socketPath, const std::string& activationToken) {
    Descriptor socket;
    HandOver refusal = HandOver::NotReached;
    if (!Connect(socket, socketPath, refusal)) return refusal;
    return Send(socket, MakeShowRequest(activationToken)) ? HandOver::Sent : HandOver::NotReached;
}

HandOver SendExitRequest(const QString& socketPath) {
    Descriptor socket;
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
    socket.Close();
    if (pidfd < 0) return HandOver::Sent;
    if (WaitForEnd(process)) return HandOver::Exited;
    if (::pidfd_send_signal(process.get(), SIGKILL, nullptr, 0) != 0) {
        return HandOver::StillRunning;
    }
    // Waiting for the end lets a program started right after "Destroy" take the lock.
    return WaitForEnd(process) ? HandOver::Killed : HandOver::StillRunning;
}

namespace {

// Reads frames until the reply; nullopt when the connection ends, breaks or times out first.
std::optional<CommandReply> ReadReply(const Descriptor& socket) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + CommandReplyLimit;
    RequestReader reader;
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !WaitUntilReady(socket.get(), POLLIN, left)) return std::nullopt;
        const auto received = ReceiveSome(socket.get(), chunk);
        if (!received) return std::nullopt;
        reader.Append({chunk.data(), *received});
        InstanceRequest frame;
        for (auto result = reader.Next(frame); result != RequestReader::Result::NeedMore;
             result = reader.Next(frame)) {
            if (result == RequestReader::Result::Broken) return std::nullopt;
            if (result == RequestReader::Result::Request && frame.kind == RequestKind::Reply &&
                IsGenuine(frame)) {
                return frame.reply;
            }
        }
    }
}

}  // namespace

CommandExchange SendCommandRequest(const QString& socketPath, const CommandRequest& request) {
    Descriptor socket;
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
