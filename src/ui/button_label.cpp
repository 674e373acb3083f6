/*
 * Builds the text a button shows for its record. ButtonCaption picks a pop-up mode from the
 * record's kind, and ButtonActionLabel turns the record into the label that mode edits; other
 * kinds fall back to the list line of their function code.
 */
#include "ui/button_label.h"

#include "configuration/byte_image.h"
#include "configuration/printable_text.h"
#include "ui/action_keys.h"

namespace korvane {

namespace {

// Line 3 of the lists follows a mouse button's name: " Click".
constexpr int ClickLine = 3;

std::u16string KeyCombinationLabel(const MacroRecord& record) {
    std::u16string label;
    if (!FlagSet(record, NoneFlagByte)) {
        for (const auto& modifier : Modifiers) {
            if (!FlagSet(record, modifier.flagByte)) continue;
            // The '+' goes only between parts, so with None set the label is the key's name alone.
            if (!label.empty()) label += u'+';
            label += Utf8ToUtf16(modifier.label);
        }
    }
    if (const auto key = KeyCombinationKey(record)) {
        if (!label.empty()) label += u'+';
        label += Utf8ToUtf16(KeyNameOfCode(*key));
    }
    return label;
}

std::u16string MouseFireKeyLabel(const MacroRecord& record, Language list) {
    // The button index 0, 1 or 2 doubles as the list line of the button's name; an empty name gets
    // no click suffix.
    std::u16string label(LocalText(list, FireKeyMouseButton(record)));
    if (!label.empty()) label += LocalText(list, ClickLine);
    return label;
}

std::u16string KeyboardFireKeyLabel(const MacroRecord& record) {
    const auto key = FireKeyCode(record);
    return key ? Utf8ToUtf16(KeyNameOfCode(*key)) : std::u16string();
}

}  // namespace

std::u16string ButtonActionLabel(const MacroRecord& record, PopupMode mode, Language list) {
    switch (mode) {
        case PopupMode::KeyCombination:
            return KeyCombinationLabel(record);
        case PopupMode::MouseFireKey:
            return MouseFireKeyLabel(record, list);
        case PopupMode::KeyboardFireKey:
            return KeyboardFireKeyLabel(record);
        case PopupMode::MacroManager:
        case PopupMode::MacroSelection:
            // Both macro modes show the record's name in printable form.
            return PrintableName(record.name.get());
        case PopupMode::None:
            break;
    }
    return {};
}

std::u16string ButtonCaption(const MacroRecord& record, Language list) {
    switch (record.action.kindLow()) {
        case KindKeyCombination:
            return ButtonActionLabel(record, PopupMode::KeyCombination, list);
        case KindKeyboardFireKey:
            return ButtonActionLabel(record, PopupMode::KeyboardFireKey, list);
        case KindMacro:
            return ButtonActionLabel(record, PopupMode::MacroSelection, list);
        case KindMouseFireKey:
            return ButtonActionLabel(record, PopupMode::MouseFireKey, list);
        default:
            // For every other kind, the function code itself is the list line.
            return std::u16string(LocalText(list, record.action.functionCode));
    }
}

}  // namespace korvane
