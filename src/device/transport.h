#pragma once
// Sending one command and waiting for its echo while the message loop runs, and routing every
// input report of the open device.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "device/device_command.h"
#include "device/frame_trace.h"
#include "device/link_activity.h"
#include "device/open_device.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int EchoTimeoutMs = 3000;
inline constexpr int SettleWaitMs = 100;

class Transport {
public:
    using ReportHandler = std::function<void(const DeviceReport& report)>;

    Transport(EventLoop& loop, const OpenDevice& open, LinkActivity& activity);

    void setReportHandler(ReportHandler handler) { reportHandler_ = std::move(handler); }
    void setTrace(FrameTrace* trace) { trace_ = trace; }

    // True when the device echoed the command. False at once when no device is open or when
    // another send is still waiting.
    bool SendCommand(std::uint8_t code, std::uint8_t p1 = 0, std::uint8_t p2 = 0,
                     std::uint8_t p3 = 0, std::uint8_t p4 = 0, std::uint8_t p5 = 0);
    bool SendCommand(const DeviceCommand& command);

    // An input report from `device`; ignored unless it is the open device's report ID 5 with
    // exactly five data bytes.
    void OnDeviceData(const HidDevice& device, std::uint8_t reportId,
                      std::span<const std::uint8_t> data);

    bool sending() const { return sending_; }
    bool ackPending() const { return ackPending_; }
    const DeviceCommand& lastCommand() const { return lastCommand_; }
    const DeviceReport& lastReport() const { return lastReport_; }
    Timer& devAckTimer() { return *devAck_; }

private:
    bool WriteAndWait(const DeviceCommand& command);

    EventLoop& loop_;
    const OpenDevice& open_;
    LinkActivity& activity_;
    std::unique_ptr<Timer> devAck_;  // ends the wait for an echo, or the settle pause
    ReportHandler reportHandler_;
    FrameTrace* trace_ = nullptr;
    DeviceCommand lastCommand_{};
    DeviceReport lastReport_{};
    bool ackPending_ = false;
    bool sending_ = false;
};

}  // namespace korvane
