#pragma once
// Every skin of the program, one builder per window or page.

#include <vector>

#include "device.h"
#include "skin_spec.h"

namespace skingen {

SkinSpec frameSkin();
SkinSpec buttonPageSkin(Device device);
SkinSpec sensitivityPageSkin();
SkinSpec colourPageSkin();
SkinSpec helpPageSkin();
SkinSpec macroManagerPageSkin();
SkinSpec macroManagerPopupSkin();
SkinSpec keyCombinationSkin();
SkinSpec mouseFireKeySkin();
SkinSpec keyboardFireKeySkin();
SkinSpec selectMacroSkin();
SkinSpec profileEditorSkin();
std::vector<SkinSpec> dialogSkins();

std::vector<SkinSpec> allSkins();

}  // namespace skingen
