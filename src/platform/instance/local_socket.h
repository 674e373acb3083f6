#pragma once
// Unix-domain stream sockets on plain POSIX calls, without Qt: every socket is non-blocking and
// close-on-exec, and sending never raises SIGPIPE. LocalListener and LocalConnection drive
// them from the Qt event loop; the client side of the instance socket uses them directly.

#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvane {

// Owns a file descriptor; -1 when it holds none.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    void Close();

private:
    int descriptor_ = -1;
};

// The socket file a listener made. Remove() deletes it only while its name still holds that
// very file, never one another process has put there since.
struct SocketFile {
    std::string address;
    dev_t device = 0;
    ino_t inode = 0;

    void Remove() const;
};

// A socket listening at `address` (a path that fits a socket address), whose file only this
// user may connect to. An existing file at `address` is kept, and the listen fails. Invalid,
// with the reason in `error`, when the socket cannot be made.
Descriptor ListenLocal(const std::string& address, SocketFile& file, std::string& error);
// The next connection waiting at `listener`; invalid when none waits.
Descriptor AcceptLocal(int listener);
// Connects to the socket at `address`, waiting up to `limit` while its listener's queue is
// full; invalid when nothing listens there.
Descriptor ConnectLocal(const std::string& address, std::chrono::milliseconds limit);

// Sends what the socket takes now: the number of bytes sent (0 when it takes none), nullopt
// when the connection has failed or the peer has gone.
std::optional<std::size_t> SendSome(int socket, std::span<const std::uint8_t> bytes);
// Receives what has arrived, at most `into.size()` bytes (not 0): their number (0 when none
// waits), nullopt once the peer has closed the connection or it has failed.
std::optional<std::size_t> ReceiveSome(int socket, std::span<std::uint8_t> into);
// Sends all of `bytes`, waiting up to `limit` in all for room; false when it could not.
bool SendAll(int socket, std::span<const std::uint8_t> bytes, std::chrono::milliseconds limit);
// Ends this side's sending; the peer reads the end of the stream, and this side can still read.
void ShutdownSending(int socket);

// Waits until `descriptor` reports one of `events` (poll's); false when `limit` passes first
// or the wait fails.
bool WaitUntilReady(int descriptor, short events, std::chrono::milliseconds limit);

}  // namespace korvane
