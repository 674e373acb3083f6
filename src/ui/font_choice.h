#pragma once
// The user-interface font: line 77 of the active list, or of the system list when only that
// one can be drawn, resolved to a family that is installed.

#include <span>
#include <string>
#include <string_view>

#include "ui/language_lists.h"

namespace korvane {

// Installed families that draw a font the lists name, best first, not counting the name
// itself: metric twins of Arial, CJK families for the Chinese fonts. Empty for other names.
std::span<const std::u16string_view> FontStandIns(std::u16string_view requested);

struct FontChoice {
    std::u16string_view requested;  // line 77 of the list the font was taken from
    std::u16string_view family;     // what to draw with; `requested` when nothing is installed
};

// Family names compare exactly, case included. When neither font is installed the active
// list's font is kept and the platform substitutes.
FontChoice ChooseFont(const LanguageChoice& lists,
                      std::span<const std::u16string> installedFamilies);

}  // namespace korvane
