/*
 * Draws the line-art icons of glyphs.h. drawGlyph sets up a Pen16, which saves the painter and
 * maps a 16 x 16 grid onto the given box, then draws the chosen icon in grid units with straight
 * lines, ellipses and polylines. A few icons switch on a fill in the stroke colour for their dots
 * or solid shapes. The Pen16 destructor restores the painter when drawGlyph returns, so the caller
 * gets its transform, pen and brush back unchanged.
 */
#include "glyphs.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace skingen {
namespace {

// Coordinates of the icons are on a 16 x 16 grid, scaled to the box.
class Pen16 {
public:
    // Saves the painter, then moves its origin to the box corner and scales it so that grid units
    // 0 to 16 span the box.
    Pen16(QPainter& p, const QRectF& box, const QColor& c) : p_(p), box_(box) {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.translate(box.topLeft());
        p_.scale(box.width() / 16.0, box.height() / 16.0);
        // The pen width is given in grid units, so it is divided by the scale to make strokes 1.5
        // device pixels wide at every size: for a 32 pixel box the scale is 2 and the width is
        // 0.75 units. The width assumes a square box, since only the box's width is used.
        QPen pen(c, 1.5 * 16.0 / box.width());
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        colour_ = c;
    }
    // Undoes the save in the constructor, so that the antialiasing, transform, pen and brush set
    // here do not carry over to the caller's later drawing.
    ~Pen16() { p_.restore(); }
    // Copying is deleted because each copy would restore the painter again on destruction, which
    // would not match the single save.
    Pen16(const Pen16&) = delete;
    Pen16& operator=(const Pen16&) = delete;

    QPainter& p() { return p_; }
    // From this call to the end of the glyph, every closed shape is filled in the stroke colour as
    // well as outlined.
    void fill() { p_.setBrush(colour_); }
    void noFill() { p_.setBrush(Qt::NoBrush); }

private:
    QPainter& p_;
    QRectF box_;
    QColor colour_;
};

// Joins the points into one path instead of drawing separate lines, so the corners get the pen's
// round join and not overlapping caps. The first point only moves the pen. An empty list draws an
// empty path.
void polyline(QPainter& p, std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first) {
            path.moveTo(pt);
            first = false;
        } else {
            path.lineTo(pt);
        }
    }
    p.drawPath(path);
}

}  // namespace

