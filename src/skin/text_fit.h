#pragma once
// Fitting a text to its box without rewording it or breaking a word: the font shrinks a step
// at a time down to a smallest size; what still does not fit ends in an ellipsis when drawn.

#include <cstdint>
#include <string_view>

#include "skin/text_renderer.h"

namespace korvane {

struct FittedFont {
    TSkinFont font;
    TextSize size;     // what the text takes with `font`
    bool fits = true;  // false: even the smallest size needs the ellipsis
};

// One line fits by its width (it may overhang the box a little at top and bottom); a wrapped
// block by its width and height.
FittedFont ShrinkToFit(TextRenderer& renderer, std::u16string_view text, const TRect& box,
                       std::string_view fontName, TSkinFont font, unsigned flags,
                       std::int32_t smallest);

}  // namespace korvane
