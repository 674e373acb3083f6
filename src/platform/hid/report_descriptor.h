#pragma once
// Reading a HID report descriptor for what the receiver signature needs: each top-level
// collection with its usage, and the report lengths and report IDs of each direction within
// it. No Qt, no operating system.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

struct ReportDirection {
    // Bytes of each report (its data and the report ID byte) by report ID; reports without an
    // ID have ID 0.
    std::map<std::uint8_t, std::uint16_t> lengths;
    // IDs of the reports that carry data (constant padding alone does not count), ascending.
    std::vector<std::uint8_t> reportIds;

    // The longest report, 0 when there is none.
    std::uint16_t byteLength() const;
};

struct TopLevelCollection {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    ReportDirection input;
    ReportDirection output;
    ReportDirection feature;
};

struct ReportDescriptorInfo {
    bool numberedReports = false;  // reports start with their report ID byte
    // In the order of the descriptor; items outside any collection belong to none.
    std::vector<TopLevelCollection> collections;
};

// nullopt for a descriptor that is cut short, pops more than it pushed or nests too deep.
std::optional<ReportDescriptorInfo> ParseReportDescriptor(std::span<const std::uint8_t> bytes);

}  // namespace korvane
