#pragma once
// The caption of a button: what it does, in the active language.

#include <string>

#include "configuration/button_functions.h"
#include "configuration/macro_record.h"
#include "ui/language_lists.h"

namespace korvane {

// The label of a record for the pop-up mode that edits it: the key combination
// ("Ctrl+Shift+A"), the mouse button of a mouse fire key ("LB Click"), the key of a keyboard
// fire key, or the macro's name. Empty for PopupMode::None.
std::u16string ButtonActionLabel(const MacroRecord& record, PopupMode mode, Language list);

// The caption a button shows: the label of the mode that matches the record's kind, or the
// list line that names its functionCode.
std::u16string ButtonCaption(const MacroRecord& record, Language list);

}  // namespace korvane
