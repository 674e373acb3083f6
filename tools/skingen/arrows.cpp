/*
 * Draws a single upward slider knob on a key-coloured ground, then turns it to make the up, down,
 * left and right thumbs, each in an enabled and a disabled look. arrowPictures pairs the pictures
 * with names from ArrowPictureFiles by position, so the turn list and that table must agree in
 * order.
 */
#include "arrows.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "frame_geometry.h"
#include "skin/arrow_pictures.h"
#include "theme.h"

namespace skingen {
namespace {

// A knob pointing up. A margin of two pixels keeps the outermost rows and columns, where the
// program samples the key colour, clear of the knob's soft edge.
QImage upThumb(bool enabled, int scale) {
    const QSize size = geometry::ThumbFlat;
    // The image is `scale` times larger while its device pixel ratio keeps painting in logical
    // units, so one set of coordinates serves both 1x and 2x.
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // Filling with the key colour first leaves every pixel outside the knob marked as transparent.
    image.fill(arrowKeyColour());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double w = size.width();
    const double h = size.height();
    constexpr double m = 2.0;
    QPainterPath knob;
    // The point sits at the top centre. The sides drop 5 pixels to straight edges, and the bottom
    // corners round off over 2 pixels.
    knob.moveTo(w / 2, m);
    knob.lineTo(w - m, m + 5);
    knob.lineTo(w - m, h - m - 2);
    knob.quadTo(w - m, h - m, w - m - 2, h - m);
    knob.lineTo(m + 2, h - m);
    knob.quadTo(m, h - m, m, h - m - 2);
    knob.lineTo(m, m + 5);
    knob.closeSubpath();
    p.setPen(QPen(enabled ? QColor(8, 10, 13) : QColor(36, 40, 47), 1.0));
    p.setBrush(enabled ? QColor(236, 240, 244) : QColor(92, 99, 109));
    p.drawPath(knob);
    if (enabled) {
        p.setPen(QPen(theme::Accent, 2.0));
        // Only the enabled knob gets the accent stroke down its middle.
        p.drawLine(QPointF(w / 2, m + 7), QPointF(w / 2, h - m - 4));
    }
    return image;
}

QImage rotated(const QImage& image, int degrees) {
    // At 90 and 270 degrees the width and height of ThumbFlat swap.
    return image.transformed(QTransform().rotate(degrees));
}

}  // namespace

QColor arrowKeyColour() {
    return theme::Card;
}

std::vector<std::pair<std::string, QImage>> arrowPictures(int scale) {
    std::vector<std::pair<std::string, QImage>> pictures;
    // Qt's y axis points down, so the rotation is clockwise on screen: 270 points the knob left
    // and 90 points it right.
    const int turns[] = {0, 180, 270, 90};  // up, down, left, right
    std::size_t file = 0;
    for (int degrees : turns) {
        for (bool enabled : {true, false}) {
            // `file` runs from 0 to 7, so ArrowPictureFiles must list at least eight names, with
            // each direction's enabled picture before its disabled one.
            pictures.emplace_back(std::string(korvane::ArrowPictureFiles[file++]),
                                  rotated(upThumb(enabled, scale), degrees));
        }
    }
    return pictures;
}

}  // namespace skingen
