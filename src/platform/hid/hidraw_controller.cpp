/*
 * Keeps the hidraw devices, one per top-level collection of each node, and passes their arrival,
 * unplug and input reports to the owner's HidControllerEvents. Refresh scans the nodes and adds
 * new ones under increasing serials, and NodeRemoved marks devices unplugged. A checked-out
 * device's reader thread posts reports to this object's thread, where Deliver looks the device up
 * by serial. Entries are erased only by Purge, only while no OwnerCall runs, and only when the
 * device is neither plugged in nor checked out. That is why serials, not pointers, are kept across
 * calls into the owner.
 */
#include "platform/hid/hidraw_controller.h"

#include <libudev.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstring>

namespace korvane {

// A scope counter on ownerCalls_. Calls may nest, and only the outermost one purges when it ends.
class HidrawController::OwnerCall {
public:
    explicit OwnerCall(HidrawController& controller) : controller_(controller) {
        ++controller_.ownerCalls_;
    }
    ~OwnerCall() {
        if (--controller_.ownerCalls_ == 0) controller_.Purge();
    }
    OwnerCall(const OwnerCall&) = delete;
    OwnerCall& operator=(const OwnerCall&) = delete;

private:
    HidrawController& controller_;
};

HidrawController::HidrawController(HidrawSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)) {
    // Without watchUdev no udev object is made, and the destructor's null checks skip them.
    if (!sources_.watchUdev) return;
    udev_ = udev_new();
    if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // If any step of this chain fails, notifier_ stays null and no plug events arrive. enumerate
    // still finds nodes by scanning.
    if (monitor_ &&
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) == 0 &&
        udev_monitor_enable_receiving(monitor_) == 0) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { OnUdevEvent(); });
    }
}

HidrawController::~HidrawController() {
    // Clearing first closes each open device and joins its reader thread before the notifier and
    // udev objects go.
    devices_.clear();
    delete notifier_;
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

HidrawController::Entry* HidrawController::FindSerial(std::uint64_t serial) {
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const Entry& entry) { return entry.serial == serial; });
    return it == devices_.end() ? nullptr : &*it;
}

void HidrawController::Refresh(bool announce) {
    // Serials made in this pass. They are announced only after the scan, so the owner's handlers
    // see the full list.
    std::vector<std::uint64_t> added;
    for (HidrawNode& node : ListHidrawNodes(sources_.folders)) {
        // A removed node's number is given to the next one: only present nodes count.
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const Entry& entry) {
            // A new node that reuses the name of an unplugged one, such as hidraw3 again, gets
            // fresh entries.
            return entry.device->isPluggedIn() && entry.device->name() == node.name;
        });
        if (known) continue;
        const auto info = ParseReportDescriptor(node.descriptor);
        // A node whose descriptor does not parse is skipped. It never becomes known, so the next
        // refresh reads it again.
        if (!info) continue;
        // Each collection becomes its own entry with its own serial, sharing the node's name and
        // devnode.
        for (const TopLevelCollection& collection : info->collections) {
            devices_.push_back(
                {nextSerial_++, std::make_unique<HidrawDevice>(
                                    node.name, node.devnode, node.attributes, collection,
                                    info->numberedReports, sources_.openNode)});
            added.push_back(devices_.back().serial);
        }
    }
    // enumerate refreshes silently; only udev additions are announced, and only when an owner is
    // set.
    if (!announce || !events_) return;
    // Keeps every entry alive while the owner's arrival handlers run.
    const OwnerCall call(*this);
    for (const std::uint64_t serial : added) {
        // An earlier arrival may have run a nested loop in which this node went away.
        Entry* entry = FindSerial(serial);
        // events_ is checked again because a handler may have cleared it.
        if (entry && entry->device->isPluggedIn() && events_) {
            events_->HidCtrlArrival(*entry->device);
        }
    }
}

