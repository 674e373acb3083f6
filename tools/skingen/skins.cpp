/*
 * Collects every skin description into one list. The fixed builders come first, with the button
 * page built once per device, and the dialog skins are moved in after them, so they come last.
 */
#include "skins.h"

namespace skingen {

std::vector<SkinSpec> allSkins() {
    std::vector<SkinSpec> skins = {
        frameSkin(),           buttonPageSkin(Device::VX14), buttonPageSkin(Device::VX18),
        sensitivityPageSkin(), macroManagerPageSkin(),       colourPageSkin(),
        helpPageSkin(),        keyCombinationSkin(),         mouseFireKeySkin(),
        keyboardFireKeySkin(), macroManagerPopupSkin(),      selectMacroSkin(),
        profileEditorSkin(),
    };
    for (SkinSpec& dialog : dialogSkins()) {
        skins.push_back(std::move(dialog));
    }
    return skins;
}

}  // namespace skingen
