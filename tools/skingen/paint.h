#pragma once
// Small drawing helpers shared by every look: boxes on the pixel grid, text, badges.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>

namespace skingen::paint {

// A text the program draws in its own language instead of the picture: what `text` was asked
// to paint, with the rectangle in the picture's pixels.
struct LeftText {
    QRect rect;
    QString english;
    QFont font;
    QColor colour;
    int flags = 0;
};

// While it lives, every text that the program has in all its languages is handed to `sink`
// and left out of the picture; other texts with letters in them are refused (thrown), so that
// no English text is painted in by mistake. Numbers and product names stay in the pictures.
class LeavingTexts {
public:
    explicit LeavingTexts(std::function<void(const LeftText&)> sink);
    ~LeavingTexts();
    LeavingTexts(const LeavingTexts&) = delete;
    LeavingTexts& operator=(const LeavingTexts&) = delete;

private:
    std::function<void(const LeftText&)> previous_;
};

// A rounded box whose 1-pixel border lies exactly on the pixels of `r`'s edge.
void box(QPainter& p, const QRect& r, int radius, const QColor& fill,
         const QColor& border = Qt::transparent);

// A box without anti-aliasing: every pixel is exactly `fill` (swatches rely on that).
void solidBox(QPainter& p, const QRect& r, int radius, const QColor& fill);

void text(QPainter& p, const QRect& r, const QString& s, const QFont& f, const QColor& c,
          int flags = Qt::AlignVCenter | Qt::AlignLeft);

// Text that wraps inside `r`, aligned to its top.
void paragraph(QPainter& p, const QRect& r, const QString& s, const QFont& f, const QColor& c);

// A filled circle with a centred label.
void badge(QPainter& p, QPoint centre, int radius, const QString& label, const QColor& fill,
           const QColor& textColour, const QColor& ring = Qt::transparent);

// A horizontal hairline from x0 to x1 (inclusive) on row y.
void hline(QPainter& p, int x0, int x1, int y, const QColor& c);
void vline(QPainter& p, int x, int y0, int y1, const QColor& c);

// A small upper-case heading of a section.
void sectionTitle(QPainter& p, QPoint topLeft, const QString& s);

// A card: the panel behind a group of controls.
void card(QPainter& p, const QRect& r);

}  // namespace skingen::paint
