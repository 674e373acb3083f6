/*
 * Keeps the hidraw devices as entries, each with a serial that is never reused, so a queued report
 * can still find its device or learn it is gone. Construction starts hidapi and a udev monitor for
 * the hidraw subsystem, then loads the present nodes without announcing them. An "add" event
 * reruns Refresh with announcements. A "remove" event marks the device unplugged and notifies the
 * events object. It then drops the device unless it is still checked out, in which case checkIn
 * drops it later. Reader threads post each report as a queued call to Deliver on this object's
 * thread.
 */
#include "platform/hidraw_controller.h"

#include <hidapi/hidapi.h>
#include <libudev.h>

#include <QSocketNotifier>
#include <algorithm>
#include <cstring>

namespace korvane {

// hid_init runs before Refresh calls hid_enumerate. If udev or the monitor cannot be set up,
// notifier_ stays null and there is no hotplug, but the present nodes are still listed.
HidrawController::HidrawController(QObject* parent) : QObject(parent) {
    hid_init();
    udev_ = udev_new();
    if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ &&
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) == 0 &&
        udev_monitor_enable_receiving(monitor_) == 0) {
        notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { OnUdevEvent(); });
    }
    Refresh(false);
}

HidrawController::~HidrawController() {
    // Devices are cleared first, so each destructor closes its node and joins its reader before
    // the udev objects are released and hid_exit runs.
    devices_.clear();
    delete notifier_;
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
    hid_exit();
}

// The entry is matched by object address.
HidrawController::Entry* HidrawController::Find(const HidDevice& device) {
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const Entry& entry) { return entry.device.get() == &device; });
    return it == devices_.end() ? nullptr : &*it;
}

void HidrawController::Refresh(bool announce) {
    std::vector<HidrawDevice*> added;
    // Vendor and product 0 list every HID device. Each entry's path is used as its device file and
    // compared with the devnodes already known.
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info; info = info->next) {
        const std::string devnode = info->path ? info->path : "";
        const bool known = std::any_of(devices_.begin(), devices_.end(), [&](const Entry& entry) {
            return entry.device->devnode() == devnode;
        });
        // Known nodes are skipped, so repeated add events do not duplicate entries. A node whose
        // descriptor cannot be read or parsed is skipped now and tried again on the next Refresh.
        if (devnode.empty() || known) continue;
        auto descriptor = ReadSysfsDescriptor(devnode);
        if (!descriptor) continue;
        const HidAttributes attributes{info->vendor_id, info->product_id, info->release_number};
        devices_.push_back({nextSerial_++, std::make_unique<HidrawDevice>(devnode, attributes,
                                                                          std::move(*descriptor))});
        added.push_back(devices_.back().device.get());
    }
    hid_free_enumeration(list);
    // Arrivals are announced only after enumeration ends and the list is freed. The pointers stay
    // valid as devices_ grows because each entry owns its device through unique_ptr.
    if (!announce || !events_) return;
    for (HidrawDevice* device : added) events_->HidCtrlArrival(*device);
}

void HidrawController::Remove(const std::string& devnode) {
    const auto it = std::find_if(devices_.begin(), devices_.end(), [&](const Entry& entry) {
        return entry.device->devnode() == devnode;
    });
    if (it == devices_.end()) return;
    // The serial is kept because the unplug handler may change devices_ and invalidate the
    // iterator.
    const std::uint64_t serial = it->serial;
    it->device->MarkUnplugged();
    if (events_) events_->HidCtrlDeviceUnplug(*it->device);
    // The handler may have checked the device in, which already removed it.
    std::erase_if(devices_, [&](const Entry& entry) {
        // An entry that is still checked out stays in the list, flagged unplugged, until checkIn
        // removes it.
        return entry.serial == serial && !entry.device->isCheckedOut();
    });
}

void HidrawController::OnUdevEvent() {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device) return;
    const char* action = udev_device_get_action(device);
    const char* devnode = udev_device_get_devnode(device);
    const std::string node = devnode ? devnode : "";
    const bool added = action && std::strcmp(action, "add") == 0;
    const bool removed = action && std::strcmp(action, "remove") == 0;
    // The action and devnode are copied into locals before the unref, because they belong to the
    // udev_device.
    udev_device_unref(device);
    // An add event reruns the whole enumeration instead of using the node it names.
    if (added) Refresh(true);
    if (removed && !node.empty()) Remove(node);
}

void HidrawController::enumerate(const DeviceTest& handler) {
    // Indexing and skipping unplugged devices means only live devices reach the handler; a false
    // return stops the walk.
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        HidrawDevice& device = *devices_[i].device;
        if (device.isPluggedIn() && !handler(device)) return;
    }
}

HidDevice* HidrawController::checkOutByCallback(const DeviceTest& test) {
    for (auto& entry : devices_) {
        HidrawDevice& device = *entry.device;
        if (!device.isPluggedIn() || device.isCheckedOut() || !test(device)) continue;
        const std::uint64_t serial = entry.serial;
        // The callback captures the serial rather than the device. It runs on the reader thread
        // and only queues a call to Deliver.
        const auto post = [this, serial](std::vector<std::uint8_t> report) {
            QMetaObject::invokeMethod(
                this, [this, serial, report = std::move(report)] { Deliver(serial, report); },
                Qt::QueuedConnection);
        };
        // If Open fails, the search moves on, so the first device that passes the test and opens
        // is returned.
        if (device.Open(post)) return &device;
    }
    return nullptr;
}

void HidrawController::checkIn(HidDevice& device) {
    Entry* entry = Find(device);
    if (!entry) return;
    // Close joins the reader. Reports still queued are then dropped by Deliver because the device
    // is no longer checked out.
    entry->device->Close();
    // A device that was unplugged while checked out is removed here.
    if (!entry->device->isPluggedIn()) {
        const std::uint64_t serial = entry->serial;
        std::erase_if(devices_, [&](const Entry& e) { return e.serial == serial; });
    }
}

void HidrawController::Deliver(std::uint64_t serial, const std::vector<std::uint8_t>& report) {
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const Entry& entry) { return entry.serial == serial; });
    // The report is dropped if its device has been removed or checked in, if no events object is
    // set, or if the report is empty.
    if (it == devices_.end() || !it->device->isCheckedOut() || !events_ || report.empty()) return;
    HidrawDevice& device = *it->device;
    // With numbered reports the first byte is the report ID and the rest is the payload; otherwise
    // the ID is 0 and the whole report is the payload.
    if (device.numberedReports()) {
        events_->HidCtrlDeviceData(device, report[0], std::span(report).subspan(1));
    } else {
        events_->HidCtrlDeviceData(device, 0, report);
    }
}

}  // namespace korvane
