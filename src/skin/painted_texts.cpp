/*
 * Turns the text-file lines described in the header into PaintedText records and draws them.
 * ParsePaintedTexts splits the content into lines and hands each one to ParseLine. ParseLine pulls
 * the fields in order with NextField and checks each with a small parser; one failing field drops
 * the whole line. ReadPaintedTexts loads a file under a size cap and feeds it to the parser, and
 * PaintedTextsFile derives that file's name. FitPaintedText turns a record into renderer flags and
 * a shrunk font, which DrawPaintedText then draws with.
 */
#include "skin/painted_texts.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "files/read_file.h"
#include "skin/text_fit.h"

namespace korvane {

namespace {

// The next field of the line, up to a single space; the line keeps what follows it.
std::string_view NextField(std::string_view& line) {
    // With no space left, find gives npos, so the field takes the whole rest and the line becomes
    // empty; later fields then read as empty and fail. Two spaces in a row also give an empty
    // field, which each field parser rejects.
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return field;
}

// The whole field must be consumed: "12a" stops at 'a' and fails, as does a value outside int32
// (result_out_of_range). The bounds are inclusive, and a leading '-' parses but then fails any low
// of 0 or more.
bool Number(std::string_view field, std::int32_t low, std::int32_t high, std::int32_t& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && value >= low &&
           value <= high;
}

// Only exact lower-case names match, so "Left" or "center" drops the line.
bool Placement(std::string_view field, TextPlacement& placement) {
    constexpr std::pair<std::string_view, TextPlacement> names[] = {
        {"left", TextPlacement::Left},
        {"centre", TextPlacement::Centre},
        {"right", TextPlacement::Right},
        {"paragraph", TextPlacement::Paragraph}};
    for (const auto& [name, value] : names) {
        if (field == name) {
            placement = value;
            return true;
        }
    }
    return false;
}

// Flags are ORed into the text, so a repeated letter such as "bb" means the same as "b". A lone
// "-" means no style, but "-b" fails because '-' is not one of the letters.
bool Style(std::string_view field, PaintedText& text) {
    if (field == "-") return true;
    if (field.empty()) return false;
    for (char c : field) {
        if (c == 'b') {
            text.style |= FontBold;
        } else if (c == 'u') {
            text.style |= FontUnderline;
        } else if (c == 'c') {
            text.capitals = true;
        } else {
            return false;
        }
    }
    return true;
}

// The length check demands exactly six hex digits, upper or lower case. For example, "FF8000"
// gives rgb 0xFF8000, which is red 255, green 128 and blue 0.
bool Colour(std::string_view field, TColor& colour) {
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), rgb, 16);
    if (field.size() != 6 || error != std::errc() || end != field.data() + field.size()) {
        return false;
    }
    colour = RgbColour(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
    return true;
}

// Each letter's position in "nodx" is its bit, matching painted_states: n is 1, o is 2, d is 4 and
// x is 8, so "nd" gives 5. An unknown letter rejects the line.
bool States(std::string_view field, unsigned& states) {
    if (field.empty()) return false;
    for (char c : field) {
        const std::size_t index = std::string_view("nodx").find(c);
        if (index == std::string_view::npos) return false;
        states |= 1u << index;
    }
    return true;
}

// The || chain stops at the first field that fails, so the fields must come in the header's order.
// Width and height must be at least 1, so every box has area.
std::optional<PaintedText> ParseLine(std::string_view line) {
    PaintedText text;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    constexpr std::int32_t most = MaxPaintedTextCoordinate;
    if (!Number(NextField(line), 0, most, x) || !Number(NextField(line), 0, most, y) ||
        !Number(NextField(line), 1, most, width) || !Number(NextField(line), 1, most, height) ||
        !Placement(NextField(line), text.placement) ||
        !Number(NextField(line), MinPaintedTextPixels, MaxPaintedTextPixels, text.pixelSize) ||
        !Style(NextField(line), text) || !Colour(NextField(line), text.colour) ||
        !States(NextField(line), text.states)) {
        return std::nullopt;
    }
    // What is left after the nine fields is the key, spaces included. Right and bottom can reach
    // 16384 + 16384 = 32768, which still fits in int32.
    if (line.empty() || line.size() > MaxPaintedTextKey) return std::nullopt;
    text.box = {x, y, x + width, y + height};
    text.key = line;
    return text;
}

}  // namespace

// The limit counts accepted texts, not lines, so skipped and broken lines do not use it up.
std::vector<PaintedText> ParsePaintedTexts(std::string_view content) {
    std::vector<PaintedText> texts;
    while (!content.empty() && texts.size() < MaxPaintedTexts) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        // Files saved with CRLF endings parse the same as LF ones.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (auto text = ParseLine(line)) texts.push_back(std::move(*text));
    }
    return texts;
}

std::vector<PaintedText> ReadPaintedTexts(const std::string& path) {
    const auto bytes = ReadWholeFile(path, MaxPaintedTextsFileSize);
    // A file larger than MaxPaintedTextsFileSize gives no texts at all, not just its first part.
    if (!bytes || bytes->size() > MaxPaintedTextsFileSize) return {};
    return ParsePaintedTexts(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// A dot counts as an extension only when it comes after the last slash or backslash. So
// "skins.v2/config" becomes "skins.v2/config.texts" and keeps its dotted folder name.
std::string PaintedTextsFile(std::string_view file) {
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.find_last_of("/\\");
    const bool extension =
        dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
    return std::string(file.substr(0, extension ? dot : file.size())) + ".texts";
}

// Paragraphs wrap at words, while other placements take one line, centred vertically and ended
// with an ellipsis. The smallest size is three quarters of the text's own, but never below
// MinPaintedTextPixels. For example, size 20 gives 15, and size 7 gives 5, raised to 6.
FittedText FitPaintedText(TextRenderer& renderer, std::u16string_view text,
                          const PaintedText& painted, std::string_view fontName) {
    using namespace text_flags;
    FittedText fitted;
    fitted.font = {painted.pixelSize, painted.style, painted.colour};
    fitted.flags = PixelSize | NoPrefix | (painted.capitals ? Capitals : 0u);
    const bool paragraph = painted.placement == TextPlacement::Paragraph;
    if (painted.placement == TextPlacement::Centre) fitted.flags |= Center;
    if (painted.placement == TextPlacement::Right) fitted.flags |= Right;
    fitted.flags |= paragraph ? WordBreak : SingleLine | VCenter | EndEllipsis;
    const std::int32_t smallest = std::max(MinPaintedTextPixels, painted.pixelSize * 3 / 4);
    const FittedFont shrunk =
        ShrinkToFit(renderer, text, painted.box, fontName, fitted.font, fitted.flags, smallest);
    fitted.font = shrunk.font;
    fitted.fits = shrunk.fits;
    return fitted;
}

// The fit is worked out again on each draw, so a change of text or language gets its own size.
void DrawPaintedText(TextRenderer& renderer, Raster& target, std::int32_t scale,
                     std::u16string_view text, const PaintedText& painted,
                     std::string_view fontName) {
    const FittedText fitted = FitPaintedText(renderer, text, painted, fontName);
    renderer.Draw(target, scale, text, painted.box, fontName, fitted.font, fitted.flags);
}

}  // namespace korvane
