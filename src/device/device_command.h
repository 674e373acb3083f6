#pragma once
// The frames of the receiver link: six-byte commands out, five-byte reports in, both carried
// in reports with ID 5.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane {

inline constexpr std::uint8_t ReceiverReportId = 5;
inline constexpr std::size_t CommandSize = 6;
inline constexpr std::size_t ReportSize = 5;
// Report lengths as the HID capabilities give them: the data plus the report ID byte.
inline constexpr std::size_t ReceiverInputLength = ReportSize + 1;
inline constexpr std::size_t ReceiverOutputLength = CommandSize + 1;
// The output report buffer is prepared with this many zero bytes before the command goes in.
inline constexpr std::size_t OutputBufferSize = 128;

using DeviceCommand = std::array<std::uint8_t, CommandSize>;
using DeviceReport = std::array<std::uint8_t, ReportSize>;

// Command codes.
inline constexpr std::uint8_t CmdDpiLevel = 0xB2;
inline constexpr std::uint8_t CmdMode = 0x31;          // '1'
inline constexpr std::uint8_t CmdButtonChunk = 0x51;   // 'Q'
inline constexpr std::uint8_t CmdButtonEnd = 0x52;     // 'R'
inline constexpr std::uint8_t CmdButtonSingle = 0x53;  // 'S'

// Report codes sent by the receiver on its own.
inline constexpr std::uint8_t ReportFollowUp = 0x62;  // 'b'
inline constexpr std::uint8_t ReportBattery = 0x75;   // 'u'
inline constexpr std::uint8_t ReportDpiLevel = 0x76;  // 'v'

}  // namespace korvane