// All coordinates below are in grid units, from 0 to 16 on each axis. Help and Question share one
// drawing.
void drawGlyph(QPainter& painter, Glyph g, const QRectF& box, const QColor& colour) {
    Pen16 pen(painter, box, colour);
    QPainter& p = pen.p();
    switch (g) {
        case Glyph::Minimise:
            p.drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
            break;
        case Glyph::Close:
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        case Glyph::Globe:
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.drawEllipse(QRectF(5.5, 2, 5, 12));
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
            break;
        case Glyph::Plus:
            p.drawLine(QPointF(8, 3), QPointF(8, 13));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
            break;
        case Glyph::Folder:
            polyline(p, {{2, 13}, {2, 3.5}, {6.5, 3.5}, {8, 5.5}, {14, 5.5}, {14, 13}, {2, 13}});
            break;
        case Glyph::Disk:
            polyline(p, {{2.5, 2.5}, {11, 2.5}, {13.5, 5}, {13.5, 13.5}, {2.5, 13.5}, {2.5, 2.5}});
            p.drawRect(QRectF(5, 2.5, 5, 3.5));
            p.drawRect(QRectF(4.5, 9, 7, 4.5));
            break;
        case Glyph::Pencil:
            polyline(p, {{3, 13}, {3.5, 10}, {11, 2.5}, {13.5, 5}, {6, 12.5}, {3, 13}});
            p.drawLine(QPointF(9.5, 4), QPointF(12, 6.5));
            break;
        case Glyph::Reset: {
            QPainterPath arc;
            // Qt arc angles are in degrees and run anticlockwise. The arc starts at 110 and sweeps
            // 290, which leaves a 70 degree gap near the top. The arrowhead drawn next sits at the
            // start of the arc.
            arc.arcMoveTo(QRectF(2.5, 2.5, 11, 11), 110);
            arc.arcTo(QRectF(2.5, 2.5, 11, 11), 110, 290);
            p.drawPath(arc);
            polyline(p, {{3.5, 1.8}, {5.7, 3.4}, {4, 5.8}});
            break;
        }
        case Glyph::Mouse:
            p.drawRoundedRect(QRectF(4, 1.5, 8, 13), 4, 4);
            p.drawLine(QPointF(8, 1.5), QPointF(8, 6));
            p.drawLine(QPointF(4, 6.5), QPointF(12, 6.5));
            break;
        case Glyph::Gauge: {
            QPainterPath arc;
            // Sweeps 220 degrees clockwise from 200 to 340, which gives an open dial across the
            // top. The dial's rectangle is centred on (8, 9.5), so the needle and the hub dot
            // start at its centre.
            arc.arcMoveTo(QRectF(1.5, 3, 13, 13), 200);
            arc.arcTo(QRectF(1.5, 3, 13, 13), 200, -220);
            p.drawPath(arc);
            p.drawLine(QPointF(8, 9.5), QPointF(11.5, 5.5));
            // Only the hub is filled, since the arc and needle are drawn before this call.
            pen.fill();
            p.drawEllipse(QPointF(8, 9.5), 1.2, 1.2);
            break;
        }
        case Glyph::Keyboard:
            p.drawRoundedRect(QRectF(1.5, 4, 13, 8.5), 1.5, 1.5);
            for (double x : {4.0, 6.7, 9.4, 12.0}) {
                // With the pen's round caps, a point is drawn as a dot 1.5 pixels across.
                p.drawPoint(QPointF(x, 6.8));
            }
            p.drawLine(QPointF(5, 10), QPointF(11, 10));
            break;
        case Glyph::Palette:
            p.drawEllipse(QRectF(2, 2, 12, 12));
            pen.fill();
            p.drawEllipse(QPointF(5.7, 6.5), 1.1, 1.1);
            p.drawEllipse(QPointF(8.5, 4.8), 1.1, 1.1);
            p.drawEllipse(QPointF(11, 7), 1.1, 1.1);
            p.drawEllipse(QPointF(9.5, 10.5), 1.4, 1.4);
            break;
        case Glyph::Help:
        case Glyph::Question:
            p.drawEllipse(QRectF(2, 2, 12, 12));
            polyline(p,
                     {{6.2, 6.3}, {6.4, 5.2}, {8, 4.6}, {9.7, 5.3}, {9.8, 6.8}, {8, 8}, {8, 9.3}});
            // The fill is turned on after the circle and hook are drawn, so only the dot below
            // them is solid.
            pen.fill();
            p.drawEllipse(QPointF(8, 11.5), 0.6, 0.6);
            break;
        case Glyph::Check:
            polyline(p, {{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}});
            break;
        case Glyph::ChevronDown:
            polyline(p, {{4, 6.5}, {8, 10.5}, {12, 6.5}});
            break;
        case Glyph::Record:
            // Record and Stop are fully solid shapes, so the fill is turned on before anything is
            // drawn.
            pen.fill();
            p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
            break;
        case Glyph::Stop:
            pen.fill();
            p.drawRoundedRect(QRectF(4, 4, 8, 8), 1.5, 1.5);
            break;
        case Glyph::Import:
            // Import and Export share the same open tray and differ only in the direction of the
            // arrow.
            polyline(p, {{2.5, 10}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 10}});
            p.drawLine(QPointF(8, 2), QPointF(8, 10));
            polyline(p, {{5, 7}, {8, 10}, {11, 7}});
            break;
        case Glyph::Export:
            polyline(p, {{2.5, 10}, {2.5, 13.5}, {13.5, 13.5}, {13.5, 10}});
            p.drawLine(QPointF(8, 10), QPointF(8, 2));
            polyline(p, {{5, 5}, {8, 2}, {11, 5}});
            break;
        case Glyph::Trash:
            p.drawLine(QPointF(2.5, 4), QPointF(13.5, 4));
            polyline(p, {{6, 4}, {6, 2.5}, {10, 2.5}, {10, 4}});
            polyline(p, {{4, 4}, {4.8, 13.5}, {11.2, 13.5}, {12, 4}});
            break;
        case Glyph::Bulb:
            p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
            p.drawLine(QPointF(6, 12), QPointF(10, 12));
            p.drawLine(QPointF(6.5, 14), QPointF(9.5, 14));
            break;
        case Glyph::Info:
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.drawLine(QPointF(8, 7.3), QPointF(8, 11));
            pen.fill();
            p.drawEllipse(QPointF(8, 5), 0.6, 0.6);
            break;
        case Glyph::Warning:
            polyline(p, {{8, 2}, {14.5, 13.5}, {1.5, 13.5}, {8, 2}});
            p.drawLine(QPointF(8, 6.5), QPointF(8, 9.5));
            pen.fill();
            p.drawEllipse(QPointF(8, 11.6), 0.6, 0.6);
            break;
        case Glyph::Link:
            polyline(p, {{9, 2.5}, {13.5, 2.5}, {13.5, 7}});
            p.drawLine(QPointF(13.5, 2.5), QPointF(7.5, 8.5));
            polyline(p, {{11.5, 9.5}, {11.5, 13.5}, {2.5, 13.5}, {2.5, 4.5}, {6.5, 4.5}});
            break;
    }
}

}  // namespace skingen
