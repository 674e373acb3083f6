#pragma once
// How a button's record names its keys: the modifier flags and key of a key combination, the
// key or mouse button of a fire key. The pop-up window shows a record this way, and the
// button captions are built from the same reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "configuration/macro_record.h"

namespace korvane {

// In a key-combination record the first five bytes of `name` are flags: byte 0 "None", then
// one byte per modifier.
inline constexpr int NoneFlagByte = 0;

struct Modifier {
    int flagByte;
    std::string_view element;  // its check box in the pop-up's skin
    std::string_view label;    // its name in a caption
    std::uint8_t code;         // its event code
};

// In the order their presses are sent.
inline constexpr std::array<Modifier, 4> Modifiers{{
    {1, "Ctrl", "Ctrl", 0x7F},
    {2, "Shift", "Shift", 0x81},
    {3, "Alt", "Alt", 0x83},
    // Linux desktops call the Windows key Super.
    {4, "Win+", "Super", 0x85},
}};

// Which modifiers are held, in the order of Modifiers.
using HeldModifiers = std::array<bool, Modifiers.size()>;

// The index in Modifiers of a modifier's key code, left or right; none for other keys.
std::optional<std::size_t> ModifierOfCode(std::uint8_t code);

inline bool FlagSet(const MacroRecord& record, int flagByte) {
    return record.name.bytes[flagByte] != 0;
}

// The key code of a key combination: after the presses of its set modifiers, or none when
// "None" is clear and the events hold only the modifiers.
std::optional<std::uint8_t> KeyCombinationKey(const MacroRecord& record);

// The key or mouse button of a fire key: `singleCode` when set, else the first event.
std::optional<std::uint8_t> FireKeyCode(const MacroRecord& record);

// 0 left, 1 right, 2 middle: the mouse button of a mouse fire key.
int FireKeyMouseButton(const MacroRecord& record);

// The key table's name of a device key code; empty for codes of no key (mouse buttons).
std::string_view KeyNameOfCode(std::uint8_t code);

}  // namespace korvane
