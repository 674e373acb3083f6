#pragma once
// MacroRecord: one macro, one button block of a profile, and the pop-up's working record.
// ButtonAction, its last 51 bytes, is the device image of a button's function.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "configuration/byte_image.h"

namespace korvane {

inline constexpr int MaxEvents = 40;

// Mouse-button event codes; key codes of the key table are all below these.
enum MouseButtonCode : std::uint8_t {
    MouseLeft = 0x87,
    MouseRight = 0x88,
    MouseMiddle = 0x89,
    MouseBack = 0x8A,
    MouseForward = 0x8B,
};

// Low four bits of ButtonAction::kind.
enum ActionKind : std::uint8_t {
    KindMouse = 0,
    KindKeyCombination = 2,
    KindKeyboardFireKey = 3,
    KindMultimedia = 4,
    KindEditing = 5,
    KindWindow = 6,
    KindMacro = 7,
    KindDpi = 8,
    KindMouseFireKey = 9,
};

struct ButtonAction {
    std::uint8_t kind;
    std::uint8_t functionCode;
    std::uint8_t singleCode;
    std::uint8_t buttonNumber;
    std::uint8_t eventCount;
    std::uint8_t checkByte;
    std::uint8_t pressFlags[5];
    std::uint8_t eventCodes[MaxEvents];

    std::uint8_t kindLow() const { return kind & 0x0F; }
    bool isPress(int event) const { return (pressFlags[event / 8] >> (event % 8)) & 1; }
    void setPress(int event, bool press);
};

// delayFlags bits.
inline constexpr std::uint8_t DelayOn = 0x01;
inline constexpr std::uint8_t DelayFixed = 0x02;
inline constexpr std::uint8_t DelayNewRecord = 0x04;

struct MacroRecord {
    Utf16Text<16> name;
    std::uint8_t repeatCount;
    std::uint8_t delayFlags;
    LeI32 fixedDelay;
    std::uint8_t loopTimes;
    std::uint8_t loopUntilPressed;
    std::uint8_t loopUntilReleased;
    ButtonAction action;
};

static_assert(sizeof(ButtonAction) == 51 && alignof(ButtonAction) == 1);
static_assert(sizeof(MacroRecord) == 92 && alignof(MacroRecord) == 1);
static_assert(offsetof(ButtonAction, pressFlags) == 6 && offsetof(ButtonAction, eventCodes) == 11);
static_assert(offsetof(MacroRecord, repeatCount) == 32 && offsetof(MacroRecord, fixedDelay) == 34);
static_assert(offsetof(MacroRecord, loopTimes) == 38 && offsetof(MacroRecord, action) == 41);
static_assert(std::is_trivially_copyable_v<MacroRecord> && std::is_standard_layout_v<MacroRecord>);

}  // namespace korvane
