#pragma once
// Button records built from a list of key events, for the tests of what a record shows.

#include <cstdint>
#include <initializer_list>

#include "configuration/macro_record.h"

namespace korvane::test {

struct Event {
    std::uint8_t code;
    bool press;
    bool operator==(const Event&) const = default;
};

inline MacroRecord Record(std::uint8_t kind, std::uint8_t singleCode,
                          std::initializer_list<Event> events, std::uint8_t repeatCount = 0) {
    MacroRecord record{};
    record.action.kind = kind;
    record.action.singleCode = singleCode;
    record.repeatCount = repeatCount;
    int i = 0;
    for (const auto& e : events) {
        record.action.eventCodes[i] = e.code;
        record.action.setPress(i++, e.press);
    }
    record.action.eventCount = static_cast<std::uint8_t>(i);
    return record;
}

// Flag bytes None, Ctrl, Shift, Alt, Win in the first five bytes of the name.
inline MacroRecord KeyCombination(std::initializer_list<std::uint8_t> flags,
                                  std::initializer_list<Event> events) {
    MacroRecord record = Record(KindKeyCombination, 0, events);
    int b = 0;
    for (auto f : flags) record.name.bytes[b++] = f;
    return record;
}

}  // namespace korvane::test
