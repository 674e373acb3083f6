/*
 * Presents one top-level collection of a hidraw node as a HidDevice, with caps taken from the
 * parsed collection. Open takes the node with an exclusive flock and starts a reader thread that
 * polls the node and an eventfd. Close signals the eventfd, joins the thread and closes both
 * descriptors, so no callback runs after Close returns. Writes go straight to the descriptor on
 * the caller's thread. fd_ is -1 while the device is not open.
 */
#include "platform/hid/hidraw_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace korvane {

namespace {

// Longest report the kernel hands out.
constexpr std::size_t MaxReportSize = 4096;

// Feature, and any value outside the enum, falls through to the feature table, so every path
// returns a reference.
const ReportDirection& Direction(const TopLevelCollection& collection, HidReportType type) {
    switch (type) {
        case HidReportType::Input:
            return collection.input;
        case HidReportType::Output:
            return collection.output;
        case HidReportType::Feature:
            break;
    }
    return collection.feature;
}

// Opens the node and takes its exclusive lock, so that two programs never interleave their
// commands on one receiver. The lock goes with the file descriptor.
CheckOutRefusal OpenLocked(const std::filesystem::path& devnode, const NodeOpener& openNode,
                           int& fd) {
    const int opened = openNode(devnode);
    // errno is read right after the failed open. EACCES or EPERM mean the node's permissions
    // refuse us.
    if (opened < 0) {
        return errno == EACCES || errno == EPERM ? CheckOutRefusal::NoPermission
                                                 : CheckOutRefusal::OpenFailed;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of blocking the
    // calling thread.
    if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno.
        const int error = errno;
        ::close(opened);
        return error == EWOULDBLOCK ? CheckOutRefusal::InUse : CheckOutRefusal::OpenFailed;
    }
    // fd is set only on success and stays as the caller left it on every refusal.
    fd = opened;
    return CheckOutRefusal::None;
}

}  // namespace

int OpenHidrawNode(const std::filesystem::path& devnode) {
    return ::open(devnode.c_str(), O_RDWR | O_CLOEXEC);
}

// Tells whether the node could be checked out right now without keeping it; the lock ends with the
// close.
CheckOutRefusal ProbeHidrawNode(const std::filesystem::path& devnode, const NodeOpener& openNode) {
    int fd = -1;
    const CheckOutRefusal refusal = OpenLocked(devnode, openNode, fd);
    if (fd >= 0) ::close(fd);
    return refusal;
}

HidrawDevice::HidrawDevice(std::string name, std::filesystem::path devnode,
                           HidAttributes attributes, TopLevelCollection collection,
                           bool numberedReports, NodeOpener openNode)
    : name_(std::move(name)),
      devnode_(std::move(devnode)),
      attributes_(attributes),
      collection_(std::move(collection)),
      numberedReports_(numberedReports),
      openNode_(std::move(openNode)) {}

HidrawDevice::~HidrawDevice() {
    Close();
}

HidCaps HidrawDevice::caps() const {
    return {collection_.usagePage, collection_.usage, collection_.input.byteLength(),
            collection_.output.byteLength()};
}

std::size_t HidrawDevice::valueCaps(HidReportType type, std::span<HidValueCap> table) const {
    const auto& ids = Direction(collection_, type).reportIds;
    // If the table is too small, nothing is written and 0 is returned. Otherwise there is one
    // entry per report ID.
    if (ids.size() > table.size()) return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) table[i].reportId = ids[i];
    return ids.size();
}

bool HidrawDevice::write(std::span<const std::uint8_t> report, std::size_t& written) {
    if (fd_ < 0) return false;
    ssize_t result;
    // Retries a write interrupted by a signal. A short write still counts as success, with its
    // size in written.
    do {
        result = ::write(fd_, report.data(), report.size());
    } while (result < 0 && errno == EINTR);
    if (result < 0) return false;
    written = static_cast<std::size_t>(result);
    return true;
}

CheckOutRefusal HidrawDevice::Open(ReportCallback onReport) {
    // Opening an open device succeeds without a second thread, and the new callback is not used.
    if (fd_ >= 0) return CheckOutRefusal::None;
    int fd = -1;
    const CheckOutRefusal refusal = OpenLocked(devnode_, openNode_, fd);
    if (refusal != CheckOutRefusal::None) return refusal;
    // The eventfd exists only to wake the reader's poll when Close writes to it.
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    if (stopFd < 0) {
        ::close(fd);
        return CheckOutRefusal::OpenFailed;
    }
    // The members are set before the thread starts, because ReadLoop reads fd_ and stopFd_.
    fd_ = fd;
    stopFd_ = stopFd;
    reader_ = std::thread([this, callback = std::move(onReport)] { ReadLoop(callback); });
    return CheckOutRefusal::None;
}

void HidrawDevice::Close() {
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // The result is ignored: any nonzero count wakes the poll, and the join follows either way.
    [[maybe_unused]] const ssize_t ignored = ::write(stopFd_, &one, sizeof one);
    reader_.join();
    ::close(stopFd_);
    ::close(fd_);
    // -1 lets a second Close, such as the destructor's, return at once.
    fd_ = stopFd_ = -1;
}

void HidrawDevice::ReadLoop(const ReportCallback& onReport) {
    // One buffer is reused, and each read returns one report of at most this size.
    std::vector<std::uint8_t> buffer(MaxReportSize);
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        // No timeout: only data, a stop request or an error wakes the loop.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop request is checked first, so Close ends the loop even while reports are
        // pending.
        if (fds[1].revents != 0) return;
        if ((fds[0].revents & POLLIN) == 0) {
            // An error or hangup without data ends the loop; other wakeups just poll again.
            if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
            continue;
        }
        const ssize_t size = ::read(fd_, buffer.data(), buffer.size());
        if (size < 0 && errno == EINTR) continue;
        if (size <= 0) return;  // the device is gone; udev tells the rest
        // The callback gets exactly size bytes and runs on the reader thread.
        onReport({buffer.begin(), buffer.begin() + size});
    }
}

}  // namespace korvane
