/*
 * Implements a hidraw node as a HidDevice. Its parsed sysfs descriptor supplies the capabilities
 * and report IDs. Open pairs the node's file descriptor with an eventfd and starts a reader
 * thread. Close writes to the eventfd, joins the thread and only then closes both descriptors; the
 * destructor calls Close.
 */
#include "platform/hidraw_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvane {

namespace {

// Longest report the kernel hands out.
constexpr std::size_t MaxReportSize = 4096;
constexpr std::size_t MaxDescriptorSize = 4096;

const ReportDirection& Direction(const ReportDescriptorInfo& info, HidReportType type) {
    switch (type) {
        case HidReportType::Input:
            return info.input;
        case HidReportType::Output:
            return info.output;
        case HidReportType::Feature:
            break;
    }
    return info.feature;
}

}  // namespace

std::optional<ReportDescriptorInfo> ReadSysfsDescriptor(const std::string& devnode) {
    const std::string name = std::filesystem::path(devnode).filename();
    // The sysfs path comes from the node's file name, so "/dev/hidraw3" reads
    // "/sys/class/hidraw/hidraw3/device/report_descriptor".
    std::ifstream in("/sys/class/hidraw/" + name + "/device/report_descriptor", std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(MaxDescriptorSize);
    // At most 4096 bytes are copied; anything longer is cut off before parsing.
    std::copy_n(std::istreambuf_iterator<char>(in), MaxDescriptorSize, std::back_inserter(bytes));
    return ParseReportDescriptor(bytes);
}

HidrawDevice::HidrawDevice(std::string devnode, HidAttributes attributes,
                           ReportDescriptorInfo descriptor)
    : devnode_(std::move(devnode)), attributes_(attributes), descriptor_(std::move(descriptor)) {}

HidrawDevice::~HidrawDevice() {
    Close();
}

HidCaps HidrawDevice::caps() const {
    return {descriptor_.usagePage, descriptor_.usage, descriptor_.input.byteLength,
            descriptor_.output.byteLength};
}

std::size_t HidrawDevice::valueCaps(HidReportType type, std::span<HidValueCap> table) const {
    const auto& ids = Direction(descriptor_, type).reportIds;
    // If the table is too small, nothing is written and 0 is returned.
    if (ids.size() > table.size()) return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) table[i].reportId = ids[i];
    return ids.size();
}

bool HidrawDevice::write(std::span<const std::uint8_t> report, std::size_t& written) {
    if (fd_ < 0) return false;
    ssize_t result;
    // An interrupted write is retried. A short write counts as success, with the byte count
    // reported through `written`.
    do {
        result = ::write(fd_, report.data(), report.size());
    } while (result < 0 && errno == EINTR);
    if (result < 0) return false;
    written = static_cast<std::size_t>(result);
    return true;
}

bool HidrawDevice::Open(ReportCallback onReport) {
    // A device that is already open returns true and keeps its first callback.
    if (fd_ >= 0) return true;
    const int fd = ::open(devnode_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const int stopFd = ::eventfd(0, EFD_CLOEXEC);
    // If the eventfd cannot be made, the node is closed again so no descriptor is left open.
    if (stopFd < 0) {
        ::close(fd);
        return false;
    }
    // The descriptors are stored before the thread starts, because ReadLoop reads fd_ and stopFd_.
    fd_ = fd;
    stopFd_ = stopFd;
    reader_ = std::thread([this, callback = std::move(onReport)] { ReadLoop(callback); });
    return true;
}

void HidrawDevice::Close() {
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // Writing 1 makes the eventfd readable, which wakes poll. The join comes before both closes so
    // the reader never polls a closed descriptor.
    [[maybe_unused]] const ssize_t ignored = ::write(stopFd_, &one, sizeof one);
    reader_.join();
    ::close(stopFd_);
    ::close(fd_);
    fd_ = stopFd_ = -1;
}

void HidrawDevice::ReadLoop(ReportCallback onReport) {
    std::vector<std::uint8_t> buffer(MaxReportSize);
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    for (;;) {
        // Poll waits with no timeout. An interrupt retries, and any other error ends the reader.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop signal is checked before data, so Close ends the loop even while reports are
        // pending.
        if (fds[1].revents != 0) return;
        // The reader ends on error or hangup, but fd_ stays open until Close.
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
        if ((fds[0].revents & POLLIN) == 0) continue;
        const ssize_t size = ::read(fd_, buffer.data(), buffer.size());
        if (size < 0 && errno == EINTR) continue;
        if (size <= 0) return;  // the device is gone; udev tells the rest
        // Each read returns one report, and the vector keeps only the bytes read.
        onReport({buffer.begin(), buffer.begin() + size});
    }
}

}  // namespace korvane
