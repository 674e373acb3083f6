#pragma once
// Texts of this program that the four language lists do not have, in the same four languages.

#include <string_view>

#include "ui/language_lists.h"

namespace korvane {

enum class ExtraText : int {
    NoMacrosYet,                  // macro selection opened with an empty macro table
    WaylandShortcutsNotCaptured,  // a key edit on Wayland, where the compositor keeps them
};

std::u16string_view ExtraLocalText(Language list, ExtraText text);

}  // namespace korvane
