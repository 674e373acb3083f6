/*
 * Translates between a working MacroRecord and the key-mode controls. DisplayOfRecord reads the
 * record by its action kind into a ModeDisplay, and CommitKeyMode writes the inputs back,
 * rebuilding the events through MacroWork. Modifier and None flags live in bytes of the record's
 * name. The file also covers the loop-style bytes, opening and storing the selected macro through
 * MacroStore, and the digit parsing and bounds check the edits use.
 */
#include "popup/popup_modes.h"

#include <algorithm>

#include "configuration/button_functions.h"
#include "ui/action_keys.h"

namespace korvane {

namespace {

constexpr std::size_t ModifierCount = Modifiers.size();

// No code, or a code KeyFromCode does not know, gives an empty key edit.
KeyEditValue KeyEditOf(std::optional<std::uint8_t> code) {
    if (!code || !KeyFromCode(*code)) return {};
    return {KeyNameOfCode(*code), *code};
}

// Modifier check boxes follow "None": disabled and clear while it is set, else their flags.
void ShowModifiers(const MacroRecord& record, bool none, ModeDisplay& display) {
    display.noneChecked = none;
    display.modifiersEnabled = !none;
    for (std::size_t i = 0; i < ModifierCount; ++i) {
        display.modifiersChecked[i] = !none && FlagSet(record, Modifiers[i].flagByte);
    }
}

// A fire key playing a single code shows 0 times.
int FireKeyTimes(const MacroRecord& record) {
    if (record.action.singleCode != 0) return 0;
    return record.repeatCount;
}

// t = 0 keeps the events and plays `singleCode`; otherwise t press and release pairs.
void CommitFireKey(MacroWork& work, std::uint8_t code, std::u16string_view timesText) {
    // Unparsable text counts as 0, and counts are capped at TimesMaximum before the byte store.
    // For example, "3" replaces the events with three press and release pairs, six events in all.
    const int times = std::min(ParseNumber(timesText).value_or(0), TimesMaximum);
    MacroRecord& record = work.working;
    record.repeatCount = static_cast<std::uint8_t>(times);
    if (times == 0) {
        record.action.singleCode = code;
        return;
    }
    record.action.singleCode = 0;
    work.clearEvents();
    for (int i = 0; i < times; ++i) {
        work.appendEvent(code, true);
        work.appendEvent(code, false);
    }
}

// Modifiers count only while None is clear, and only then are their flag bytes rewritten. With
// neither a key nor a modifier, nothing changes and the result is false. Otherwise M0 and M1 with
// key K give M0 down, M1 down, K down, K up, M1 up, M0 up.
bool CommitKeyCombination(MacroWork& work, const ModeInputs& inputs) {
    MacroRecord& record = work.working;
    std::array<bool, ModifierCount> contributing{};
    if (!inputs.noneChecked) contributing = inputs.modifiersChecked;
    const bool anyModifier = std::ranges::find(contributing, true) != contributing.end();
    if (inputs.keyCode == 0 && !anyModifier) return false;
    if (!inputs.noneChecked) {
        for (std::size_t i = 0; i < ModifierCount; ++i) {
            record.name.bytes[Modifiers[i].flagByte] = contributing[i] ? 1 : 0;
        }
    }
    work.clearEvents();
    for (std::size_t i = 0; i < ModifierCount; ++i) {
        if (contributing[i]) work.appendEvent(Modifiers[i].code, true);
    }
    if (inputs.keyCode != 0) {
        work.appendEvent(inputs.keyCode, true);
        work.appendEvent(inputs.keyCode, false);
    }
    // The test reads i before decrementing, so the countdown stops at 0 without unsigned
    // wrap-around.
    for (std::size_t i = ModifierCount; i-- > 0;) {
        if (contributing[i]) work.appendEvent(Modifiers[i].code, false);
    }
    return true;
}

// Any button other than 1 or 2 plays the left button.
std::uint8_t FireButtonCode(int button) {
    switch (button) {
        case 1:
            return MouseRight;
        case 2:
            return MouseMiddle;
        default:
            return MouseLeft;
    }
}

}  // namespace

// An empty text or any non-digit character gives none. The value saturates at 100000, so
// "99999999" gives 100000 and never overflows an int.
std::optional<int> ParseNumber(std::u16string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // Edits hold at most four digits; anything longer is simply large.
        value = std::min(value * 10 + (c - u'0'), 100000);
    }
    return value;
}

