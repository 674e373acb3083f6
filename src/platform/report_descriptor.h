#pragma once
// Reading a HID report descriptor for what the receiver signature needs: the top-level usage,
// the report lengths and the report IDs of each direction. No Qt, no operating system.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

struct ReportDirection {
    // Longest report in bytes with the report ID byte; 0 when there is no report.
    std::uint16_t byteLength = 0;
    // IDs of the reports that carry data (constant padding alone does not count), ascending.
    std::vector<std::uint8_t> reportIds;
};

struct ReportDescriptorInfo {
    std::uint16_t usagePage = 0;  // of the first top-level collection
    std::uint16_t usage = 0;
    bool numberedReports = false;  // reports start with their report ID byte
    ReportDirection input;
    ReportDirection output;
    ReportDirection feature;
};

// nullopt for a descriptor that is cut short, pops more than it pushed or nests too deep.
std::optional<ReportDescriptorInfo> ParseReportDescriptor(std::span<const std::uint8_t> bytes);

}  // namespace korvane
