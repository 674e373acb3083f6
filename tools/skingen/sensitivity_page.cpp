// The sensitivity page: six DPI levels, the report rate and the pointer settings.

#include "frame_geometry.h"
#include "looks.h"
#include "page_chrome.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;

// Row i of the DPI table starts at 104 + 42·i, so the sixth row starts at 314.
constexpr int RowTop = 104;
constexpr int RowStep = 42;
// Each row's track is moved down to row top + 10, so row 0's track is at y 114.
constexpr QRect DpiTrack{146, 0, 270, 20};  // top is set per row
constexpr int PointerLeft = 464;
constexpr QSize Spin{58, 26};
constexpr QSize PointerTrack{130, 20};
constexpr int DpiSteps = 6;
// Where the program writes its help line, right of the info sign drawn at x 20.
constexpr QRect NoteArea{44, 435, 620, 22};

// Thumb centres along a track, as the program lays out a slider with `positions` steps.
std::vector<int> tickCentres(int trackWidth, int positions) {
    // Spreads the thumb's left edge evenly over trackWidth − thumb, rounds it to the nearest pixel
    // and adds half the thumb; 11 positions give 10 equal steps of (track − thumb) / 10. positions
    // must be at least 2, or the step divides by zero.
    const int thumb = geometry::ThumbFlat.width();
    const float scale = static_cast<float>(trackWidth - thumb) / static_cast<float>(positions - 1);
    std::vector<int> ticks;
    for (int v = 0; v < positions; ++v) {
        ticks.push_back(static_cast<int>(static_cast<float>(v) * scale + 0.5f) + thumb / 2);
    }
    return ticks;
}

void background(QPainter& p) {
    pageHeading(
        p, QStringLiteral("Sensitivity"),
        QStringLiteral("DPI levels, report rate and the pointer settings of this profile."));
    paint::sectionTitle(p, QPoint(20, 68), QStringLiteral("DPI levels"));
    const QFont small = font(11);
    paint::text(p, QRect(20, 84, 40, 14), QStringLiteral("On"), small, TextMuted);
    paint::text(p, QRect(52, 84, 60, 14), QStringLiteral("In use"), small, TextMuted);
    // The level labels 800, 1600 … 4800 are centred, 40 pixels wide, on the same tick centres the
    // DPI sliders use.
    const std::vector<int> ticks = tickCentres(DpiTrack.width(), DpiSteps);
    for (int v = 0; v < DpiSteps; ++v) {
        const int x = DpiTrack.left() + ticks[static_cast<std::size_t>(v)];
        paint::text(p, QRect(x - 20, 84, 40, 14), QString::number(800 * (v + 1)), small,
                    TextSecondary, Qt::AlignCenter);
    }
    paint::text(p, QRect(DpiTrack.right() + 14, 84, 40, 14), QStringLiteral("DPI"),
                font(11, QFont::Bold), TextSecondary);
    // Separators go only between the six rows, one pixel above rows 2 to 6.
    for (int i = 1; i < 6; ++i) {
        paint::hline(p, 20, 440, RowTop + RowStep * i - 1, QColor(36, 41, 49));
    }
    // The vertical line at 448 splits the DPI column from the pointer column at 464.
    paint::vline(p, 448, 68, 420, CardBorder);

    paint::sectionTitle(p, QPoint(20, 370), QStringLiteral("Report rate"));
    paint::sectionTitle(p, QPoint(PointerLeft, 68), QStringLiteral("Pointer"));
    const QFont labelFont = font(13);
    const auto rowLabel = [&](int y, const QString& s) {
        paint::text(p, QRect(PointerLeft, y, 200, 18), s, labelFont, Text);
    };
    // Scale ends go under each pointer track, starting at the same x as the tracks (464 + 58 + 10
    // = 532), with the right one right-aligned to the track's end.
    const auto ends = [&](int y, const QString& left, const QString& right) {
        const int x = PointerLeft + Spin.width() + 10;
        paint::text(p, QRect(x, y, 60, 12), left, small, TextMuted);
        paint::text(p, QRect(x + PointerTrack.width() - 60, y, 60, 12), right, small, TextMuted,
                    Qt::AlignRight | Qt::AlignVCenter);
    };
    rowLabel(88, QStringLiteral("Pointer speed"));
    ends(136, QStringLiteral("Slow"), QStringLiteral("Fast"));
    rowLabel(186, QStringLiteral("Double-click speed"));
    ends(234, QStringLiteral("Slow"), QStringLiteral("Fast"));
    rowLabel(258, QStringLiteral("Wheel"));
    ends(306, QStringLiteral("1 line"), QStringLiteral("10 lines"));

    paint::hline(p, 20, 660, 428, CardBorder);
    // The program writes the help line beside the sign: where the pointer settings go.
    drawGlyph(p, Glyph::Info, QRectF(20, 438, 16, 16), TextSecondary);
}

