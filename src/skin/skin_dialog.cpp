#include "skin/skin_dialog.h"

namespace korvane {

int DialogResultForElement(std::string_view name) {
    if (name == "BUTTON_OK") return DialogResultOk;
    if (name == "BUTTON_CANCEL" || name == "BUTTON_EXIT") return DialogResultCancel;
    return 0;
}

}  // namespace korvane
