/*
 * Writes each frame on the receiver link as one trace line of uppercase hex bytes separated by
 * spaces. A sent command follows "> ", an accepted report follows "< ", and any other report
 * becomes a "# ignored" line with its ID and length.
 */
#include "device/frame_trace.h"

#include <ostream>

namespace korvane {

namespace {

void WriteBytes(std::ostream& out, std::span<const std::uint8_t> bytes) {
    constexpr char Digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) out << ' ';
        out << Digits[bytes[i] >> 4] << Digits[bytes[i] & 0x0F];
    }
}

}  // namespace

void StreamFrameTrace::Sent(const DeviceCommand& command) {
    out_ << "> ";
    WriteBytes(out_, command);
    out_ << std::endl;
}

void StreamFrameTrace::Received(std::uint8_t reportId, std::span<const std::uint8_t> data) {
    if (reportId == ReceiverReportId && data.size() == ReportSize) {
        out_ << "< ";
    } else {
        out_ << "# ignored: report ID " << int{reportId} << ", " << data.size() << " bytes:";
        // The space is left out for an empty report, so that line ends at the colon.
        if (!data.empty()) out_ << ' ';
    }
    WriteBytes(out_, data);
    out_ << std::endl;
}

}  // namespace korvane
