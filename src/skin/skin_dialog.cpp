/*
 * Maps an element's name to a dialog result by exact, case-sensitive match.
 */
#include "skin/skin_dialog.h"

namespace korvane {

std::optional<DialogResult> DialogResultForElement(std::string_view name) {
    if (name == "BUTTON_OK") return DialogResult::Ok;
    // BUTTON_EXIT counts as Cancel too; any other name gives none.
    if (name == "BUTTON_CANCEL" || name == "BUTTON_EXIT") return DialogResult::Cancel;
    return std::nullopt;
}

}  // namespace korvane
