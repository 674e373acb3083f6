// The button page: a top view of the mouse whose seven buttons are joined to their caption
// boxes ("Btn") and listed again as assignments ("BtnExt").

#include "frame_geometry.h"
#include "looks.h"
#include "mouse_art.h"
#include "page_chrome.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;

// Each caption box is 152 x 32, centred vertically on its button's calloutY.
constexpr QSize Callout{152, 32};
constexpr int LeftColumn = 16;
constexpr int RightColumn = 332;
// This is the first assignment row. Each further row sits ListStep pixels lower.
constexpr QRect List{504, 90, 160, 38};
constexpr int ListStep = 44;
constexpr int MouseTop = 104;

QPointF mouseOrigin(const MouseArt& art) {
    // The mouse art is centred on x = 250, with its top at MouseTop.
    return {250 - art.size.width() / 2, MouseTop};
}

QRect calloutRect(const MouseArt& art, std::size_t i) {
    const MouseButtonArt& b = art.buttons[i];
    const int x = b.leftSide ? LeftColumn : RightColumn;
    // calloutY is measured from the mouse's top, so a calloutY of 20 centres the box at y 124 and
    // spans 108 to 140.
    const int cy = static_cast<int>(mouseOrigin(art).y()) + b.calloutY;
    return {QPoint(x, cy - Callout.height() / 2), Callout};
}

void leaderLines(QPainter& p, const MouseArt& art) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(AccentDown, 1.3));
    p.setBrush(AccentDown);
    for (std::size_t i = 0; i < art.buttons.size(); ++i) {
        const QRect c = calloutRect(art, i);
        const QPointF marker = mouseOrigin(art) + art.buttons[i].marker;
        const bool left = art.buttons[i].leftSide;
        // The line starts just outside the side of the box that faces the mouse, runs 12 pixels
        // straight toward it, then goes to the marker. The half-pixel offsets put the antialiased
        // line on pixel centres.
        const QPointF start(left ? c.right() + 1.5 : c.left() - 0.5, c.center().y() + 0.5);
        const QPointF bend(start.x() + (left ? 12 : -12), start.y());
        const QPointF pts[] = {start, bend, marker};
        p.drawPolyline(pts, 3);
        // A small dot marks where the line leaves the box.
        p.drawEllipse(start, 2.0, 2.0);
    }
    p.restore();
}

SkinSpec buttonPage(Device device, std::string file) {
    const MouseArt& art = mouseArt(device);
    SkinSpec s;
    s.file = std::move(file);
    s.size = geometry::Page;
    s.window = false;
    // `art` is captured by reference, so the MouseArt from mouseArt must still exist whenever the
    // background is painted.
    s.background = [&art, device](QPainter& p) {
        pageHeading(p, QStringLiteral("Button assignment"),
                    QStringLiteral("Click a button's caption to choose what it does."));
        paint::sectionTitle(p, QPoint(List.left() + 4, 66), QStringLiteral("Assignments"));
        leaderLines(p, art);
        drawMouse(p, art, mouseOrigin(art));
        drawMarkers(p, art, mouseOrigin(art));
        paint::text(p, QRect(150, 420, 96, 16), modelName(device) + QStringLiteral(" ·"), font(11),
                    TextMuted, Qt::AlignVCenter | Qt::AlignRight);
        paint::text(p, QRect(250, 420, 100, 16), QStringLiteral("top view"), font(11), TextMuted);
        p.fillRect(QRect(20, 442, 640, 1), CardBorder);
        drawGlyph(p, Glyph::Info, QRectF(20, 449, 16, 16), TextSecondary);
        paint::text(p, QRect(44, 446, 620, 22),
                    QStringLiteral("One button always keeps the left click. To change it, first "
                                   "give the left click to another button."),
                    font(12), TextSecondary);
    };
    // Elements Btn1 to BtnN follow the art's button order. The BtnExt rows that follow use the
    // same numbering, so both elements for a button share its number.
    for (std::size_t i = 0; i < art.buttons.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        s.elements.push_back({"Btn" + std::to_string(n), calloutRect(art, i), look::callout(n)});
    }
    for (std::size_t i = 0; i < art.buttons.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        s.elements.push_back({"BtnExt" + std::to_string(n),
                              List.translated(0, ListStep * static_cast<int>(i)),
                              look::assignmentRow(n)});
    }
    // The review captions name elements by index for seven buttons. The third, "Middle button", is
    // drawn in the accent colour, matching the hovered pair Btn3 and BtnExt3.
    const char* functions[] = {"Left Click", "Right Click", "Middle button", "Back",
                               "Forward",    "DPI-",        "DPI Switch"};
    for (int i = 0; i < 7; ++i) {
        const QColor c = i == 2 ? Accent : QColor(Qt::white);
        for (const char* prefix : {"Btn", "BtnExt"}) {
            s.review.captions.push_back({.element = prefix + std::to_string(i + 1),
                                         .text = functions[i],
                                         .leftInset = 34,
                                         .rightInset = 8,
                                         .pointSize = 12,
                                         .bold = true,
                                         .colour = c});
        }
    }
    s.review.hovered = {"Btn3", "BtnExt3"};
    return s;
}

}  // namespace

SkinSpec buttonPageSkin(Device device) {
    // VX14 uses skin_main_control.ini, and every other device gets the VX18 file.
    return device == Device::VX14 ? buttonPage(device, "skin_main_control.ini")
                                  : buttonPage(device, "skin_VX18_main_control.ini");
}

}  // namespace skingen
