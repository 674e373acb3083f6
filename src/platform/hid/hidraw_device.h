#pragma once
// One top-level collection of a hidraw node as a HidDevice, as the device link sees the HID
// devices of a receiver. When checked out, the node is open, locked against other programs,
// and a reader thread hands every input report to a callback.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/hid_device.h"
#include "platform/hid/report_descriptor.h"

namespace korvane {

// Opens a node for reading and writing: a file descriptor, or -1 with errno set.
using NodeOpener = std::function<int(const std::filesystem::path& devnode)>;
int OpenHidrawNode(const std::filesystem::path& devnode);

// Whether the node could be checked out now (opened, and its lock free); nothing stays open.
CheckOutRefusal ProbeHidrawNode(const std::filesystem::path& devnode, const NodeOpener& openNode);

class HidrawDevice : public HidDevice {
public:
    // Called on the reader thread with one input report as read from the node.
    using ReportCallback = std::function<void(std::vector<std::uint8_t> report)>;

    HidrawDevice(std::string name, std::filesystem::path devnode, HidAttributes attributes,
                 TopLevelCollection collection, bool numberedReports, NodeOpener openNode);
    ~HidrawDevice() override;
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    bool isPluggedIn() const override { return plugged_; }
    bool isCheckedOut() const override { return fd_ >= 0; }
    HidAttributes attributes() const override { return attributes_; }
    HidCaps caps() const override;
    std::size_t valueCaps(HidReportType type, std::span<HidValueCap> table) const override;
    bool write(std::span<const std::uint8_t> report, std::size_t& written) override;

    // Opens and locks the node and starts the reader; the reason when it cannot.
    CheckOutRefusal Open(ReportCallback onReport);
    // Stops the reader and closes the node, which releases the lock.
    void Close();
    void MarkUnplugged() { plugged_ = false; }

    const std::string& name() const { return name_; }
    const std::filesystem::path& devnode() const { return devnode_; }
    const TopLevelCollection& collection() const { return collection_; }
    bool numberedReports() const { return numberedReports_; }

private:
    void ReadLoop(const ReportCallback& onReport);

    std::string name_;
    std::filesystem::path devnode_;
    HidAttributes attributes_;
    TopLevelCollection collection_;
    bool numberedReports_;
    NodeOpener openNode_;
    bool plugged_ = true;
    int fd_ = -1;
    int stopFd_ = -1;  // eventfd that wakes the reader to stop
    std::thread reader_;
};

}  // namespace korvane
