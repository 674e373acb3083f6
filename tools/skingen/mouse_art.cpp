/*
 * Builds the top views of two mouse shells as painter paths, caches each one on first use, and
 * paints them. Each MouseArt keeps its buttons in a fixed order that drawMouse relies on. Indices
 * 0 and 1 are the two main buttons, which are regions of the shell shown only by seams. Index 2 is
 * the wheel, which is filled darker and ribbed from its bounding box. drawMarkers numbers the
 * seven buttons 1 to 7 at their marker points, taking the same origin as drawMouse.
 */
#include "mouse_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "paint.h"
#include "theme.h"

namespace skingen {
namespace {

QPainterPath roundedRect(double x, double y, double w, double h, double r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// A symmetric shell with the wheel and both DPI buttons on the centre line and the two side
// buttons on the left flank.
MouseArt makeVx14() {
    MouseArt a;
    a.size = {140, 290};
    QPainterPath& b = a.body;
    // Six curves traced clockwise from the top centre and mirrored about x 70; for example, (136,
    // 90) on the right pairs with (4, 90) on the left.
    b.moveTo(70, 0);
    b.cubicTo(112, 0, 134, 30, 136, 90);
    b.cubicTo(138, 150, 126, 175, 128, 210);
    b.cubicTo(130, 262, 104, 290, 70, 290);
    b.cubicTo(36, 290, 10, 262, 12, 210);
    b.cubicTo(14, 175, 2, 150, 4, 90);
    b.cubicTo(6, 30, 28, 0, 70, 0);
    b.closeSubpath();

    // The centre seam breaks from y 20 to 60, where the wheel (y 22 to 60) sits. The curve near y
    // 122 separates the main buttons from the palm.
    a.seams.moveTo(70, 1);
    a.seams.lineTo(70, 20);
    a.seams.moveTo(70, 60);
    a.seams.lineTo(70, 74);
    a.seams.moveTo(5, 122);
    a.seams.cubicTo(40, 132, 100, 132, 135, 122);

    a.light.addRoundedRect(QRectF(52, 244, 36, 5), 2.5, 2.5);

    // The main buttons stop 1 px either side of the centre line, leaving a 2-px gap on the seam,
    // and end at the cross seam.
    QPainterPath left;
    left.moveTo(69, 2);
    left.lineTo(69, 124);
    left.cubicTo(40, 128, 20, 126, 5, 121);
    left.cubicTo(4, 60, 20, 4, 69, 2);
    QPainterPath right;
    right.moveTo(71, 2);
    right.lineTo(71, 124);
    right.cubicTo(100, 128, 120, 126, 135, 121);
    right.cubicTo(136, 60, 120, 4, 71, 2);

    // Each entry holds the shape, the marker, whether the caption lies left, and the caption row.
    // The side buttons at x 3 hang on the left flank, so their markers move inward to x 22.
    a.buttons = {{
        {left, {36, 62}, true, 62},
        {right, {104, 62}, false, 62},
        {roundedRect(62, 22, 16, 38, 7), {70, 41}, false, 14},
        {roundedRect(3, 176, 10, 32, 4), {22, 192}, true, 198},
        {roundedRect(3, 138, 10, 32, 4), {22, 154}, true, 150},
        {roundedRect(63, 100, 14, 12, 4), {70, 106}, true, 106},
        {roundedRect(63, 80, 14, 14, 4), {70, 87}, false, 110},
    }};
    return a;
}

// A right-handed shell: longer, with a thumb rest on the left that carries the side buttons,
// and the DPI buttons beside the left button.
MouseArt makeVx18() {
    MouseArt a;
    a.size = {150, 300};
    QPainterPath& b = a.body;
    b.moveTo(80, 0);
    b.cubicTo(120, 0, 140, 28, 144, 84);
    b.cubicTo(148, 140, 138, 172, 140, 218);
    b.cubicTo(142, 272, 114, 300, 82, 300);
    b.cubicTo(48, 300, 26, 282, 22, 248);
    b.cubicTo(19, 224, 2, 214, 2, 184);
    b.cubicTo(2, 156, 14, 146, 18, 116);
    b.cubicTo(22, 44, 36, 0, 80, 0);
    b.closeSubpath();

    // Here the centre seam runs on to y 132 below the wheel, and a second curve starting at (17,
    // 146) outlines the thumb rest.
    a.seams.moveTo(80, 1);
    a.seams.lineTo(80, 22);
    a.seams.moveTo(80, 64);
    a.seams.lineTo(80, 132);
    a.seams.moveTo(18, 128);
    a.seams.cubicTo(50, 138, 110, 138, 143, 126);
    a.seams.moveTo(17, 146);
    a.seams.cubicTo(26, 170, 26, 210, 21, 240);

    a.light.moveTo(141, 150);
    a.light.cubicTo(140, 190, 139, 230, 133, 262);
    a.light.lineTo(130, 261);
    a.light.cubicTo(135, 230, 136, 190, 137, 150);
    a.light.closeSubpath();

    QPainterPath left;
    left.moveTo(79, 2);
    left.lineTo(79, 132);
    left.cubicTo(50, 136, 30, 133, 18, 127);
    left.cubicTo(20, 60, 34, 4, 79, 2);
    QPainterPath right;
    right.moveTo(81, 2);
    right.lineTo(81, 132);
    right.cubicTo(110, 136, 130, 132, 143, 125);
    right.cubicTo(144, 60, 126, 4, 81, 2);

    a.buttons = {{
        {left, {48, 58}, true, 16},
        {right, {114, 66}, false, 66},
        {roundedRect(72, 24, 16, 38, 7), {80, 43}, false, 16},
        {roundedRect(5, 196, 12, 30, 5), {26, 211}, true, 214},
        {roundedRect(5, 160, 12, 30, 5), {26, 175}, true, 166},
        {roundedRect(21, 96, 11, 24, 5), {42, 108}, true, 110},
        {roundedRect(21, 66, 11, 24, 5), {42, 78}, true, 62},
    }};
    return a;
}

}  // namespace

const MouseArt& mouseArt(Device device) {
    // Function-local statics: each shell is built once, on the first call, and the returned
    // reference stays valid for the whole run. Any device other than VX14 gets the VX18 shell.
    static const MouseArt vx14 = makeVx14();
    static const MouseArt vx18 = makeVx18();
    return device == Device::VX14 ? vx14 : vx18;
}

void drawMouse(QPainter& p, const MouseArt& art, QPointF origin) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(origin);

