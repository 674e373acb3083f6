/*
 * Builds one button's commands from a copy of its stored ButtonAction, with the button number set,
 * the event count capped and the check byte recomputed. The bytes from buttonNumber on are sent as
 * they lie in memory, so the stream follows ButtonAction's layout; the static_assert pins the
 * header length to 8.
 */
#include "device/button_upload.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "configuration/checksum.h"
#include "device/device_key_table.h"

namespace korvane {

namespace {

// The event stream starts at buttonNumber, byte 3 of the ButtonAction.
constexpr std::size_t StreamStart = offsetof(ButtonAction, buttonNumber);
constexpr std::size_t StreamHeader = offsetof(ButtonAction, eventCodes) - StreamStart;
constexpr std::size_t ChunkSize = 4;
// A 'Q' command carries the offset in byte 1 and the chunk in bytes 2 to 5.
constexpr std::size_t ChunkFirstByte = 2;
static_assert(StreamHeader == 8);

}  // namespace

std::vector<DeviceCommand> ButtonCommands(const ButtonAction& stored, int button) {
    ButtonAction copy = stored;
    copy.buttonNumber = static_cast<std::uint8_t>(button);
    copy.eventCount = std::min<std::uint8_t>(copy.eventCount, MaxEvents);
    copy.checkByte = static_cast<std::uint8_t>(copy.eventCount ^ CheckConstant);

    // A single code takes precedence over any events.
    if (copy.singleCode != 0) {
        return {{CmdButtonSingle, copy.buttonNumber, 0xFF, 0xFF ^ CheckConstant,
                 WireCode(copy.singleCode), 0}};
    }
    if (copy.eventCount == 0) return {{CmdButtonSingle, copy.buttonNumber, 0, 0, 0, 0}};

    // Example: 5 events give 8 + 5 = 13 bytes, so chunks go at offsets 0, 4, 8 and 12. The last
    // chunk is padded with three zeros, and those zeros also pass through WireCode.
    const auto stream = BytesOf(copy).subspan(StreamStart, StreamHeader + copy.eventCount);
    std::vector<DeviceCommand> commands;
    for (std::size_t offset = 0; offset < stream.size(); offset += ChunkSize) {
        DeviceCommand chunk{CmdButtonChunk, static_cast<std::uint8_t>(offset), 0, 0, 0, 0};
        for (std::size_t i = 0; i < ChunkSize; ++i) {
            const std::uint8_t byte = offset + i < stream.size() ? stream[offset + i] : 0;
            // The header length is a multiple of the chunk size, so each chunk is either all
            // header bytes, sent raw, or all event codes, translated.
            chunk[ChunkFirstByte + i] = offset >= StreamHeader ? WireCode(byte) : byte;
        }
        commands.push_back(chunk);
    }
    commands.push_back({CmdButtonEnd, 0x80, 0, 0, 0, 0});
    return commands;
}

}  // namespace korvane
