/*
 * Paints the product mark, a rounded square with a diagonal accent gradient and a white K, and the
 * logo, which adds the bold word KORVANE to the right of the mark. mark saves and restores the
 * painter, so its translation, pen and brush do not reach the caller or the logo's text.
 */
#include "brand.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "paint.h"
#include "theme.h"

namespace skingen::brand {

void mark(QPainter& p, QPoint topLeft, int size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(topLeft, QSizeF(size, size));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, theme::AccentHover);
    g.setColorAt(1, theme::AccentDown);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, size * 0.28, size * 0.28);
    // The K: an upright bar and two strokes meeting it.
    const double u = size / 16.0;
    QPen pen(QColor(250, 252, 255), 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // After translating, the stroke coordinates are relative to the square's corner.
    p.translate(r.topLeft());
    p.drawLine(QPointF(5.5 * u, 4 * u), QPointF(5.5 * u, 12 * u));
    p.drawLine(QPointF(11.5 * u, 4 * u), QPointF(6.5 * u, 8.3 * u));
    p.drawLine(QPointF(8.2 * u, 7.7 * u), QPointF(11.5 * u, 12 * u));
    p.restore();
}

void logo(QPainter& p, QPoint topLeft, int height) {
    mark(p, topLeft, height);
    QFont f = theme::font(height * 2 / 3, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, height / 10.0);
    // The word starts a third of the height to the right of the mark: for height 24 it starts at x
    // + 32, in a box 400 pixels wide.
    paint::text(p, QRect(topLeft.x() + height + height / 3, topLeft.y(), 400, height),
                QStringLiteral("KORVANE"), f, theme::Text);
}

}  // namespace skingen::brand
