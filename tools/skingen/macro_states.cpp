/*
 * Draws one strip of state icons for the key-sequence list, with each cell 16 logical pixels
 * square and the cells placed left to right in the order of `cells`. Press cells show an
 * accent-tinted key cap or mouse outline with a downward accent arrow. Release cells show an
 * unfilled outline with an upward grey arrow. The None cell keeps the plain field colour.
 */
#include "macro_states.h"

#include <QPainter>
#include <QPainterPath>

#include "theme.h"
#include "ui/skin_names.h"

namespace skingen {
namespace {

constexpr int Cell = 16;

enum class Device { Key, Mouse, None };

// An arrow in the right half of the cell: down for a press, up for a release.
void arrow(QPainter& p, int x, bool press) {
    const QColor colour = press ? theme::Accent : theme::TextSecondary;
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrow's shaft sits at x + 12.5, right of the device outline, which ends near x + 9.5.
    const double cx = x + 12.5;
    const double tip = press ? 12.5 : 3.5;
    const double tail = press ? 3.5 : 12.5;
    // The wings lie 3 px from the tip, on the tail's side: for a press the tip is at 12.5 and the
    // wings at 9.5, which gives a downward head.
    const double wing = press ? -3.0 : 3.0;
    p.drawLine(QPointF(cx, tail), QPointF(cx, tip));
    p.drawLine(QPointF(cx - 2.5, tip + wing), QPointF(cx, tip));
    p.drawLine(QPointF(cx + 2.5, tip + wing), QPointF(cx, tip));
}

void device(QPainter& p, int x, Device kind, bool press) {
    p.setBrush(press ? theme::AccentSoft : Qt::NoBrush);
    p.setPen(QPen(theme::Text, 1.2));
    if (kind == Device::Key) {
        p.drawRoundedRect(QRectF(x + 1.5, 3.5, 8, 9), 2, 2);
    } else {
        p.drawRoundedRect(QRectF(x + 2.5, 2.5, 7, 11), 3.5, 3.5);
        p.drawLine(QPointF(x + 6, 3), QPointF(x + 6, 6.5));
    }
    arrow(p, x, press);
}

}  // namespace

QImage macroStatePictures(int scale) {
    QImage image(Cell * korvane::skin_names::MacroStatePictureCount * scale, Cell * scale,
                 QImage::Format_RGB32);
    // Lets the painting use logical cell coordinates, so at scale 2 each 16-px cell covers 32
    // pixels.
    image.setDevicePixelRatio(scale);
    image.fill(theme::Field);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const struct {
        Device kind;
        bool press;
    } cells[] = {{Device::Key, true},
                 {Device::Key, false},
                 {Device::None, false},
                 {Device::Mouse, true},
                 {Device::Mouse, false}};
    int x = 0;
    for (const auto& cell : cells) {
        if (cell.kind != Device::None) device(p, x, cell.kind, cell.press);
        x += Cell;
    }
    return image;
}

}  // namespace skingen
