#pragma once
// Painted texts: the texts of a skin's pictures that the program draws itself, in its own
// language, listed in a text file beside the description file (skin_config.ini:
// skin_config.texts) or beside a picture painted into elements. A skin or picture without that
// file paints its own texts and gets none drawn.
//
// One text a line, fields separated by single spaces, the key last:
//   X Y WIDTH HEIGHT PLACEMENT SIZE STYLE RRGGBB STATES KEY
// X Y WIDTH HEIGHT: the box in the pictures' pixels; PLACEMENT: left, centre or right (one
// line, centred vertically) or paragraph (word-wrapped from the top, left-aligned); SIZE: the
// font's pixel size; STYLE: "-" or any of b (bold), u (underline), c (capitals); RRGGBB: the
// colour in hexadecimal; STATES: the state pictures the text is drawn into, any of n (Normal),
// o (Over), d (Down), x (Disable); KEY: the English text, to the end of the line. Empty lines
// and lines starting with '#' are skipped, and so is every line that breaks these rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"
#include "skin/raster.h"
#include "skin/skin_button.h"
#include "skin/text_renderer.h"

namespace korvane {

// The texts a window's skins draw: the text for a key of a text file in the language the
// program speaks; empty for a key it does not know, which is then not drawn.
class SkinTexts {
public:
    virtual ~SkinTexts() = default;
    virtual std::u16string Text(std::string_view key) const = 0;
};

enum class TextPlacement : std::uint8_t { Left, Centre, Right, Paragraph };

namespace painted_states {
constexpr unsigned Normal = 1u << 0;
constexpr unsigned Over = 1u << 1;
constexpr unsigned Down = 1u << 2;
constexpr unsigned Disable = 1u << 3;
}  // namespace painted_states

struct PaintedText {
    TRect box;
    TextPlacement placement = TextPlacement::Left;
    std::int32_t pixelSize = 0;
    std::uint8_t style = 0;  // FontBold, FontUnderline
    bool capitals = false;
    TColor colour = 0;
    unsigned states = 0;
    std::string key;
    friend bool operator==(const PaintedText&, const PaintedText&) = default;
};

// Limits of a text file: lines beyond them are skipped.
inline constexpr std::size_t MaxPaintedTexts = 1000;
inline constexpr std::size_t MaxPaintedTextKey = 600;  // bytes of UTF-8
inline constexpr std::size_t MaxPaintedTextsFileSize = 1 << 20;
inline constexpr std::int32_t MinPaintedTextPixels = 6;
inline constexpr std::int32_t MaxPaintedTextPixels = 200;
inline constexpr std::int32_t MaxPaintedTextCoordinate = 16384;

std::vector<PaintedText> ParsePaintedTexts(std::string_view content);

// The texts of the file; none when it is missing, unreadable or too large.
std::vector<PaintedText> ReadPaintedTexts(const std::string& path);

// The text file of a description file or of a picture painted into elements: its extension
// replaced by ".texts" (skin_config.ini: skin_config.texts; VX14_Hint.jpg: VX14_Hint.texts).
// The texts of a picture are placed in its own pixels and drawn wherever it is painted.
std::string PaintedTextsFile(std::string_view file);

// How a text is drawn in its box: at its own size when it fits, else in a smaller font down to
// three quarters of it, else at that size cut with an ellipsis at its end (one line) or ending
// at the box's bottom (a paragraph). Words are never broken.
struct FittedText {
    TSkinFont font;
    unsigned flags = 0;
    bool fits = true;  // false: it needs the ellipsis or leaves the box
};
FittedText FitPaintedText(TextRenderer& renderer, std::u16string_view text,
                          const PaintedText& painted, std::string_view fontName);

// Draws the text into the picture of `scale` device pixels per logical pixel, fitted to its
// box (logical pixels).
void DrawPaintedText(TextRenderer& renderer, Raster& target, std::int32_t scale,
                     std::u16string_view text, const PaintedText& painted,
                     std::string_view fontName);

}  // namespace korvane
