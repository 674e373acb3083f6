#pragma once
// What the pop-up window's key-combination, fire-key and macro-selection modes show for a
// record and how they write what the user set back into the working record. The window reads
// and sets its skin elements and edits; the rules live here, without Qt.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "configuration/macro_record.h"
#include "configuration/macro_table.h"
#include "popup/macro_store.h"
#include "ui/action_keys.h"

namespace korvane {

// Bounds of the digits-only edits outside the macro manager.
inline constexpr int SpeedMinimum = 2;
inline constexpr int SpeedMaximum = 255;
inline constexpr int TimesMaximum = 20;

// The key edit: the key's name, and its code as the edit's tag (0 = no key, empty edit).
struct KeyEditValue {
    std::string_view name;
    std::uint8_t code = 0;

    bool operator==(const KeyEditValue&) const = default;
};

// What the controls of a key-combination or fire-key mode show.
struct ModeDisplay {
    KeyEditValue key;
    int times = 0;
    int mouseButton = 0;  // 0 left, 1 right, 2 middle: the menu's tag and the caption of "btn"
    bool noneChecked = false;
    bool modifiersEnabled = true;
    std::array<bool, 4> modifiersChecked{};  // in the order of Modifiers

    bool operator==(const ModeDisplay&) const = default;
};

// What the user set in a key-combination or fire-key mode, as its controls hold it.
struct ModeInputs {
    std::uint8_t keyCode = 0;  // the key edit's tag
    std::u16string_view timesText;
    int mouseButton = 0;
    bool noneChecked = false;
    std::array<bool, 4> modifiersChecked{};
};

// The display of kinds 2, 3 and 9; other kinds show as an empty record.
ModeDisplay DisplayOfRecord(const MacroRecord& record);

// Writes the inputs into the working record by its kind (2, 3 or 9). False, with the
// record unchanged, for a key combination without key and modifier, a keyboard fire key
// without key, and any other kind.
bool CommitKeyMode(MacroWork& work, const ModeInputs& inputs);

// A click on a modifier's check box: its flag byte takes the checked state.
void ClickModifier(MacroRecord& record, int flagByte, bool checked);

// A click on "None": flag byte 0 takes the checked state; the returned display says how the
// four modifier check boxes look afterwards.
ModeDisplay ClickNone(const MacroRecord& record, bool checked);

// A key pressed in the key box while modifiers are held: those modifiers are set too, besides
// the ones clicked; "None" clears, and with it the modifiers it had kept. With none held nothing
// changes and the result is empty; otherwise it says how the check boxes look afterwards.
std::optional<ModeDisplay> PressWithModifiers(MacroRecord& record, const HeldModifiers& held);

// A click on "repeat1", "repeat2" or "repeat3" (style 0, 1, 2): that loop byte alone is set.
void ChooseRepeatStyle(MacroRecord& record, int style);

// The checked states of "repeat1" to "repeat3": the first loop byte set, or none.
std::array<bool, 3> RepeatStyles(const MacroRecord& record);

// Macro selection opening on the run's table (see MacroBook::refresh): the macro named as the
// working record is selected, else a fresh working record takes row 0. False when the table is
// empty.
bool OpenMacroSelection(MacroStore& store, MacroWork& work);

// OK in macro selection: the selected macro with the chosen repeat style goes back into its
// slot. False when no macro is selected.
bool CommitMacroSelection(MacroStore& store, MacroWork& work);

// The value of a digits-only edit; none when the text is empty or not a number.
std::optional<int> ParseNumber(std::u16string_view text);

// A digits-only edit after a change: text that is not a number counts as the lower bound; the
// bound that replaces the text when its value lies outside [minimum, maximum], else none.
std::optional<int> OutOfBounds(std::u16string_view text, int minimum, int maximum);

}  // namespace korvane
