/*
 * Renders the tray icons at six sizes from 16 to 128 pixels, drawing the brand mark afresh at each
 * size. markIcon draws the mark, and when unplugged it dims and greys the mark and adds a red
 * badge with a white bar. batteryMarkIcon starts from the plugged mark and paints a battery gauge
 * over its lower part. The public functions return one image per size, smallest first.
 */
#include "tray_icons.h"

#include <QPainter>
#include <algorithm>

#include "brand.h"
#include "theme.h"

namespace skingen {
namespace {

constexpr int Sizes[] = {16, 24, 32, 48, 64, 128};

QImage markIcon(int size, bool unplugged) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (unplugged) {
        p.setOpacity(0.55);
    }
    brand::mark(p, QPoint(0, 0), size);
    if (unplugged) {
        // Grey the mark, then add a red stroke across its lower right corner.
        p.setOpacity(1.0);
        // SourceAtop lays the grey only where the mark already has pixels, so the transparent
        // corners stay transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(image.rect(), QColor(120, 126, 134, 170));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The badge radius is about a quarter of the icon: at 32 px, r = 8.32 and the centre sits
        // at 23.18, so the circle reaches 31.5, half a pixel inside the edge.
        const double r = size * 0.26;
        const QPointF c(size - r - 0.5, size - r - 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(224, 86, 91));
        p.drawEllipse(c, r, r);
        p.setPen(QPen(Qt::white, size / 12.0 + 0.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-r * 0.5, 0), c + QPointF(r * 0.5, 0));
    }
    return image;
}

// A battery gauge across the lower part of the mark: outline, terminal and the filled share.
QImage batteryMarkIcon(int size, int step) {
    QImage image = markIcon(size, false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The gauge is laid out on a 16-unit grid, so at 32 px one unit is 2 px.
    const double unit = size / 16.0;
    const QRectF body(1.0 * unit, 9.0 * unit, 12.0 * unit, 6.5 * unit);
    const QRectF terminal(body.right(), body.top() + 2.0 * unit, 1.8 * unit, 2.5 * unit);
    p.setPen(Qt::NoPen);
    // A halo in the window colour, 0.8 unit wider on each side, separates the gauge from the mark
    // beneath it.
    p.setBrush(theme::Window);
    p.drawRoundedRect(body.adjusted(-0.8 * unit, -0.8 * unit, 0.8 * unit, 0.8 * unit), 2 * unit,
                      2 * unit);
    p.drawRect(terminal.adjusted(0, -0.8 * unit, 0.8 * unit, 0.8 * unit));
    p.setBrush(theme::Text);
    p.drawRect(terminal);
    p.setPen(QPen(theme::Text, std::max(1.0, unit)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 1.2 * unit, 1.2 * unit);
    const QColor fill = step == 0 ? theme::Danger : step == 1 ? theme::Warning : theme::Accent;
    // Step 0 is a red sliver of 12 %, step 1 a yellow quarter, and steps 2 to 4 accent fills of
    // one half, three quarters and all. The max keeps the fill at least one unit wide.
    const double share = step == 0 ? 0.12 : step / 4.0;
    const QRectF inside = body.adjusted(1.6 * unit, 1.6 * unit, -1.6 * unit, -1.6 * unit);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRect(
        QRectF(inside.topLeft(), QSizeF(std::max(unit, inside.width() * share), inside.height())));
    return image;
}

std::vector<QImage> icon(bool unplugged) {
    std::vector<QImage> images;
    for (int size : Sizes) {
        images.push_back(markIcon(size, unplugged));
    }
    return images;
}

}  // namespace

std::vector<QImage> connectedIcon() {
    return icon(false);
}
std::vector<QImage> unpluggedIcon() {
    return icon(true);
}
std::vector<QImage> batteryIcon(int step) {
    std::vector<QImage> images;
    for (int size : Sizes) {
        images.push_back(batteryMarkIcon(size, step));
    }
    return images;
}

}  // namespace skingen
