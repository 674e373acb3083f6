// The main window's frame: title bar, page and profile selection, commands, and the place of
// the pages.

#include "brand.h"
#include "frame_geometry.h"
#include "looks.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;
using geometry::HeaderHeight;
using geometry::MainWindow;
using geometry::PagePosition;
using geometry::SidebarWidth;

// This is the top of the first navigation item. Items step 38 pixels with a height of 34, so the
// fifth starts at 190 + 4·38 = 342 and ends at 375, above the divider at 382.
constexpr int NavTop = 190;
// This is the top of the first profile row. Rows step 28, so profile 5 starts at 414 + 4·28 = 526
// and ends at 549, above the note at 556.
constexpr int ProfileTop = 414;

// The battery's body holds the percentage the program writes into it, centred; its terminal
// lies outside the element so that the caption is centred on the body.
constexpr QRect BatteryBody{MainWindow.width() - 144, 18, 38, 20};
// The body spans x 756 to 793, since 900 − 144 = 756 and it is 38 wide. The terminal therefore
// starts at 794, and it starts 6 pixels down so its 8-pixel height is centred on the 20-pixel
// body.
constexpr QRect BatteryTerminal{BatteryBody.right() + 1, BatteryBody.top() + 6, 3, 8};
// The mark starts at 756 − 22 = 734 and ends at 751, leaving a 4-pixel gap before the body.
constexpr QRect BatteryLowMark{BatteryBody.left() - 22, 18, 18, 20};

void background(QPainter& p) {
    p.fillRect(QRect(0, 0, MainWindow.width(), HeaderHeight), Header);
    paint::hline(p, 0, MainWindow.width() - 1, HeaderHeight - 1, CardBorder);
    p.fillRect(QRect(0, HeaderHeight, SidebarWidth, MainWindow.height() - HeaderHeight), Sidebar);
    paint::vline(p, SidebarWidth - 1, HeaderHeight, MainWindow.height() - 1, CardBorder);
    brand::logo(p, QPoint(18, 14), 28);
    // The card is drawn 4 pixels beyond PagePosition on every side, so its border frames the area
    // where the page skins lie.
    paint::card(p, PagePosition.adjusted(-4, -4, 4, 4));
    paint::text(p, QRect(12, 574, 60, 16), QStringLiteral("Version"), font(11), TextMuted);
    // Only the terminal is painted here; the body itself is the Battery element, drawn by
    // batteryOutline.
    paint::box(p, BatteryTerminal, 1, TextSecondary);
}

// The same in every state: the program's caption takes its colour from the empty inside.
Look batteryOutline() {
    return look::still(
        [](QPainter& p, const QRect& r) { paint::box(p, r, 4, Header, TextSecondary); });
}

// Only in the Down picture: the program checks the element while the battery is low, and the
// resting, hover and disabled pictures leave the header empty there.
Look lowBatteryMark() {
    return [](QPainter& p, const QRect& r, State s) {
        if (s == State::Down) {
            // The badge is centred on the element, at (734 + 9, 18 + 10) = (743, 28), with radius
            // 7.
            paint::badge(p, QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2), 7,
                         QStringLiteral("!"), Danger, Qt::white);
        }
    };
}

Look divider() {
    return look::still([](QPainter& p, const QRect& r) {
        // The line is inset 4 pixels at each end and drawn on the middle row. For MacroEdit (10,
        // 382, 176, 8) that gives x 14 to 181 at y 386.
        paint::hline(p, r.left() + 4, r.right() - 4, r.top() + r.height() / 2, CardBorder);
    });
}

