#pragma once
// The command trace: every frame on the receiver link, one line each, in order.
//   > 53 00 FF 5A B5 00      a command sent (six bytes)
//   < 53 00 00 00 00         a report received (five bytes)
//   # ...                    a comment, e.g. a report of another ID or size

#include <cstdint>
#include <iosfwd>
#include <span>

#include "device/device_command.h"

namespace korvane {

class FrameTrace {
public:
    virtual ~FrameTrace() = default;
    virtual void Sent(const DeviceCommand& command) = 0;
    // Every report of the open device, accepted or not.
    virtual void Received(std::uint8_t reportId, std::span<const std::uint8_t> data) = 0;
};

// Writes the trace lines to a stream and flushes each line.
class StreamFrameTrace : public FrameTrace {
public:
    explicit StreamFrameTrace(std::ostream& out) : out_(out) {}
    void Sent(const DeviceCommand& command) override;
    void Received(std::uint8_t reportId, std::span<const std::uint8_t> data) override;

private:
    std::ostream& out_;
};

}  // namespace korvane
