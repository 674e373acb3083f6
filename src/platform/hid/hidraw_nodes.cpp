/*
 * Lists the hidraw nodes found in the sysfs class folder and gathers what each one needs before it
 * can be used. Only entries named "hidraw" followed by digits count. For each one it reads the HID
 * device's uevent to get the vendor and product. It then climbs the canonical device path to find
 * a bcdDevice version, and reads the raw report descriptor. A node with no readable uevent, no
 * usable HID_ID line or no descriptor is dropped. ReadSmallFile bounds every read, so an oversized
 * file is treated the same as an unreadable one.
 */
#include "platform/hid/hidraw_nodes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>

namespace korvane {

namespace {

constexpr std::size_t MaxUeventSize = 4096;
constexpr std::size_t MaxVersionSize = 16;
// From the HID device up to the USB device that carries the version: interface, device.
constexpr int VersionSearchLevels = 3;

// The whole text must be hex digits. "0000258A" gives 0x258A, while "" or "12g" give nullopt
// because from_chars fails or stops early.
std::optional<std::uint32_t> ParseHex(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Values above 0xFFFF are refused, not truncated, so "00010000" yields nullopt.
std::optional<std::uint16_t> ParseHex16(std::string_view text) {
    const auto value = ParseHex(text);
    if (!value || *value > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

// Only trailing newlines and spaces are removed, which covers the newline that ends a sysfs
// attribute file.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    return text;
}

// "HID_ID=0003:0000258A:00001007": bus, vendor and product in hexadecimal.
std::optional<HidAttributes> ParseHidId(std::string_view uevent) {
    constexpr std::string_view Key = "HID_ID=";
    // The last line may lack a newline, which is why end is clamped to the size. The first HID_ID
    // line decides the result. The bus field before the first colon is not checked, and the
    // version is filled in later.
    while (!uevent.empty()) {
        const std::size_t end = std::min(uevent.find('\n'), uevent.size());
        std::string_view line = uevent.substr(0, end);
        uevent.remove_prefix(std::min(end + 1, uevent.size()));
        if (!line.starts_with(Key)) continue;
        line.remove_prefix(Key.size());
        const std::size_t first = line.find(':');
        if (first == line.npos) return std::nullopt;
        const std::size_t second = line.find(':', first + 1);
        if (second == line.npos) return std::nullopt;
        const auto vendor = ParseHex16(line.substr(first + 1, second - first - 1));
        const auto product = ParseHex16(line.substr(second + 1));
        if (!vendor || !product) return std::nullopt;
        return HidAttributes{*vendor, *product, 0};
    }
    return std::nullopt;
}

// The canonical path resolves the sysfs symlink, so parent_path walks the real device tree. The
// first of up to three parents that has a bcdDevice file wins, even if its text does not parse,
// which gives 0.
std::uint16_t ReadVersionNumber(const std::filesystem::path& hidDevice) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::canonical(hidDevice, error);
    if (error) return 0;
    for (int level = 0; level < VersionSearchLevels && folder.has_relative_path(); ++level) {
        folder = folder.parent_path();
        const auto bytes = ReadSmallFile(folder / "bcdDevice", MaxVersionSize);
        if (!bytes) continue;
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return ParseHex16(Trimmed(text)).value_or(0);
    }
    return 0;
}

// The number of "hidrawN"; nullopt for any other name.
std::optional<unsigned> NodeNumber(std::string_view name) {
    constexpr std::string_view Prefix = "hidraw";
    // A bare "hidraw" is refused. "hidraw12" gives 12, and "hidraw1a" gives nullopt because the
    // number must reach the end of the name.
    if (!name.starts_with(Prefix) || name.size() == Prefix.size()) return std::nullopt;
    unsigned number = 0;
    const auto [end, error] =
        std::from_chars(name.data() + Prefix.size(), name.data() + name.size(), number);
    if (error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
    return number;
}

// The device file path is built from folders.dev plus the name, so a test tree controls it too.
std::optional<HidrawNode> ReadNode(const HidrawFolders& folders, const std::string& name) {
    const std::filesystem::path hidDevice = folders.sysClass / name / "device";
    const auto uevent = ReadSmallFile(hidDevice / "uevent", MaxUeventSize);
    if (!uevent) return std::nullopt;
    auto attributes =
        ParseHidId(std::string_view(reinterpret_cast<const char*>(uevent->data()), uevent->size()));
    if (!attributes) return std::nullopt;
    attributes->versionNumber = ReadVersionNumber(hidDevice);
    auto descriptor = ReadSmallFile(hidDevice / "report_descriptor", MaxReportDescriptorSize);
    if (!descriptor) return std::nullopt;
    return HidrawNode{name, folders.dev / name, *attributes, std::move(*descriptor)};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadSmallFile(const std::filesystem::path& path,
                                                       std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // It reads one byte more than the limit, so a file exactly at the limit is accepted. With a
    // limit of 4096, a 4097-byte file fills the buffer, gcount exceeds the limit, and the result
    // is nullopt. A short read sets only eof and fail, so bad() alone marks an error.
    std::vector<std::uint8_t> bytes(limit + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return std::nullopt;
    const auto size = static_cast<std::size_t>(in.gcount());
    if (size > limit) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::vector<HidrawNode> ListHidrawNodes(const HidrawFolders& folders) {
    std::vector<std::pair<unsigned, std::string>> names;
    std::error_code error;
    // A directory error silently ends the walk and keeps the names found so far; an unreadable
    // folder gives an empty list.
    for (std::filesystem::directory_iterator it(folders.sysClass, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (const auto number = NodeNumber(name)) names.emplace_back(*number, std::move(name));
    }
    // The pairs sort by number first, so hidraw2 comes before hidraw10.
    std::sort(names.begin(), names.end());
    std::vector<HidrawNode> nodes;
    for (const auto& [number, name] : names) {
        if (auto node = ReadNode(folders, name)) nodes.push_back(std::move(*node));
    }
    return nodes;
}

}  // namespace korvane
