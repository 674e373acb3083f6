#pragma once
// Instance request bytes built by hand, for the tests of the request format and its commands.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvane::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes LittleEndian(std::uint64_t value, std::size_t length) {
    Bytes bytes;
    for (std::size_t i = 0; i < length; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

inline Bytes Field(std::uint8_t tag, const Bytes& value) {
    Bytes field{tag};
    const Bytes length = LittleEndian(value.size(), 2);
    field.insert(field.end(), length.begin(), length.end());
    field.insert(field.end(), value.begin(), value.end());
    return field;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes TextBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A frame of `kind` around `fields`, with the length the fields have unless one is given.
inline Bytes Frame(std::uint16_t kind, const Bytes& fields, std::size_t fieldsLength = SIZE_MAX) {
    if (fieldsLength == SIZE_MAX) fieldsLength = fields.size();
    return Concat(
        {{'K', 'V', 'N', 'I', 1}, LittleEndian(kind, 2), LittleEndian(fieldsLength, 2), fields});
}

}  // namespace korvane::test
