/*
 * Drawing helpers that all route their words through `text`. While a LeavingTexts object has
 * installed a sink, `text` hands each translatable string to that sink instead of painting it,
 * with its rectangle mapped through the painter's transform. It throws for a string with letters
 * that has no translations. Badge labels and section titles follow the same rule.
 */
#include "paint.h"

#include <QPainterPath>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "theme.h"
#include "ui/skin_texts.h"

namespace skingen::paint {
namespace {

// The sink of the texts left to the program; none paints every text.
std::function<void(const LeftText&)>& leftTextSink() {
    // Empty until a LeavingTexts installs a function; after that, every call to `text` sees the
    // same sink.
    static std::function<void(const LeftText&)> sink;
    return sink;
}

// Names and units that read the same in every language.
bool sameInEveryLanguage(const QString& s) {
    static const QStringList names{QStringLiteral("KORVANE"), QStringLiteral("VX14"),
                                   QStringLiteral("VX18"),    QStringLiteral("DPI"),
                                   QStringLiteral("R"),       QStringLiteral("G"),
                                   QStringLiteral("B")};
    const auto noLetters = [](const QString& t) {
        return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
    };
    // Accepted are a listed name, a string with no letters, a letterless number followed by " Hz"
    // ("1000 Hz"), or a listed name followed by " ·" ("VX18 ·").
    return names.contains(s) || noLetters(s) ||
           (s.endsWith(QStringLiteral(" Hz")) && noLetters(s.chopped(3))) ||
           (s.endsWith(QStringLiteral(" ·")) && names.contains(s.chopped(2)));
}

}  // namespace

LeavingTexts::LeavingTexts(std::function<void(const LeftText&)> sink)
    : previous_(std::exchange(leftTextSink(), std::move(sink))) {}

LeavingTexts::~LeavingTexts() {
    leftTextSink() = std::move(previous_);
}

void box(QPainter& p, const QRect& r, int radius, const QColor& fill, const QColor& border) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer(r);
    // The border is the whole shape in the border colour, with the fill drawn 1 px inset over it
    // at one less radius, so no pen stroke straddles pixel edges. For example, a 100×30 box of
    // radius 6 gets a 98×28 fill of radius 5.
    if (border.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(border);
        p.drawRoundedRect(outer, radius, radius);
        p.setBrush(fill);
        p.drawRoundedRect(outer.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(outer, radius, radius);
    }
    p.restore();
}

void solidBox(QPainter& p, const QRect& r, int radius, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(r), radius, radius);
    p.restore();
}

void text(QPainter& p, const QRect& r, const QString& s, const QFont& f, const QColor& c,
          int flags) {
    if (const auto& sink = leftTextSink(); sink && !sameInEveryLanguage(s)) {
        if (!korvane::HasSkinText(s.toStdU16String())) {
            throw std::runtime_error("text without translations: " + s.toStdString());
        }
        // The text is reported to the sink and not painted.
        sink({p.transform().mapRect(r), s, f, c, flags});
        return;
    }
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags, s);
    p.restore();
}

void paragraph(QPainter& p, const QRect& r, const QString& s, const QFont& f, const QColor& c) {
    text(p, r, s, f, c, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void badge(QPainter& p, QPoint centre, int radius, const QString& label, const QColor& fill,
           const QColor& textColour, const QColor& ring) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius);
    if (ring.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        // The ring is an ellipse 1.5 px larger on each side, drawn under the fill, so it shows as
        // a 1.5-px rim.
        p.drawEllipse(circle.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    p.restore();
    const QRect box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Painted after the restore, through `text`, so a numeric label stays in the picture even
    // while a sink is set. The font size is radius + 2 points, so a radius of 8 gives 10.
    text(p, box, label, theme::font(radius + 2, QFont::Bold), textColour, Qt::AlignCenter);
}

void hline(QPainter& p, int x0, int x1, int y, const QColor& c) {
    // A QRect built from two points includes both of them, so hline(p, 20, 660, 408, c) fills 641
    // pixels on one row.
    p.fillRect(QRect(QPoint(x0, y), QPoint(x1, y)), c);
}

void vline(QPainter& p, int x, int y0, int y1, const QColor& c) {
    p.fillRect(QRect(QPoint(x, y0), QPoint(x, y1)), c);
}

void sectionTitle(QPainter& p, QPoint topLeft, const QString& s) {
    QFont f = theme::font(11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    // The upper case comes from the font, so the sink receives and checks the string as written.
    f.setCapitalization(QFont::AllUppercase);
    text(p, QRect(topLeft, QSize(400, 14)), s, f, theme::TextSecondary);
}

void card(QPainter& p, const QRect& r) {
    box(p, r, theme::CardRadius, theme::Card, theme::CardBorder);
}

}  // namespace skingen::paint