ModeDisplay DisplayOfRecord(const MacroRecord& record) {
    ModeDisplay display;
    switch (record.action.kindLow()) {
        case KindKeyCombination:
            display.key = KeyEditOf(KeyCombinationKey(record));
            ShowModifiers(record, FlagSet(record, NoneFlagByte), display);
            break;
        case KindKeyboardFireKey:
            display.key = KeyEditOf(FireKeyCode(record));
            display.times = FireKeyTimes(record);
            break;
        case KindMouseFireKey:
            display.mouseButton = FireKeyMouseButton(record);
            // Times show only for a record with events and no single code.
            display.times = record.action.singleCode == 0 && record.action.eventCount > 0
                                ? record.repeatCount
                                : 0;
            break;
        default:
            break;
    }
    return display;
}

bool CommitKeyMode(MacroWork& work, const ModeInputs& inputs) {
    switch (work.working.action.kindLow()) {
        case KindKeyCombination:
            return CommitKeyCombination(work, inputs);
        case KindKeyboardFireKey:
            if (inputs.keyCode == 0) return false;
            CommitFireKey(work, inputs.keyCode, inputs.timesText);
            return true;
        case KindMouseFireKey:
            CommitFireKey(work, FireButtonCode(inputs.mouseButton), inputs.timesText);
            return true;
        default:
            return false;
    }
}

void ClickModifier(MacroRecord& record, int flagByte, bool checked) {
    record.name.bytes[flagByte] = checked ? 1 : 0;
}

ModeDisplay ClickNone(const MacroRecord& record, bool checked) {
    ModeDisplay display;
    ShowModifiers(record, checked, display);
    return display;
}

// Without a held modifier, nothing changes. Otherwise None is cleared. If None was set, every flag
// takes the held state; if not, held modifiers are added and the others keep their flags.
std::optional<ModeDisplay> PressWithModifiers(MacroRecord& record, const HeldModifiers& held) {
    if (std::ranges::find(held, true) == held.end()) return std::nullopt;
    const bool none = FlagSet(record, NoneFlagByte);
    record.name.bytes[NoneFlagByte] = 0;
    for (std::size_t i = 0; i < ModifierCount; ++i) {
        std::uint8_t& flag = record.name.bytes[Modifiers[i].flagByte];
        if (none || held[i]) flag = held[i] ? 1 : 0;
    }
    ModeDisplay display;
    ShowModifiers(record, false, display);
    return display;
}

// Any style other than 0, 1 or 2 clears all three loop bytes.
void ChooseRepeatStyle(MacroRecord& record, int style) {
    record.loopTimes = style == 0 ? 1 : 0;
    record.loopUntilPressed = style == 1 ? 1 : 0;
    record.loopUntilReleased = style == 2 ? 1 : 0;
}

std::array<bool, 3> RepeatStyles(const MacroRecord& record) {
    // A record with several loop bytes set shows the first; with none, none.
    const bool times = record.loopTimes != 0;
    const bool untilPressed = !times && record.loopUntilPressed != 0;
    const bool untilReleased = !times && !untilPressed && record.loopUntilReleased != 0;
    return {times, untilPressed, untilReleased};
}

// Refresh's result is ignored. An empty table gives false. When no row has the working record's
// name, the record is reset and row 0 is selected.
bool OpenMacroSelection(MacroStore& store, MacroWork& work) {
    store.Refresh(&work);
    const MacroBook& book = store.book();
    if (book.count() == 0) return false;
    const int row = book.findByName(work.working.name.get());
    if (row < 0) {
        work.resetWorkingRecord();
        work.select(book, 0);
    } else {
        work.select(book, row);
    }
    return true;
}

// A selection outside the table, such as row 5 of five rows, stores nothing.
bool CommitMacroSelection(MacroStore& store, MacroWork& work) {
    const int row = work.selectedRow();
    if (row < 0 || row >= store.book().count()) return false;
    return store.Store(row, work.working, &work);
}

// Empty or non-numeric text counts as the minimum, so it is in range. For example, 150 with bounds
// 1 and 100 gives 100.
std::optional<int> OutOfBounds(std::u16string_view text, int minimum, int maximum) {
    const int value = ParseNumber(text).value_or(minimum);
    if (value >= minimum && value <= maximum) return std::nullopt;
    return std::clamp(value, minimum, maximum);
}

}  // namespace korvane
