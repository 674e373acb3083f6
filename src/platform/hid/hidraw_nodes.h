#pragma once
// Finding the hidraw nodes by walking their sysfs class folder: each node's name, device file,
// vendor, product and version number, and its report descriptor. The folders are parameters
// so that tests can point them at a fake tree.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/hid_device.h"

namespace korvane {

struct HidrawFolders {
    std::filesystem::path sysClass{"/sys/class/hidraw"};
    std::filesystem::path dev{"/dev"};
};

struct HidrawNode {
    std::string name;                      // "hidraw3"
    std::filesystem::path devnode;         // "/dev/hidraw3"
    HidAttributes attributes;              // the version number is 0 where the bus has none
    std::vector<std::uint8_t> descriptor;  // the raw report descriptor
};

// The largest report descriptor the kernel hands out.
inline constexpr std::size_t MaxReportDescriptorSize = 4096;

// The nodes in the order of their numbers; a node whose identity or descriptor cannot be read
// is left out.
std::vector<HidrawNode> ListHidrawNodes(const HidrawFolders& folders);

// A file of at most `limit` bytes, whole; nullopt when it cannot be read or is larger.
std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::filesystem::path& path,
                                                       std::size_t limit);

}  // namespace korvane
