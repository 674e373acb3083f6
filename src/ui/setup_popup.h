#pragma once
// The pop-up window as the main window sees it: the button page opens it to edit a copy of a
// button's record. The program wires the real window in.

#include <string_view>

#include "configuration/button_functions.h"
#include "configuration/macro_record.h"

namespace korvane {

// How a showing of the pop-up window ended.
enum class PopupResult {
    Ok,        // the record holds the edited copy
    Cancel,    // the record is unchanged
    NoMacros,  // macro selection with an empty macro table: nothing was shown
};

class SetupPopup {
public:
    virtual ~SetupPopup() = default;
    // Edits `record` in `mode` with the skin file of that mode.
    virtual PopupResult ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                                       MacroRecord& record) = 0;
};

}  // namespace korvane