std::vector<Element> elements() {
    std::vector<Element> e;
    const std::vector<int> dpiTicks = tickCentres(DpiTrack.width(), DpiSteps);
    // Each row holds a check box, a level segment and a DPI slider, named with the 1-based row
    // number: row 0 gives DPICheck1, Mode1 and DPI1.
    for (int i = 0; i < 6; ++i) {
        const int y = RowTop + RowStep * i;
        const std::string n = std::to_string(i + 1);
        e.push_back({"DPICheck" + n, QRect(18, y + 8, 24, 24), look::checkBox({})});
        e.push_back({"Mode" + n, QRect(52, y + 6, 80, 28),
                     look::segment(QStringLiteral("Level ") + QString::fromStdString(n))});
        e.push_back({"DPI" + n, DpiTrack.translated(0, y + 10),
                     look::slider(dpiTicks, geometry::ThumbFlat.width())});
    }
    const char* rates[] = {"125Hz", "250Hz", "500Hz", "1000Hz"};
    const char* rateText[] = {"125 Hz", "250 Hz", "500 Hz", "1000 Hz"};
    for (int i = 0; i < 4; ++i) {
        e.push_back({rates[i], QRect(20 + 100 * i, 390, 92, 30), look::segment(rateText[i])});
    }

    const int trackX = PointerLeft + Spin.width() + 10;
    // The slider sits 10 pixels right of its spin and 3 pixels lower, so the 20-high track is
    // centred on the 26-high spin.
    const auto pair = [&](const char* spinName, const char* sliderName, int y, int positions) {
        e.push_back({spinName, QRect(QPoint(PointerLeft, y), Spin), look::spin()});
        e.push_back({sliderName, QRect(QPoint(trackX, y + 3), PointerTrack),
                     look::slider(tickCentres(PointerTrack.width(), positions),
                                  geometry::ThumbFlat.width())});
    };
    // Pointer speed and double-click speed have 11 positions, matching the review ranges −5..5 and
    // 0..10; the wheel has 10, for 1..10.
    pair("Spin Pointer Speed", "Slider Pointer Speed", 108, 11);
    e.push_back({"Enhance pointer precision", QRect(PointerLeft, 152, 200, 24),
                 look::checkBox(QStringLiteral("Enhance pointer precision"))});
    pair("Spin Double Click Speed", "Slider Double Click Speed", 206, 11);
    pair("Spin scroll speed", "Scroll speed", 278, 10);
    e.push_back({"Radio scrollspeed_ON_OFF", QRect(PointerLeft, 324, 200, 24),
                 look::radio(QStringLiteral("Scroll by lines"))});
    e.push_back({"Radio one page", QRect(PointerLeft, 352, 200, 24),
                 look::radio(QStringLiteral("One screen per notch"))});
    // No look: the element only reserves the note area, which the review fills with a caption.
    e.push_back({"Pointer settings note", NoteArea, Look{}});
    return e;
}

}  // namespace

SkinSpec sensitivityPageSkin() {
    SkinSpec s;
    s.file = "skin_sensitivity.ini";
    s.size = geometry::Page;
    s.window = false;
    s.background = background;
    s.elements = elements();
    Review& r = s.review;
    // Review state: all six levels on, level 2 in use, 1000 Hz, and scrolling by lines chosen.
    r.checked = {"DPICheck1", "DPICheck2", "DPICheck3",
                 "DPICheck4", "DPICheck5", "DPICheck6",
                 "Mode2",     "1000Hz",    "Radio scrollspeed_ON_OFF"};
    r.hovered = {"Mode4", "Enhance pointer precision"};
    // DPI slider i sits at position i of 0..5, so the review shows each thumb on a different tick.
    for (int i = 0; i < 6; ++i) {
        r.sliders.push_back({"DPI" + std::to_string(i + 1), 0, 5, i, false, 0});
    }
    // The positions shown here, 0, 5 and 3, are the same values the spin captions below display.
    r.sliders.push_back({"Slider Pointer Speed", -5, 5, 0, false, 2});
    r.sliders.push_back({"Slider Double Click Speed", 0, 10, 5, true, 2});
    r.sliders.push_back({"Scroll speed", 1, 10, 3, false, 2});
    const std::pair<const char*, const char*> spins[] = {
        {"Spin Pointer Speed", "0"}, {"Spin Double Click Speed", "5"}, {"Spin scroll speed", "3"}};
    for (const auto& [name, value] : spins) {
        // Spin values are centred in the spin's box less 16 pixels on its right.
        r.captions.push_back(
            {.element = name, .text = value, .leftInset = 0, .rightInset = 16, .centred = true});
    }
    // No colour is set to invert here: the note is drawn left-aligned in the secondary text
    // colour.
    r.captions.push_back({.element = "Pointer settings note",
                          .text = "Apply also sets the desktop's pointer speed, acceleration and "
                                  "double-click time, for every mouse",
                          .leftInset = 0,
                          .colour = TextSecondary});
    return s;
}

}  // namespace skingen