std::vector<Element> elements() {
    std::vector<Element> e;
    const int right = MainWindow.width();
    e.push_back({"BUTTON_MIN", QRect(right - 88, 12, 36, 32), look::titleButton(Glyph::Minimise)});
    e.push_back(
        {"BUTTON_EXIT", QRect(right - 48, 12, 36, 32), look::titleButton(Glyph::Close, true)});
    e.push_back({"Battery", BatteryBody, batteryOutline()});
    e.push_back({"Battery Low Level", BatteryLowMark, lowBatteryMark()});
    e.push_back({"WWW", QRect(right - 250, 18, 78, 20), look::link("Website", Glyph::Globe)});
    e.push_back({"WebImage", QRect(QPoint(170, 12), geometry::WebPicture), look::placeholder()});
    e.push_back({"HintImage", QRect(QPoint(380, 12), geometry::HintPicture), look::placeholder()});
    e.push_back({"MouseImage", QRect(QPoint(10, 66), geometry::MousePicture), look::placeholder()});

    // Each pair holds an element name and its shown label. The names are the ones the program
    // looks up, so "Mode Settings" and "Macro" keep those names while their labels read Lighting
    // and Macros. The glyphs array must stay in the same order.
    const std::pair<const char*, const char*> pages[] = {{"Buttons", "Buttons"},
                                                         {"Sensitivity", "Sensitivity"},
                                                         {"Macro", "Macros"},
                                                         {"Mode Settings", "Lighting"},
                                                         {"Help", "Help"}};
    const Glyph glyphs[] = {Glyph::Mouse, Glyph::Gauge, Glyph::Keyboard, Glyph::Palette,
                            Glyph::Help};
    for (int i = 0; i < 5; ++i) {
        e.push_back({pages[i].first, QRect(8, NavTop + 38 * i, 180, 34),
                     look::navItem(pages[i].second, glyphs[i])});
    }
    // MacroEdit is drawn only as a divider line between the page list and the profile section.
    e.push_back({"MacroEdit", QRect(10, 382, 176, 8), divider()});
    e.push_back(
        {"ProfileSelect", QRect(12, 394, 172, 16), look::still([](QPainter& p, const QRect& r) {
             paint::sectionTitle(p, r.topLeft(), QStringLiteral("Profiles"));
         })});
    // Each profile row has a numbered pill named ProfileN and, to its right, an element named
    // "Profile N name" with an empty Look.
    for (int i = 0; i < 5; ++i) {
        const int y = ProfileTop + 28 * i;
        const QString n = QString::number(i + 1);
        e.push_back({"Profile" + n.toStdString(), QRect(12, y, 30, 24), look::numberPill(n)});
        // The program writes the profile's name; the empty sidebar under it gives a light
        // caption colour.
        e.push_back({"Profile " + n.toStdString() + " name", QRect(44, y, 142, 24), Look{}});
    }
    e.push_back(
        {"ProfileSelectPage", QRect(12, 556, 174, 14),
         look::label(QStringLiteral("Changes reach the mouse on Apply"), font(11), TextMuted)});
    // The Look is empty because the program writes the version here, to the right of the "Version"
    // word painted in background.
    e.push_back({"Software Version", QRect(58, 574, 134, 16), Look{}});

    // The empty Look means nothing is drawn for this element, so the card painted in background
    // shows through.
    e.push_back({"Page position", PagePosition, Look{}});

    // The command row starts at x 206 and ends at 886, like PagePosition. Most gaps are 6 pixels,
    // for example Load at 206 + 72 + 6 = 284, and the gap before Apply is 8.
    const int y = 548;
    using look::Tone;
    e.push_back({"Create", QRect(206, y, 72, 32), look::button("New", Tone::Quiet, Glyph::Plus)});
    e.push_back(
        {"Load", QRect(284, y, 84, 32), look::button("Import", Tone::Quiet, Glyph::Import)});
    e.push_back(
        {"Save", QRect(374, y, 84, 32), look::button("Export", Tone::Quiet, Glyph::Export)});
    e.push_back({"Edit", QRect(464, y, 78, 32), look::button("Edit", Tone::Quiet, Glyph::Pencil)});
    e.push_back({"Reset", QRect(548, y, 96, 32), look::button("Reset", Tone::Quiet, Glyph::Reset)});
    e.push_back({"BUTTON_OK", QRect(650, y, 72, 32), look::button("OK", Tone::Primary)});
    e.push_back({"BUTTON_APPLY", QRect(730, y, 76, 32), look::button("Apply")});
    e.push_back({"BUTTON_CANCEL", QRect(812, y, 74, 32), look::button("Cancel")});
    return e;
}

}  // namespace

// Builds the main window skin with a window outline. As sample states, Apply is hovered, and
// Profile1, the Buttons item and the low-battery mark are checked.
SkinSpec frameSkin() {
    SkinSpec s;
    s.file = "skin_config.ini";
    s.size = MainWindow;
    s.window = true;
    s.background = background;
    s.elements = elements();
    s.review.hovered = {"BUTTON_APPLY"};
    s.review.checked = {"Profile1", "Buttons", "Battery Low Level"};
    // The Battery caption spans the whole body with no inset. It also carries checkedText "12%"
    // tied to Battery Low Level, which is among the checked elements.
    s.review.captions = {
        {.element = "Software Version", .text = "0.1.0", .pointSize = 8, .colour = Qt::white},
        {.element = "Battery",
         .text = "76%",
         .leftInset = 0,
         .rightInset = 0,
         .pointSize = 8,
         .bold = true,
         .centred = true,
         .checkedBy = "Battery Low Level",
         .checkedText = "12%"}};
    // Profile 4 has an empty name, for which the program writes "Profile 4".
    const QString names[] = {"Default1", "Shooter, low DPI", "Default3", "Profile 4", "Default5"};
    // Each name goes to the element with the same 1-based profile number.
    for (int i = 0; i < 5; ++i) {
        s.review.captions.push_back(
            {.element = "Profile " + std::to_string(i + 1) + " name", .text = names[i]});
    }
    return s;
}

}  // namespace skingen
