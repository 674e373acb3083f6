#pragma once
// The field layer of the instance request frames, shared by the request and command codecs:
// each field is { u8 tag, u16 length, bytes }, integers little-endian. No Qt, no operating
// system.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace korvane::instance_fields {

enum Tag : std::uint8_t {
    // Every request.
    TagMessage = 1,
    TagWParam = 2,
    TagLParam = 3,
    // The show request.
    TagActivationToken = 4,
    // A command request of korvanectl.
    TagVerb = 5,
    TagProfile = 6,
    TagProfileImage = 7,
    TagSettingsFolder = 8,
    // The reply to a command.
    TagOutcome = 9,
    TagOutput = 10,
    TagError = 11,
};

inline std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
    return value;
}

inline void AppendLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value,
                               std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void AppendField(std::vector<std::uint8_t>& out, Tag tag,
                        std::span<const std::uint8_t> value) {
    out.push_back(tag);
    AppendLittleEndian(out, value.size(), 2);
    out.insert(out.end(), value.begin(), value.end());
}

inline void AppendNumberField(std::vector<std::uint8_t>& out, Tag tag, std::uint64_t value,
                              std::size_t length) {
    std::vector<std::uint8_t> bytes;
    AppendLittleEndian(bytes, value, length);
    AppendField(out, tag, bytes);
}

inline void AppendTextField(std::vector<std::uint8_t>& out, Tag tag, std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    AppendField(out, tag, {bytes, text.size()});
}

}  // namespace korvane::instance_fields
