#pragma once
// The HID controller on Linux: hidapi lists the hidraw nodes, sysfs gives their report
// descriptors, a udev monitor reports plug and unplug through the Qt event loop, and each
// checked-out device's reader thread posts its input reports to the user-interface thread.

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "platform/hidraw_device.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace korvane {

class HidrawController : public QObject, public HidController {
public:
    explicit HidrawController(QObject* parent = nullptr);
    ~HidrawController() override;
    HidrawController(const HidrawController&) = delete;
    HidrawController& operator=(const HidrawController&) = delete;

    void setEvents(HidControllerEvents* events) override { events_ = events; }
    void enumerate(const DeviceTest& handler) override;
    HidDevice* checkOutByCallback(const DeviceTest& test) override;
    void checkIn(HidDevice& device) override;

private:
    struct Entry {
        std::uint64_t serial;
        std::unique_ptr<HidrawDevice> device;
    };

    // Adds the nodes not yet known; reports them as arrivals when `announce` is set.
    void Refresh(bool announce);
    void Remove(const std::string& devnode);
    void OnUdevEvent();
    void Deliver(std::uint64_t serial, const std::vector<std::uint8_t>& report);
    Entry* Find(const HidDevice& device);

    HidControllerEvents* events_ = nullptr;
    std::vector<Entry> devices_;
    std::uint64_t nextSerial_ = 1;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korvane
