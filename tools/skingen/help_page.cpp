// The help page: the device pictures, the versions, links to the online help and the web
// site, the card the program draws its battery chart on, and a short guide.

#include "frame_geometry.h"
#include "looks.h"
#include "page_chrome.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;

// Left edge of the guide column. The vertical rule is drawn 20 pixels to its left, at 302, and the
// version value fields stop 26 pixels to its left, at 296.
constexpr int GuideLeft = 322;
// The program draws the battery chart inside this card.
constexpr QRect BatteryChart(20, 380, 262, 84);

struct Step {
    const char* title;
    const char* text;
};

// Drawn in this order and numbered from 1. Each step takes 86 pixels: four steps starting at y 96
// put the last paragraph at 376 to 430, inside the rule that ends at 440.
constexpr Step Steps[] = {
    {"Choose a profile",
     "Pick one of the five profiles on the left. Each keeps its own buttons, DPI levels, "
     "colours and pointer settings."},
    {"Make your changes",
     "Give the buttons their functions, tune DPI and pointer speed, record macros and choose "
     "the colour of each DPI level."},
    {"Apply",
     "OK and Apply store the profile and send it to the mouse. Cancel closes the window and "
     "sends nothing."},
    {"Share profiles", "Export saves the profile you edit to a file; Import loads a file into it."},
};

// Paints the parts of the page that never change with state: the heading, the version labels, the
// empty chart card and the guide.
void background(QPainter& p) {
    pageHeading(p, QStringLiteral("Help"),
                QStringLiteral("Your mouse, its software and where to find more."));
    const QFont labelFont = font(13);
    paint::text(p, QRect(20, 276, 104, 20), QStringLiteral("Software version"), labelFont,
                TextSecondary);
    paint::text(p, QRect(20, 300, 104, 20), QStringLiteral("Firmware version"), labelFont,
                TextSecondary);
    // Draws the same rectangle as the "Battery chart" element, so the card and the area the
    // program draws into line up.
    paint::box(p, BatteryChart, ControlRadius, Card, CardBorder);
    paint::vline(p, GuideLeft - 20, 70, 440, CardBorder);
    paint::sectionTitle(p, QPoint(GuideLeft, 70), QStringLiteral("Getting started"));
    int y = 96;
    int number = 1;
    for (const Step& step : Steps) {
        // Each step has a badge of radius 11 centred on its title line, with the title and
        // paragraph 34 pixels to the right of the column edge.
        paint::badge(p, QPoint(GuideLeft + 12, y + 10), 11, QString::number(number++), AccentSoft,
                     Accent);
        paint::text(p, QRect(GuideLeft + 34, y, 300, 20), step.title, font(14, QFont::Bold), Text);
        paint::paragraph(p, QRect(GuideLeft + 34, y + 22, 304, 54), step.text, font(13),
                         TextSecondary);
        y += 86;
    }
}

// Order matters: writeSkinDescription numbers the BUTTONPOS keys in this table order.
std::vector<Element> elements() {
    std::vector<Element> e;
    // The picture elements take their sizes from the shared geometry, so the pictures the program
    // loads fit them; the placeholder look marks where they go.
    e.push_back({"MouseImage", QRect(QPoint(20, 70), geometry::MousePicture), look::placeholder()});
    e.push_back({"WebImage", QRect(QPoint(20, 194), geometry::WebPicture), look::placeholder()});
    e.push_back({"HintImage", QRect(QPoint(20, 234), geometry::HintPicture), look::placeholder()});
    // The values reach the guide's rule: a version with its git revision fits.
    e.push_back({"Software Version", QRect(124, 276, GuideLeft - 26 - 124, 20), Look{}});
    // Both value fields are 172 pixels wide, from x 124 up to 26 pixels before GuideLeft.
    e.push_back({"Firmware Version", QRect(124, 300, GuideLeft - 26 - 124, 20), Look{}});
    e.push_back({"Online", QRect(20, 332, 138, 34),
                 look::button(QStringLiteral("Online help"), look::Tone::Primary, Glyph::Help)});
    e.push_back({"WWW", QRect(166, 332, 114, 34),
                 look::button(QStringLiteral("Website"), look::Tone::Secondary, Glyph::Globe)});
    e.push_back({"Battery chart", BatteryChart, Look{}});
    return e;
}

}  // namespace

// The review entries refer to elements by their name strings, so renaming an element in elements()
// also needs the matching name changed here.
SkinSpec helpPageSkin() {
    SkinSpec s;
    s.file = "skin_help_control.ini";
    s.size = geometry::Page;
    s.window = false;
    s.background = background;
    s.elements = elements();
    s.review.hovered = {"WWW"};
    // Each pair gives a caption shown over the named value field, in bold 10 point accent text.
    for (const auto& [name, text] :
         {std::pair{"Software Version", "0.1.0"}, std::pair{"Firmware Version", "V1.07"}}) {
        s.review.captions.push_back(
            {.element = name, .text = text, .pointSize = 10, .bold = true, .colour = Accent});
    }
    return s;
}

}  // namespace skingen
