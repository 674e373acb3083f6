/*
 * Sends one command at a time as an output report, then runs the event loop until the device
 * echoes it, the devAck timer fires, the loop terminates or the open device changes. OnDeviceData
 * runs during those loop passes. It keeps each valid input report, passes it to the report handler
 * and clears ackPending_ when the report's first byte equals the last command's code. The timer's
 * handler disables it, so each restart gives one interval that ends either the echo wait or the
 * settle pause.
 */
#include "device/transport.h"

#include <algorithm>
#include <array>

namespace korvane {

Transport::Transport(EventLoop& loop, const OpenDevice& open, LinkActivity& activity)
    : loop_(loop), open_(open), activity_(activity), devAck_(loop.CreateTimer()) {
    devAck_->setInterval(EchoTimeoutMs);
    devAck_->setHandler([this] { devAck_->setEnabled(false); });
}

bool Transport::SendCommand(std::uint8_t code, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                            std::uint8_t p4, std::uint8_t p5) {
    return SendCommand(DeviceCommand{code, p1, p2, p3, p4, p5});
}

bool Transport::SendCommand(const DeviceCommand& command) {
    // A nested send would overwrite lastCommand and re-arm the timer of the waiting one.
    if (!open_.isOpen() || sending_) return false;
    const LinkActivity::Scope scope(activity_);
    sending_ = true;
    const bool acknowledged = WriteAndWait(command);
    sending_ = false;
    return acknowledged;
}

bool Transport::WriteAndWait(const DeviceCommand& command) {
    lastCommand_ = command;
    // The buffer starts zero-filled, so bytes past the command stay zero; byte 0 is the report ID
    // and the command starts at byte 1.
    std::array<std::uint8_t, OutputBufferSize> report{};
    report[0] = ReceiverReportId;
    std::copy(command.begin(), command.end(), report.begin() + 1);

    devAck_->restart(EchoTimeoutMs);
    ackPending_ = true;

    HidDevice& device = *open_.device;
    // The device's declared output length sets how many bytes are written, and a length longer
    // than the buffer is refused.
    const std::size_t length = device.caps().outputReportByteLength;
    if (length > report.size()) return false;
    if (trace_) trace_->Sent(command);
    std::size_t written = 0;
    if (!device.write(std::span(report).first(length), written) || written != length) {
        return false;
    }

    while (!loop_.terminating() && open_.is(device) && ackPending_ && devAck_->enabled()) {
        loop_.RunOnce();
    }
    if (ackPending_) return false;

    if (command[0] == CmdButtonEnd || command[0] == CmdButtonSingle) {
        // Gives the device time to store what it has just received.
        devAck_->restart(SettleWaitMs);
        while (!loop_.terminating() && devAck_->enabled()) loop_.RunOnce();
    }
    return true;
}

void Transport::OnDeviceData(const HidDevice& device, std::uint8_t reportId,
                             std::span<const std::uint8_t> data) {
    if (loop_.terminating() || !open_.is(device)) return;
    if (trace_) trace_->Received(reportId, data);
    if (reportId != ReceiverReportId || data.size() != ReportSize) return;
    std::copy(data.begin(), data.end(), lastReport_.begin());
    const DeviceReport report = lastReport_;
    if (reportHandler_) reportHandler_(report);
    // The handler sees every accepted report before the echo check, echoes included.
    if (report[0] == lastCommand_[0]) ackPending_ = false;
}

}  // namespace korvane
