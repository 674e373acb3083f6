/*
 * Walks a HID report descriptor one short item at a time. It tracks the global state (usage page,
 * report size, report count, report ID) with push and pop, the first usage before each main item,
 * and the collection depth. Each collection opened at depth 0 starts a new CollectionBits entry.
 * Input, Output and Feature items inside it add size times count bits to their direction under the
 * current report ID. At the end each direction turns its bit totals into byte lengths and its data
 * IDs into a sorted list without duplicates.
 */
#include "platform/hid/report_descriptor.h"

#include <algorithm>

namespace korvane {

namespace {

// These are the type and tag fields of a HID short item prefix: bits 2 and 3 hold the type and
// bits 4 to 7 hold the tag.
enum ItemType { Main = 0, Global = 1, Local = 2 };
enum MainTag { Input = 0x8, Output = 0x9, Collection = 0xA, Feature = 0xB, EndCollection = 0xC };
enum GlobalTag {
    UsagePage = 0x0,
    ReportSize = 0x7,
    ReportId = 0x8,
    ReportCount = 0x9,
    Push = 0xA,
    Pop = 0xB
};
enum LocalTag { Usage = 0x0 };

constexpr std::uint8_t LongItemPrefix = 0xFE;
constexpr std::size_t MaxStackDepth = 32;
constexpr std::uint8_t ConstantFlag = 0x01;
constexpr std::uint64_t MaxItemBits = std::uint64_t{1} << 32;

struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// The bits of each report of one direction within one collection.
struct DirectionBits {
    // A map, so the lengths come out in ascending report ID order.
    std::map<std::uint8_t, std::uint64_t> bits;  // by report ID
    std::vector<std::uint8_t> dataIds;

    void Add(const GlobalState& global, bool constant) {
        // Capped so that the sum over a whole descriptor cannot overflow.
        bits[global.reportId] += std::min<std::uint64_t>(
            std::uint64_t{global.reportSize} * global.reportCount, MaxItemBits);
        // Constant padding still adds to a report's length but does not make its ID a data ID. An
        // ID added several times is deduplicated in Result.
        if (!constant) dataIds.push_back(global.reportId);
    }

    ReportDirection Result() const {
        ReportDirection direction;
        for (const auto& [id, count] : bits) {
            // Bits are rounded up to whole bytes and one byte is added for the ID, even for ID 0.
            // For example, size 8 and count 7 is 56 bits, giving 7 + 1 = 8 bytes, and 57 bits
            // gives 8 + 1 = 9.
            const std::uint64_t bytes = (count + 7) / 8 + 1;
            direction.lengths[id] =
                static_cast<std::uint16_t>(std::min<std::uint64_t>(bytes, 0xFFFF));
        }
        direction.reportIds = dataIds;
        std::sort(direction.reportIds.begin(), direction.reportIds.end());
        direction.reportIds.erase(
            std::unique(direction.reportIds.begin(), direction.reportIds.end()),
            direction.reportIds.end());
        return direction;
    }
};

struct CollectionBits {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    DirectionBits input, output, feature;
};

}  // namespace

// This is the maximum over all report IDs, and 0 when the map is empty.
std::uint16_t ReportDirection::byteLength() const {
    std::uint16_t longest = 0;
    for (const auto& [id, length] : lengths) longest = std::max(longest, length);
    return longest;
}

std::optional<ReportDescriptorInfo> ParseReportDescriptor(std::span<const std::uint8_t> bytes) {
    bool numberedReports = false;
    GlobalState global;
    std::vector<GlobalState> stack;
    // The first local usage of the coming main item, with its usage page in the upper half.
    bool haveUsage = false;
    std::uint32_t firstUsage = 0;
    std::size_t depth = 0;
    std::vector<CollectionBits> collections;

    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint8_t prefix = bytes[at];
        if (prefix == LongItemPrefix) {
            // FE, data size, long item tag, data: skipped whole.
            if (at + 2 >= bytes.size()) return std::nullopt;
            const std::size_t size = bytes[at + 1];
            if (at + 3 + size > bytes.size()) return std::nullopt;
            at += 3 + size;
            continue;
        }
        // A size code of 3 means four data bytes. For example, prefix 0x75 has size 1, type 1
        // (Global) and tag 7 (ReportSize).
        const std::size_t size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        if (at + 1 + size > bytes.size()) return std::nullopt;
        std::uint32_t data = 0;
        // Data bytes are little-endian and are not sign-extended.
        for (std::size_t i = 0; i < size; ++i) data |= std::uint32_t{bytes[at + 1 + i]} << (8 * i);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        at += 1 + size;

        if (type == Global) {
            switch (tag) {
                case UsagePage:
                    global.usagePage = data;
                    break;
                case ReportSize:
                    global.reportSize = data;
                    break;
                case ReportCount:
                    global.reportCount = data;
                    break;
                case ReportId:
                    // The ID is cut to 8 bits. Any ReportId item, even one with ID 0, marks the
                    // whole descriptor as using numbered reports.
                    global.reportId = static_cast<std::uint8_t>(data);
                    numberedReports = true;
                    break;
                case Push:
                    // Push depth is limited to 32 saved states; Pop on an empty stack rejects the
                    // descriptor.
                    if (stack.size() >= MaxStackDepth) return std::nullopt;
                    stack.push_back(global);
                    break;
                case Pop:
                    if (stack.empty()) return std::nullopt;
                    global = stack.back();
                    stack.pop_back();
                    break;
                default:
                    break;
            }
            continue;
        }
        if (type == Local) {
            if (tag == Usage && !haveUsage) {
                // A four-byte usage carries its own usage page.
                firstUsage =
                    size == 4 ? data : ((global.usagePage & 0xFFFF) << 16) | (data & 0xFFFF);
                haveUsage = true;
            }
            continue;
        }
        if (type != Main) continue;

        if (tag == Collection) {
            if (depth == 0) {
                // Without a usage, the collection takes the current usage page with usage 0.
                const std::uint32_t usage =
                    haveUsage ? firstUsage : (global.usagePage & 0xFFFF) << 16;
                collections.push_back({static_cast<std::uint16_t>(usage >> 16),
                                       static_cast<std::uint16_t>(usage & 0xFFFF),
                                       {},
                                       {},
                                       {}});
            }
            // The depth is checked after the increment, so the 33rd nested collection fails. A
            // top-level entry is pushed before that check.
            if (++depth > MaxStackDepth) return std::nullopt;
        } else if (tag == EndCollection) {
            // An extra End Collection at depth 0 is ignored.
            if (depth > 0) --depth;
        } else if ((tag == Input || tag == Output || tag == Feature) && depth > 0) {
            CollectionBits& collection = collections.back();
            DirectionBits& direction = tag == Input    ? collection.input
                                       : tag == Output ? collection.output
                                                       : collection.feature;
            direction.Add(global, (data & ConstantFlag) != 0);
        }
        // Every main item clears the pending usage, including End Collection and ignored data
        // items, so a usage never carries over to the next main item.
        haveUsage = false;
    }

    ReportDescriptorInfo info;
    info.numberedReports = numberedReports;
    for (const CollectionBits& bits : collections) {
        info.collections.push_back({bits.usagePage, bits.usage, bits.input.Result(),
                                    bits.output.Result(), bits.feature.Result()});
    }
    return info;
}

}  // namespace korvane
