/*
 * Reads the key codes of macro records: which modifier a code belongs to, the key of a key
 * combination, and the key or mouse button of a fire key, with key names taken from the key table.
 */
#include "ui/action_keys.h"

#include <algorithm>

#include "configuration/button_functions.h"

namespace korvane {

std::optional<std::size_t> ModifierOfCode(std::uint8_t code) {
    for (std::size_t i = 0; i < Modifiers.size(); ++i) {
        // The right-hand key's code follows the left-hand one's.
        if (code == Modifiers[i].code || code == Modifiers[i].code + 1) return i;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> KeyCombinationKey(const MacroRecord& record) {
    const int events = record.action.eventCount;
    int keyEvent = 0;
    if (!FlagSet(record, NoneFlagByte)) {
        const auto modifiers =
            std::count_if(Modifiers.begin(), Modifiers.end(),
                          [&](const Modifier& m) { return FlagSet(record, m.flagByte); });
        // With None set, the key is event 0. Otherwise the presses of the set modifiers come
        // first. When the events are exactly those presses and their releases, the index equals
        // the count and no key is found. Example: Ctrl and Shift set with 5 events gives index 2;
        // with 4 events there is no key.
        keyEvent = 2 * modifiers == events ? events : static_cast<int>(modifiers);
    }
    // Events past the count are left-overs of an earlier function, never this one's key.
    if (keyEvent >= events) return std::nullopt;
    const std::uint8_t code = record.action.eventCodes[keyEvent];
    if (!KeyFromCode(code)) return std::nullopt;
    return code;
}

std::optional<std::uint8_t> FireKeyCode(const MacroRecord& record) {
    const ButtonAction& action = record.action;
    if (action.singleCode != 0) return action.singleCode;
    if (action.eventCount > 0) return action.eventCodes[0];
    return std::nullopt;
}

int FireKeyMouseButton(const MacroRecord& record) {
    switch (FireKeyCode(record).value_or(0)) {
        case MouseRight:
            return 1;
        case MouseMiddle:
            return 2;
        default:
            return 0;
    }
}

std::string_view KeyNameOfCode(std::uint8_t code) {
    const auto key = KeyFromCode(code);
    if (!key) return {};
    return KeyFromVirtualKey(key->vk, key->extended).name;
}

}  // namespace korvane
