#pragma once
// TextRenderer: draws and measures captions in a raster. The layout flags follow the
// classic DrawText rules: a single line is centred vertically when asked and cut with an
// ellipsis; a word-wrapped block starts at the box's top; the box clips the text.

#include <cstdint>
#include <string>
#include <string_view>

#include "skin/geometry.h"
#include "skin/raster.h"
#include "skin/skin_button.h"

namespace korvane {

namespace text_flags {
constexpr unsigned Center = 1u << 0;  // horizontal centring
constexpr unsigned Right = 1u << 1;   // right alignment; left when neither is given
constexpr unsigned VCenter = 1u << 2;
constexpr unsigned SingleLine = 1u << 3;
constexpr unsigned NoPrefix = 1u << 4;  // '&' is drawn as it is
constexpr unsigned EndEllipsis = 1u
                                 << 5;  // a line too long ends in "..."; wraps never break a word
constexpr unsigned WordBreak = 1u << 6;
constexpr unsigned PixelSize = 1u << 8;  // the font's Size is in pixels, not points
constexpr unsigned Capitals = 1u << 9;   // upper-case letters spaced a pixel apart (headings)
}  // namespace text_flags

struct TextSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    // Width and height the text takes when laid out in the box with the flags.
    virtual TextSize Measure(std::u16string_view text, const TRect& box, std::string_view fontName,
                             const TSkinFont& font, unsigned flags) = 0;
    // Draws the glyphs only (no background), clipped to the box and the raster. The box and the
    // font are in logical pixels; the target has `scale` device pixels per logical pixel, and
    // the glyphs are drawn at its resolution.
    virtual void Draw(Raster& target, std::int32_t scale, std::u16string_view text,
                      const TRect& box, std::string_view fontName, const TSkinFont& font,
                      unsigned flags) = 0;
};

}  // namespace korvane
