// The DPI level colours page: level tabs with their colours, the 33 standard colours, the
// custom colour panel and the nine stored colours.

#include "frame_geometry.h"
#include "looks.h"
#include "page_chrome.h"
#include "paint.h"
#include "palette.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;

// This is the left edge of the six level columns. Column i starts LevelStep pixels further right,
// so level 6 starts at 212 + 5·75 = 587 and, being 69 wide, ends at 655, inside the 680-wide page.
constexpr int LevelsLeft = 212;
constexpr int LevelStep = 75;
// This is the top-left corner of the standard colour grid. Cells are Cell in size and CellStep
// apart, which leaves a 4-pixel gap between neighbours in both directions.
constexpr QPoint Grid{20, 218};
constexpr QSize Cell{34, 32};
constexpr QSize CellStep{38, 36};
// The custom colour radio, picker, stored swatches and add button are all placed relative to this
// value.
constexpr int CustomLeft = 316;

// Paints the fixed parts of the page: the heading, the section titles, the rule at y 184 above the
// two colour choices, and the channel letters.
void background(QPainter& p) {
    pageHeading(p, QStringLiteral("Lighting"),
                QStringLiteral("The colour the mouse shows for each DPI level."));
    paint::sectionTitle(p, QPoint(LevelsLeft, 66), QStringLiteral("DPI level"));
    paint::hline(p, 20, 660, 184, CardBorder);
    paint::sectionTitle(p, QPoint(CustomLeft, 374), QStringLiteral("My colours"));
    const QFont f = font(12, QFont::Bold);
    const char* channels[] = {"R", "G", "B"};
    // The R, G and B letters use the same rows as the value fields built in elements(): they start
    // at y 288 and step 26, so each letter sits left of its field.
    for (int i = 0; i < 3; ++i) {
        paint::text(p, QRect(548, 288 + 26 * i, 14, 22), channels[i], f, TextSecondary);
    }
}

Look channelLabel() {
    return look::label(QStringLiteral("RGB value"), font(11), TextMuted);
}

std::vector<Element> elements() {
    std::vector<Element> e;
    e.push_back({"MouseImage", QRect(QPoint(20, 64), geometry::MousePicture), look::placeholder()});
    // Each level gets a tab named ModeN above a swatch named DPIColorN in the same column, with N
    // counting from 1.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        const int x = LevelsLeft + LevelStep * i;
        e.push_back({"Mode" + n, QRect(x, 86, 69, 28),
                     look::segment(QStringLiteral("Level ") + QString::fromStdString(n))});
        e.push_back({"DPIColor" + n, QRect(x, 118, 69, 24), look::swatch()});
    }
    e.push_back(
        {"HintImage", QRect(QPoint(LevelsLeft, 148), geometry::HintPicture), look::placeholder()});

    e.push_back({"Standard Color", QRect(18, 190, 220, 24),
                 look::radio(QStringLiteral("Standard colours"))});
    // The palette is laid out seven per row, and each cell is named by its row and column. For
    // example, index 11 gives row 1, column 4, the name "[1][4]" and the position Grid + (152, 36)
    // = (172, 254).
    for (std::size_t k = 0; k < ColourPalette.size(); ++k) {
        const int row = static_cast<int>(k) / 7;
        const int column = static_cast<int>(k) % 7;
        const QPoint at = Grid + QPoint(CellStep.width() * column, CellStep.height() * row);
        e.push_back({QStringLiteral("[%1][%2]").arg(row).arg(column).toStdString(), QRect(at, Cell),
                     look::paletteCell(colourOfBgr(ColourPalette[k]))});
    }
    e.push_back({"WebImage", QRect(QPoint(20, 424), geometry::WebPicture), look::placeholder()});

    e.push_back({"Custom Color", QRect(CustomLeft - 2, 190, 220, 24),
                 look::radio(QStringLiteral("Custom colour"))});
    e.push_back({"color_select", QRect(CustomLeft + 4, 222, 182, 132), look::field()});
    e.push_back({"color_select_bar", QRect(518, 222, 16, 132), look::field()});
    e.push_back({"current color", QRect(546, 218, 116, 46), look::swatch()});
    e.push_back({"rgb_edit", QRect(548, 268, 112, 16), channelLabel()});
    // The edit names are in R, G, B order so that each lines up with the letter painted for it in
    // background().
    const char* channels[] = {"red_edit", "green_edit", "blue_edit"};
    for (int i = 0; i < 3; ++i) {
        e.push_back({channels[i], QRect(566, 288 + 26 * i, 94, 22), look::valueField()});
    }
    // These are the nine stored-colour swatches, UserDef1 to UserDef9, spaced 38 pixels apart from
    // CustomLeft. The last starts at 316 + 8·38 = 620 and ends at 653.
    for (int j = 0; j < 9; ++j) {
        e.push_back({"UserDef" + std::to_string(j + 1), QRect(CustomLeft + 38 * j, 392, 34, 30),
                     look::swatch()});
    }
    e.push_back(
        {"AppendToUser", QRect(CustomLeft, 432, 172, 28),
         look::button(QStringLiteral("Add to my colours"), look::Tone::Secondary, Glyph::Plus)});
    return e;
}

}  // namespace

// Builds the page skin with the page size and no window outline. It also sets which elements are
// shown checked or hovered, the swatch colours, and the caption texts.
SkinSpec colourPageSkin() {
    SkinSpec s;
    s.file = "skin_color_control.ini";
    s.size = geometry::Page;
    s.window = false;
    s.background = background;
    s.elements = elements();
    Review& r = s.review;
    // "[1][4]" is the grid cell for palette index 11. It is checked together with level 1's tab
    // and swatch and the standard-colours radio.
    r.checked = {"Mode1", "DPIColor1", "Standard Color", "[1][4]"};
    r.hovered = {"[2][3]", "AppendToUser"};
    // These values go through colourOfBgr, the same conversion used for the ColourPalette entries.
    const std::uint32_t levels[] = {0x00FF00, 0xFF0000, 0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    for (int i = 0; i < 6; ++i) {
        r.swatches.push_back({"DPIColor" + std::to_string(i + 1), colourOfBgr(levels[i])});
    }
    // The current-colour swatch repeats level 1's colour, which matches the checked Mode1 and
    // DPIColor1.
    r.swatches.push_back({"current color", colourOfBgr(levels[0])});
    const std::uint32_t stored[] = {0x3C14DC, 0xFF9A38, 0x80FFFF};
    // Only the first three stored slots get colours; the other six are black (0, 0, 0).
    for (int j = 0; j < 9; ++j) {
        r.swatches.push_back(
            {"UserDef" + std::to_string(j + 1), j < 3 ? colourOfBgr(stored[j]) : QColor(0, 0, 0)});
    }
    // The sample values 0, 255 and 0 agree with the current colour 0x00FF00, whose middle byte is
    // the only non-zero one. They are drawn white, at 8 points and centred.
    const std::pair<const char*, const char*> values[] = {
        {"red_edit", "0"}, {"green_edit", "255"}, {"blue_edit", "0"}};
    for (const auto& [name, value] : values) {
        r.captions.push_back(
            {.element = name, .text = value, .pointSize = 8, .colour = Qt::white, .centred = true});
    }
    return s;
}

}  // namespace skingen
