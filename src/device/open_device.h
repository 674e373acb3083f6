#pragma once
// The open device: none, or one HID device that is plugged in and checked out by us.

#include "device/hid_device.h"

namespace korvane {

struct OpenDevice {
    HidDevice* device = nullptr;

    bool isOpen() const { return device && device->isPluggedIn() && device->isCheckedOut(); }
    bool is(const HidDevice& other) const { return isOpen() && device == &other; }
};

}  // namespace korvane
