/*
 * Wraps the POSIX calls behind the Unix-domain stream sockets. Descriptor owns one file descriptor
 * and closes it once. ListenLocal creates, binds and listens, and records the bound file's device
 * and inode in a SocketFile, so Remove unlinks only that same socket file. AcceptLocal and
 * ConnectLocal make non-blocking, close-on-exec connections. SendSome and ReceiveSome each make
 * one transfer, retry after EINTR and report would-block as 0, while SendAll and WaitUntilReady
 * wait with poll against a single deadline.
 */
#include "platform/instance/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace korvane {

namespace {

using Clock = std::chrono::steady_clock;

// How many connections may wait to be accepted, as QLocalServer had it.
constexpr int Backlog = 50;
// The pause between connection attempts while the listener's queue is full.
constexpr std::chrono::milliseconds RetryPause{10};

// The zeroed address keeps its terminating zero byte only if the path is shorter than sun_path. An
// embedded zero byte would cut the path short, and an empty path names no file, so all three are
// refused.
std::optional<sockaddr_un> AddressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path ||
        path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

Descriptor StreamSocket() {
    // Non-blocking, so no call on it stalls the event loop. Close-on-exec keeps it out of started
    // programs.
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Clamped so a passed deadline gives poll a zero timeout; a negative poll timeout would wait
// forever.
std::chrono::milliseconds Left(Clock::time_point deadline) {
    return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                    std::chrono::milliseconds(0));
}

}  // namespace

Descriptor::Descriptor(Descriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep -1.
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

void Descriptor::Close() {
    // The field is set to -1 before the close, so a second Close or the destructor closes nothing.
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

void SocketFile::Remove() const {
    struct stat status {};
    // lstat does not follow a symlink put at the path. An empty address means nothing was bound.
    // The device and inode check leaves alone a socket that another listener bound at the same
    // path later.
    if (address.empty() || ::lstat(address.c_str(), &status) != 0) return;
    if (S_ISSOCK(status.st_mode) && status.st_dev == device && status.st_ino == inode) {
        ::unlink(address.c_str());
    }
}

Descriptor ListenLocal(const std::string& address, SocketFile& file, std::string& error) {
    const auto fail = [&error](const char* step) {
        error = std::string(step) + ": " + std::strerror(errno);
        return Descriptor();
    };
    const auto socketAddress = AddressOf(address);
    if (!socketAddress) {
        error = "the socket path does not fit a socket address";
        return {};
    }
    Descriptor socket = StreamSocket();
    if (!socket.valid()) return fail("socket");
    // The file bind makes takes the socket's mode: no moment in which others may connect.
    if (::fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0) return fail("fchmod");
    if (::bind(socket.get(), Generic(*socketAddress), sizeof *socketAddress) != 0) {
        return fail("bind");
    }
    struct stat status {};
    if (::lstat(address.c_str(), &status) != 0) return fail("stat");
    file = {address, status.st_dev, status.st_ino};
    if (::listen(socket.get(), Backlog) != 0) {
        // Remove calls lstat and unlink, which may change errno, and fail formats errno.
        const int listenError = errno;
        file.Remove();
        file = {};
        errno = listenError;
        return fail("listen");
    }
    error.clear();
    return socket;
}

Descriptor AcceptLocal(int listener) {
    for (;;) {
        // A signal's EINTR is retried. Any other failure comes back as an invalid Descriptor with
        // errno set, which LocalListener tests.
        Descriptor connection(::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (connection.valid() || errno != EINTR) return connection;
    }
}

Descriptor ConnectLocal(const std::string& address, std::chrono::milliseconds limit) {
    const auto socketAddress = AddressOf(address);
    if (!socketAddress) return {};
    Descriptor socket = StreamSocket();
    if (!socket.valid()) return {};
    const auto deadline = Clock::now() + limit;
    for (;;) {
        if (::connect(socket.get(), Generic(*socketAddress), sizeof *socketAddress) == 0) {
            return socket;
        }
        if (errno == EINTR) continue;
        // A full queue refuses with EAGAIN; anything else means nothing listens there.
        if (errno != EAGAIN || Left(deadline).count() == 0) return {};
        ::poll(nullptr, 0, static_cast<int>(std::min(RetryPause, Left(deadline)).count()));
    }
}

std::optional<std::size_t> SendSome(int socket, std::span<const std::uint8_t> bytes) {
    for (;;) {
        // MSG_NOSIGNAL turns writing to a vanished peer into an EPIPE error instead of a SIGPIPE
        // that would end the process.
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<std::size_t>(sent);
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        if (errno != EINTR) return std::nullopt;
    }
}

std::optional<std::size_t> ReceiveSome(int socket, std::span<std::uint8_t> into) {
    for (;;) {
        const ssize_t received = ::recv(socket, into.data(), into.size(), 0);
        if (received > 0) return static_cast<std::size_t>(received);
        // An orderly close by the peer is reported as nullopt, like an error, because 0 already
        // means would-block.
        if (received == 0) return std::nullopt;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        if (errno != EINTR) return std::nullopt;
    }
}

bool SendAll(int socket, std::span<const std::uint8_t> bytes, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!bytes.empty()) {
        const auto sent = SendSome(socket, bytes);
        if (!sent) return false;
        bytes = bytes.subspan(*sent);
        // The loop waits only when the socket took nothing; after a partial send it tries again at
        // once. All waits share one deadline, so the limit bounds the whole send.
        if (!bytes.empty() && *sent == 0 && !WaitUntilReady(socket, POLLOUT, Left(deadline))) {
            return false;
        }
    }
    return true;
}

void ShutdownSending(int socket) {
    ::shutdown(socket, SHUT_WR);
}

bool WaitUntilReady(int descriptor, short events, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        pollfd entry{descriptor, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(Left(deadline).count()));
        // A timeout gives 0 and so false. After EINTR, the remaining time is worked out again from
        // the deadline.
        if (ready != -1) return ready > 0;
        if (errno != EINTR) return false;
    }
}

}  // namespace korvane
