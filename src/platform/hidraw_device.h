#pragma once
// One hidraw node as a HidDevice: identity from the HID enumeration and the report
// descriptor in sysfs; when checked out, the node is open and a reader thread hands every
// input report to a callback.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "device/hid_device.h"
#include "platform/report_descriptor.h"

namespace korvane {

class HidrawDevice : public HidDevice {
public:
    // Called on the reader thread with one input report as read from the node.
    using ReportCallback = std::function<void(std::vector<std::uint8_t> report)>;

    HidrawDevice(std::string devnode, HidAttributes attributes, ReportDescriptorInfo descriptor);
    ~HidrawDevice() override;
    HidrawDevice(const HidrawDevice&) = delete;
    HidrawDevice& operator=(const HidrawDevice&) = delete;

    bool isPluggedIn() const override { return plugged_; }
    bool isCheckedOut() const override { return fd_ >= 0; }
    HidAttributes attributes() const override { return attributes_; }
    HidCaps caps() const override;
    std::size_t valueCaps(HidReportType type, std::span<HidValueCap> table) const override;
    bool write(std::span<const std::uint8_t> report, std::size_t& written) override;

    // Opens the node and starts the reader; false when the node cannot be opened.
    bool Open(ReportCallback onReport);
    // Stops the reader and closes the node.
    void Close();
    void MarkUnplugged() { plugged_ = false; }

    const std::string& devnode() const { return devnode_; }
    bool numberedReports() const { return descriptor_.numberedReports; }

private:
    void ReadLoop(ReportCallback onReport);

    std::string devnode_;
    HidAttributes attributes_;
    ReportDescriptorInfo descriptor_;
    bool plugged_ = true;
    int fd_ = -1;
    int stopFd_ = -1;  // eventfd that wakes the reader to stop
    std::thread reader_;
};

// The report descriptor of a hidraw node from sysfs; nullopt when it cannot be read or parsed.
std::optional<ReportDescriptorInfo> ReadSysfsDescriptor(const std::string& devnode);

}  // namespace korvane
