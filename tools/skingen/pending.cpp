// Temporary stand-ins for skins not drawn yet.
#include "skin_contract.h"
#include "skins.h"
#include "frame_geometry.h"
#include "looks.h"
#include "theme.h"

namespace skingen {
namespace {
// Builds a placeholder skin for `file` whose only elements are the names the contract lists as
// required for that file, so each required name exists before the skin is drawn.
SkinSpec standIn(std::string_view file, QSize size, bool window) {
    SkinSpec s;
    s.file = std::string(file);
    // Drops the five-character prefix and the four-character extension, so "skin_shortcut.ini"
    // gives the stem "shortcut"; this assumes a name of the form skin_<stem>.ini.
    s.stem = s.file.substr(5, s.file.size() - 9);
    s.size = size;
    s.window = window;
    // Each placeholder is a 100x2 strip at x 10 with an empty Look, so nothing is drawn; the
    // strips start at y 10 and are stacked 3 pixels apart so that no two overlap.
    int y = 10;
    for (const auto& f : contract::skinFiles()) {
        if (f.file != file) continue;
        for (const auto& names : f.required) {
            for (auto n : names) {
                s.elements.push_back({std::string(n), QRect(10, y, 100, 2), Look{}});
                y += 3;
            }
        }
    }
    return s;
}
}
SkinSpec macroManagerPageSkin() { return standIn("skin_macro_manager.ini", geometry::kPage, false); }
SkinSpec macroManagerPopupSkin() { return standIn("skin_macro_manager_pop.ini", QSize(700, 500), true); }
SkinSpec keyCombinationSkin() { return standIn("skin_shortcut.ini", QSize(400, 300), true); }
SkinSpec mouseFireKeySkin() { return standIn("skin_fire_click.ini", QSize(400, 300), true); }
SkinSpec keyboardFireKeySkin() { return standIn("skin_fire_button.ini", QSize(400, 300), true); }
SkinSpec selectMacroSkin() { return standIn("skin_select_macro.ini", QSize(400, 300), true); }
SkinSpec profileEditorSkin() { return standIn("skin_profile.ini", QSize(400, 300), true); }
std::vector<SkinSpec> dialogSkins() {
    // The four warning dialogs share one 400x200 placeholder size.
    return {standIn("skin_reset_warn.ini", QSize(400, 200), true), standIn("skin_click_warn.ini", QSize(400, 200), true),
            standIn("skin_macro_set_warn.ini", QSize(400, 200), true), standIn("skin_delete_macro_warn.ini", QSize(400, 200), true)};
}
}
