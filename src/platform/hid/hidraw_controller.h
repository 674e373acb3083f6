#pragma once
// The HID controller on Linux: the hidraw nodes are found by walking their sysfs folder, each
// top-level collection of a node's report descriptor is one device (as the receiver's
// signature is judged per collection), a udev monitor reports plug and unplug through the Qt
// event loop, and each checked-out device's reader thread posts its input reports to the
// user-interface thread.

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/hid_device.h"
#include "platform/hid/hidraw_device.h"
#include "platform/hid/hidraw_nodes.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace korvane {

// Where the controller finds nodes and how it opens them; tests point these at a fake sysfs
// tree and stand-in nodes, and report plug and unplug themselves.
struct HidrawSources {
    HidrawFolders folders;
    NodeOpener openNode = OpenHidrawNode;
    bool watchUdev = true;
};

class HidrawController : public QObject, public HidController {
public:
    explicit HidrawController(HidrawSources sources = {}, QObject* parent = nullptr);
    ~HidrawController() override;
    HidrawController(const HidrawController&) = delete;
    HidrawController& operator=(const HidrawController&) = delete;

    void setEvents(HidControllerEvents* events) override { events_ = events; }
    void enumerate(const DeviceTest& handler) override;
    HidDevice* checkOutByCallback(const DeviceTest& test) override;
    void checkIn(HidDevice& device) override;
    CheckOutRefusal checkOutRefusal() const override { return refusal_; }

    // What the udev monitor reports. New nodes are read and announced as arrivals; the devices
    // of a removed node ("hidraw3") are unplugged.
    void NodesAdded() { Refresh(true); }
    void NodeRemoved(const std::string& name);

private:
    struct Entry {
        std::uint64_t serial;
        std::unique_ptr<HidrawDevice> device;
    };
    // Marks a call into the owner. Such a call may run a nested event loop in which a node is
    // removed; its devices are freed only once no call runs, so none is freed under a caller.
    class OwnerCall;

    void Refresh(bool announce);
    void Purge();
    void OnUdevEvent();
    void Deliver(std::uint64_t serial, const std::vector<std::uint8_t>& report);
    Entry* FindSerial(std::uint64_t serial);

    HidrawSources sources_;
    HidControllerEvents* events_ = nullptr;
    std::vector<Entry> devices_;
    std::uint64_t nextSerial_ = 1;
    int ownerCalls_ = 0;
    CheckOutRefusal refusal_ = CheckOutRefusal::None;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace korvane
