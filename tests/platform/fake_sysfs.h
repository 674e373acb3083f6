#pragma once
// A sysfs tree of hidraw nodes in a test folder, laid out as the kernel lays it out:
// class/hidraw/NAME/device links to the HID device (uevent, report_descriptor), whose parents
// are the USB interface and the USB device with its version (bcdDevice).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hid/hidraw_nodes.h"
#include "support/temp_dir.h"

namespace korvane::test {

class FakeSysfs {
public:
    explicit FakeSysfs(const std::filesystem::path& root) : root_(root) {
        std::filesystem::create_directories(root_ / "class" / "hidraw");
        std::filesystem::create_directories(root_ / "dev");
    }

    HidrawFolders folders() const { return {root_ / "class" / "hidraw", root_ / "dev"}; }
    std::filesystem::path devnode(const std::string& name) const { return root_ / "dev" / name; }

    void AddNode(const std::string& name, std::uint16_t vendorId, std::uint16_t productId,
                 std::uint16_t version, const std::vector<std::uint8_t>& descriptor) {
        char id[64];
        std::snprintf(id, sizeof id, "0003:%04X:%04X.%04X", vendorId, productId, ++count_);
        const auto usbDevice = root_ / "devices" / ("usb-" + name);
        const auto hidDevice = usbDevice / "1-1:1.0" / id;
        std::filesystem::create_directories(hidDevice);
        std::snprintf(id, sizeof id, "%04x\n", version);
        WriteText(usbDevice / "bcdDevice", id);
        std::snprintf(id, sizeof id, "HID_ID=0003:%08X:%08X\n", vendorId, productId);
        WriteText(hidDevice / "uevent",
                  std::string("DRIVER=hid-generic\n") + id + "HID_NAME=Test device\n");
        WriteBytes(hidDevice / "report_descriptor", descriptor);
        const auto node = root_ / "class" / "hidraw" / name;
        std::filesystem::create_directories(node);
        std::filesystem::create_directory_symlink(hidDevice, node / "device");
    }

    void RemoveNode(const std::string& name) {
        std::filesystem::remove_all(root_ / "class" / "hidraw" / name);
        std::filesystem::remove_all(root_ / "devices" / ("usb-" + name));
    }

private:
    std::filesystem::path root_;
    unsigned count_ = 0;
};

}  // namespace korvane::test