    // Soft shadow under the shell.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 14));
        p.drawPath(art.body.translated(0, i * 1.5));
    }

    QLinearGradient shell(0, 0, art.size.width(), art.size.height());
    shell.setColorAt(0, QColor(66, 74, 87));
    shell.setColorAt(0.45, QColor(44, 50, 60));
    shell.setColorAt(1, QColor(30, 34, 41));
    p.setBrush(shell);
    p.setPen(QPen(QColor(92, 103, 118), 1.2));
    p.drawPath(art.body);

    // A sheen along the front of the shell.
    QRadialGradient sheen(QPointF(art.size.width() * 0.4, art.size.height() * 0.18),
                          art.size.width() * 0.8);
    sheen.setColorAt(0, QColor(255, 255, 255, 30));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPath(art.body);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(14, 16, 20), 1.6));
    p.drawPath(art.seams);
    // A faint light copy 1 px down and right of each dark seam line.
    p.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
    p.drawPath(art.seams.translated(1, 1));

    for (std::size_t i = 2; i < art.buttons.size(); ++i) {
        const QPainterPath& shape = art.buttons[i].shape;
        p.setPen(QPen(QColor(12, 14, 18), 1.2));
        p.setBrush(i == 2 ? QColor(20, 23, 28) : QColor(56, 63, 75));
        p.drawPath(shape);
    }
    // Wheel ribs.
    const QRectF wheel = art.buttons[2].shape.boundingRect();
    p.setPen(QPen(QColor(70, 80, 94), 1.0));
    // Ribs every 4 px, from 5 px below the wheel's top to 3 px above its bottom. VX14's wheel (y
    // 22 to 60) gets eight, at y 27 to 55.
    for (double y = wheel.top() + 5; y < wheel.bottom() - 3; y += 4) {
        p.drawLine(QPointF(wheel.left() + 3.5, y), QPointF(wheel.right() - 3.5, y));
    }

    // The light: a soft accent halo of widening strokes under the lit part.
    p.setBrush(Qt::NoBrush);
    // Strokes 6, 4 and 2 px wide at alpha 30, widest first. Their overlap makes the glow strongest
    // along the path, which is then filled solid.
    for (int i = 3; i >= 1; --i) {
        QColor halo = theme::Accent;
        halo.setAlpha(30);
        p.setPen(QPen(halo, 2.0 * i));
        p.drawPath(art.light);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(theme::AccentHover);
    p.drawPath(art.light);
    p.restore();
}

void drawMarkers(QPainter& p, const MouseArt& art, QPointF origin) {
    for (std::size_t i = 0; i < art.buttons.size(); ++i) {
        // The painter isn't translated here, so `origin` is added to each marker by hand.
        const QPointF m = origin + art.buttons[i].marker;
        paint::badge(p, m.toPoint(), 8, QString::number(i + 1), theme::Accent, QColor(10, 22, 28),
                     QColor(10, 12, 15));
    }
}

}  // namespace skingen
