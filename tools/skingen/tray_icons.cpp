#include "tray_icons.h"

#include <QPainter>

#include "brand.h"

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
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(image.rect(), QColor(120, 126, 134, 170));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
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

}  // namespace skingen
