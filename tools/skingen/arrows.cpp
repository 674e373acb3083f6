#include "arrows.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "frame_geometry.h"
#include "skin_contract.h"
#include "theme.h"

namespace skingen {
namespace {

// A knob pointing up, with a one-pixel margin of key colour all round.
QImage upThumb(bool enabled) {
    const QSize size = geometry::kThumbFlat;
    QImage image(size, QImage::Format_RGB32);
    image.fill(arrowKeyColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = size.width();
    const double h = size.height();
    QPainterPath knob;
    knob.moveTo(w / 2, 1.2);
    knob.lineTo(w - 1.2, 6.5);
    knob.lineTo(w - 1.2, h - 3.2);
    knob.quadTo(w - 1.2, h - 1.2, w - 3.2, h - 1.2);
    knob.lineTo(3.2, h - 1.2);
    knob.quadTo(1.2, h - 1.2, 1.2, h - 3.2);
    knob.lineTo(1.2, 6.5);
    knob.closeSubpath();
    p.setPen(QPen(enabled ? QColor(8, 10, 13) : QColor(36, 40, 47), 1.0));
    p.setBrush(enabled ? QColor(236, 240, 244) : QColor(92, 99, 109));
    p.drawPath(knob);
    if (enabled) {
        p.setPen(QPen(theme::kAccent, 2.0));
        p.drawLine(QPointF(w / 2, 8), QPointF(w / 2, h - 5));
    }
    return image;
}

QImage rotated(const QImage& image, int degrees) {
    return image.transformed(QTransform().rotate(degrees));
}

}  // namespace

QColor arrowKeyColour() { return theme::kCard; }

std::vector<std::pair<std::string, QImage>> arrowPictures() {
    std::vector<std::pair<std::string, QImage>> pictures;
    const int turns[] = {0, 180, 270, 90};  // up, down, left, right
    std::size_t file = 0;
    for (int degrees : turns) {
        for (bool enabled : {true, false}) {
            pictures.emplace_back(std::string(contract::kArrowFiles[file++]),
                                  rotated(upThumb(enabled), degrees));
        }
    }
    return pictures;
}

}  // namespace skingen
