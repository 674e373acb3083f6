#pragma once
// Little-endian integer and fixed-capacity UTF-16 fields for records that are byte images.
// Every type here has alignment 1 and no padding, so records built from them are exactly
// the bytes of the file and the device image.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

template <typename T, std::size_t N>
struct LittleEndian {
    std::uint8_t bytes[N];

    T get() const {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < N; ++i) v |= std::uint64_t{bytes[i]} << (8 * i);
        return static_cast<T>(v);
    }
    void set(T value) {
        auto v = static_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

using LeU16 = LittleEndian<std::uint16_t, 2>;
using LeI32 = LittleEndian<std::int32_t, 4>;
using LeU32 = LittleEndian<std::uint32_t, 4>;

// NUL-terminated UTF-16 text of `Units` code units; the last unit is always treated as the
// terminator, so at most Units - 1 characters are stored.
template <std::size_t Units>
struct Utf16Text {
    std::uint8_t bytes[2 * Units];

    static constexpr std::size_t capacity = Units - 1;

    char16_t unit(std::size_t i) const {
        return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    // The text up to the first NUL, never past unit Units - 1.
    std::u16string get() const {
        std::u16string text;
        for (std::size_t i = 0; i < capacity && unit(i) != 0; ++i) text.push_back(unit(i));
        return text;
    }
    // Clears all units, stores at most `capacity` units of `text`.
    void set(std::u16string_view text) {
        for (auto& b : bytes) b = 0;
        for (std::size_t i = 0; i < text.size() && i < capacity; ++i) {
            bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
        }
    }
    void forceTerminator() { bytes[2 * capacity] = bytes[2 * capacity + 1] = 0; }
};

// Conversions between UTF-8 (files, command line) and the UTF-16 of the records.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace korvane