void HidrawController::NodeRemoved(const std::string& name) {
    std::vector<std::uint64_t> removed;
    for (Entry& entry : devices_) {
        // Only entries still plugged in are marked, so a repeated remove for the same name
        // announces nothing twice.
        if (entry.device->name() != name || !entry.device->isPluggedIn()) continue;
        entry.device->MarkUnplugged();
        removed.push_back(entry.serial);
    }
    // The marked entries stay in the list until this call ends, so each device passed to the owner
    // outlives its handler. Purge then frees the ones not checked out.
    const OwnerCall call(*this);
    for (const std::uint64_t serial : removed) {
        Entry* entry = FindSerial(serial);
        if (entry && events_) events_->HidCtrlDeviceUnplug(*entry->device);
    }
}

// Devices still checked out are left alone; checkIn calls Purge again once they are closed.
void HidrawController::Purge() {
    if (ownerCalls_ > 0) return;
    std::erase_if(devices_, [](const Entry& entry) {
        return !entry.device->isPluggedIn() && !entry.device->isCheckedOut();
    });
}

void HidrawController::OnUdevEvent() {
    // Each notification carries one udev device. A null result, such as an empty queue, is
    // ignored.
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device) return;
    const char* action = udev_device_get_action(device);
    const char* sysname = udev_device_get_sysname(device);
    // The sysname is copied because the udev device is released before it is used.
    const std::string name = sysname ? sysname : "";
    const bool added = action && std::strcmp(action, "add") == 0;
    const bool removed = action && std::strcmp(action, "remove") == 0;
    udev_device_unref(device);
    // An add rescans every node, not just the named one; Refresh skips those already known.
    if (added) NodesAdded();
    if (removed && !name.empty()) NodeRemoved(name);
}

void HidrawController::enumerate(const DeviceTest& handler) {
    Refresh(false);
    const OwnerCall call(*this);
    // By index: a handler may add devices; none is erased while it runs.
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        HidrawDevice& device = *devices_[i].device;
        // A handler returning false stops the walk.
        if (device.isPluggedIn() && !handler(device)) return;
    }
}

HidDevice* HidrawController::checkOutByCallback(const DeviceTest& test) {
    // Reset so that a call finding no candidate at all reports None.
    refusal_ = CheckOutRefusal::None;
    for (Entry& entry : devices_) {
        HidrawDevice& device = *entry.device;
        if (!device.isPluggedIn() || device.isCheckedOut() || !test(device)) continue;
        const std::uint64_t serial = entry.serial;
        // The reader thread must not call the owner. post queues each report to this object's
        // thread and names the device by serial, so a device freed meanwhile is simply not found.
        const auto post = [this, serial](std::vector<std::uint8_t> report) {
            QMetaObject::invokeMethod(
                this, [this, serial, report = std::move(report)] { Deliver(serial, report); },
                Qt::QueuedConnection);
        };
        // Open starts the device's reader thread with post as its callback.
        const CheckOutRefusal refusal = device.Open(post);
        if (refusal == CheckOutRefusal::None) {
            refusal_ = CheckOutRefusal::None;
            return &device;
        }
        // The first reason is the one to tell.
        if (refusal_ == CheckOutRefusal::None) refusal_ = refusal;
    }
    return nullptr;
}

void HidrawController::checkIn(HidDevice& device) {
    for (Entry& entry : devices_) {
        // Close joins the reader. Reports still queued are dropped by Deliver, because the device
        // is no longer checked out.
        if (entry.device.get() == &device) entry.device->Close();
    }
    Purge();
}

void HidrawController::Deliver(std::uint64_t serial, const std::vector<std::uint8_t>& report) {
    Entry* entry = FindSerial(serial);
    // An empty report carries neither an ID nor data, so it is dropped.
    if (!entry || !entry->device->isCheckedOut() || !events_ || report.empty()) return;
    HidrawDevice& device = *entry->device;
    const OwnerCall call(*this);
    // With numbered reports the first byte is the report ID: {5, a, b} gives ID 5 and data {a, b}.
    // Otherwise the ID is 0 and the whole report is the data.
    if (device.numberedReports()) {
        events_->HidCtrlDeviceData(device, report[0], std::span(report).subspan(1));
    } else {
        events_->HidCtrlDeviceData(device, 0, report);
    }
}

}  // namespace korvane
