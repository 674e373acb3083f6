#include "looks.h"

#include <QPainterPath>

#include "paint.h"
#include "theme.h"

namespace skingen::look {
namespace {

using namespace theme;

QRect glyphBox(const QRect& r, int x, int size = 16) {
    return {r.left() + x, r.top() + (r.height() - size) / 2, size, size};
}

void triangle(QPainter& p, QPointF centre, bool up, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double dy = up ? -1.0 : 1.0;
    const QPointF pts[3] = {{centre.x() - 3.5, centre.y() - 1.75 * dy},
                            {centre.x() + 3.5, centre.y() - 1.75 * dy},
                            {centre.x(), centre.y() + 1.75 * dy}};
    p.drawPolygon(pts, 3);
    p.restore();
}

void toggleLabel(QPainter& p, const QRect& r, int x, const QString& text, State s) {
    const QColor c = s == State::Disable  ? kDisabledText
                     : s == State::Normal ? kTextSecondary
                                          : kText;
    paint::text(p, r.adjusted(x, 0, 0, 0), text, font(13), c);
}

}  // namespace

Look button(const QString& text, Tone tone, std::optional<Glyph> glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill, border = Qt::transparent, ink;
        switch (tone) {
            case Tone::Primary:
                fill = s == State::Over ? kAccentHover : s == State::Down ? kAccentDown : kAccent;
                ink = s == State::Down ? QColor(Qt::white) : QColor(10, 22, 28);
                break;
            case Tone::Danger:
                fill = s == State::Down   ? kDangerDown
                       : s == State::Over ? mix(kDanger, Qt::white, 0.12)
                                          : kDanger;
                ink = Qt::white;
                break;
            case Tone::Secondary:
                fill = s == State::Over ? kRaisedHover : s == State::Down ? kRaisedDown : kRaised;
                border = s == State::Normal ? kCardBorder
                         : s == State::Over ? kAccent
                                            : kAccentDown;
                ink = s == State::Down ? kAccent : kText;
                break;
            case Tone::Quiet:
                fill = s == State::Over ? kRaisedHover : s == State::Down ? kRaisedDown : kCard;
                ink = s == State::Normal ? kTextSecondary : s == State::Over ? kText : kAccent;
                break;
        }
        if (s == State::Disable) {
            fill = tone == Tone::Quiet ? kCard : kDisabledFill;
            border = Qt::transparent;
            ink = kDisabledText;
        }
        paint::box(p, r, kControlRadius, fill, border);
        const QFont f = font(13, tone == Tone::Primary ? QFont::Bold : QFont::DemiBold);
        const int textWidth = QFontMetrics(f).horizontalAdvance(text);
        const int glyphWidth = glyph ? 22 : 0;
        const int x0 = r.left() + (r.width() - textWidth - glyphWidth) / 2;
        const int shift = s == State::Down ? 1 : 0;
        if (glyph) {
            drawGlyph(p, *glyph, QRectF(x0, r.top() + (r.height() - 16) / 2 + shift, 16, 16), ink);
        }
        paint::text(p, QRect(x0 + glyphWidth, r.top() + shift, textWidth + 2, r.height()), text, f,
                    ink);
    };
}

Look titleButton(Glyph glyph, bool danger) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = kHeader;
        QColor ink = kTextSecondary;
        if (s == State::Over) {
            fill = danger ? kDanger : kRaisedHover;
            ink = Qt::white;
        } else if (s == State::Down) {
            fill = danger ? kDangerDown : kRaisedDown;
            ink = Qt::white;
        }
        p.fillRect(r, kHeader);
        paint::box(p, r, kControlRadius, fill);
        const QRectF g(r.center().x() - 7.5, r.center().y() - 7.5, 16, 16);
        drawGlyph(p, glyph, g, ink);
    };
}

Look link(const QString& text, Glyph glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QColor ink = s == State::Over      ? kAccentHover
                           : s == State::Down    ? kAccentDown
                           : s == State::Disable ? kDisabledText
                                                 : kTextSecondary;
        drawGlyph(p, glyph, glyphBox(r, 2), ink);
        QFont f = font(13);
        f.setUnderline(s == State::Over);
        paint::text(p, r.adjusted(24, 0, 0, 0), text, f, ink);
    };
}

Look navItem(const QString& text, Glyph glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor ink = kTextSecondary;
        QColor glyphInk = kTextSecondary;
        if (s == State::Over) {
            paint::box(p, r, 8, kRaised);
            ink = glyphInk = kText;
        } else if (s == State::Down) {
            paint::box(p, r, 8, kAccentSoft);
            p.fillRect(QRect(r.left(), r.top() + 8, 3, r.height() - 16), kAccent);
            ink = Qt::white;
            glyphInk = kAccent;
        } else if (s == State::Disable) {
            ink = glyphInk = kDisabledText;
        }
        drawGlyph(p, glyph, glyphBox(r, 14, 18), glyphInk);
        paint::text(p, r.adjusted(44, 0, 0, 0), text,
                    font(14, s == State::Down ? QFont::Bold : QFont::Normal), ink);
    };
}

Look numberPill(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = kRaised, border = kCardBorder, ink = kTextSecondary;
        if (s == State::Over) {
            fill = kRaisedHover;
            border = kAccent;
            ink = kText;
        } else if (s == State::Down) {
            fill = kAccent;
            border = kAccent;
            ink = QColor(10, 22, 28);
        } else if (s == State::Disable) {
            fill = kDisabledFill;
            border = Qt::transparent;
            ink = kDisabledText;
        }
        paint::box(p, r, kControlRadius, fill, border);
        paint::text(p, r, text, font(13, QFont::Bold), ink, Qt::AlignCenter);
    };
}

Look segment(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = kRaised, border = kCardBorder, ink = kTextSecondary;
        if (s == State::Over) {
            fill = kRaisedHover;
            border = kOutline;
            ink = kText;
        } else if (s == State::Down) {
            fill = kAccentSoft;
            border = kAccent;
            ink = Qt::white;
        } else if (s == State::Disable) {
            fill = kDisabledFill;
            border = Qt::transparent;
            ink = kDisabledText;
        }
        paint::box(p, r, kControlRadius, fill, border);
        paint::text(p, r, text, font(13, s == State::Down ? QFont::Bold : QFont::DemiBold), ink,
                    Qt::AlignCenter);
    };
}

Look checkBox(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QRect box(r.left() + 2, r.top() + (r.height() - 18) / 2, 18, 18);
        switch (s) {
            case State::Normal:
                paint::box(p, box, 4, kField, kOutline);
                break;
            case State::Over:
                paint::box(p, box, 4, kField, kAccent);
                break;
            case State::Down:
                paint::box(p, box, 4, kAccent);
                drawGlyph(p, Glyph::Check, QRectF(box.adjusted(1, 1, -1, -1)), QColor(10, 22, 28));
                break;
            case State::Disable:
                paint::box(p, box, 4, kDisabledFill, kCardBorder);
                break;
        }
        toggleLabel(p, r, 30, text, s);
    };
}

Look radio(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QPoint c(r.left() + 11, r.top() + r.height() / 2);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        const QColor ring = s == State::Over      ? kAccent
                            : s == State::Down    ? kAccent
                            : s == State::Disable ? kCardBorder
                                                  : kOutline;
        p.setBrush(ring);
        p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 9.0, 9.0);
        p.setBrush(s == State::Disable ? kDisabledFill : kField);
        p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 7.5, 7.5);
        if (s == State::Down) {
            p.setBrush(kAccent);
            p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 4.5, 4.5);
        }
        p.restore();
        toggleLabel(p, r, 28, text, s);
    };
}

Look swatch() {
    return [](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, kCard);
        if (s == State::Over) {
            paint::solidBox(p, r, 6, kTextSecondary);
        } else if (s == State::Down) {
            paint::solidBox(p, r, 6, kAccent);
        }
        paint::solidBox(p, r.adjusted(2, 2, -2, -2), 5, kCard);
        paint::solidBox(p, r.adjusted(3, 3, -3, -3), 4,
                        s == State::Disable ? kCardBorder : kOutline);
        paint::solidBox(p, r.adjusted(4, 4, -4, -4), 3, kSwatchWhite);
    };
}

Look paletteCell(const QColor& colour) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, kCard);
        if (s == State::Over) {
            paint::box(p, r, 6, kTextSecondary);
        } else if (s == State::Down) {
            paint::box(p, r, 6, Qt::white);
        }
        paint::box(p, r.adjusted(2, 2, -2, -2), 5, kCard);
        const QColor fill = s == State::Disable ? mix(colour, kCard, 0.6) : colour;
        paint::box(p, r.adjusted(3, 3, -3, -3), 4, fill);
    };
}

Look field() {
    return [](QPainter& p, const QRect& r, State s) {
        paint::box(p, r.adjusted(-4, -3, 4, 3), kControlRadius, kField, kFieldBorder);
        p.fillRect(r, s == State::Disable ? kDisabledFill : kField);
    };
}

Look valueField() {
    return [](QPainter& p, const QRect& r, State) {
        paint::box(p, r, kControlRadius, kField, kFieldBorder);
    };
}

Look dropdown() {
    return [](QPainter& p, const QRect& r, State s) {
        QColor fill = kField, border = kFieldBorder, ink = kTextSecondary;
        if (s == State::Over) {
            border = kAccent;
            ink = kAccent;
        } else if (s == State::Down) {
            fill = QColor(22, 26, 31);
            border = kAccentDown;
            ink = kAccent;
        } else if (s == State::Disable) {
            fill = kDisabledFill;
            border = kCardBorder;
            ink = kDisabledText;
        }
        paint::box(p, r, kControlRadius, fill, border);
        drawGlyph(p, Glyph::ChevronDown, QRectF(r.right() - 22, r.center().y() - 7.5, 16, 16), ink);
    };
}

Look slider(const std::vector<int>& ticks, int thumbWidth) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, kCard);
        const int cy = r.top() + r.height() / 2;
        const QRect groove(r.left() + thumbWidth / 2 - 2, cy - 2, r.width() - thumbWidth + 4, 4);
        QColor grooveColour = kRaisedHover;
        QColor tickColour = kOutline;
        if (s == State::Down) {
            grooveColour = kAccent;
            tickColour = kAccentDown;
        } else if (s == State::Disable) {
            grooveColour = kRaised;
            tickColour = kCardBorder;
        }
        paint::box(p, groove, 2, grooveColour);
        for (int t : ticks) {
            p.fillRect(QRect(r.left() + t, cy + 5, 1, 4), tickColour);
        }
    };
}

Look spin() {
    return [](QPainter& p, const QRect& r, State s) {
        const QColor border = s == State::Disable ? kCardBorder : kFieldBorder;
        paint::box(p, r, kControlRadius, s == State::Disable ? kDisabledFill : kField, border);
        // The arrow column: increment above, decrement below, 15 pixels wide.
        const int x = r.right() + 1 - 15;
        const int m = r.bottom() + 1 - (r.height() / 2);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), kControlRadius - 1,
                            kControlRadius - 1);
        QColor column = kRaised, ink = kTextSecondary;
        if (s == State::Over) {
            column = kRaisedHover;
            ink = kAccent;
        } else if (s == State::Down) {
            column = kAccentDown;
            ink = Qt::white;
        } else if (s == State::Disable) {
            column = kDisabledFill;
            ink = kDisabledText;
        }
        p.save();
        p.setClipPath(clip);
        p.fillRect(QRect(x, r.top(), 15, r.height()), column);
        p.restore();
        paint::vline(p, x - 1, r.top() + 1, r.bottom() - 1, border);
        paint::hline(p, x, r.right() - 1, m, border);
        triangle(p, QPointF(x + 7.5, r.top() + (m - r.top()) / 2.0 + 0.5), true, ink);
        triangle(p, QPointF(x + 7.5, m + (r.bottom() + 1 - m) / 2.0 + 0.5), false, ink);
    };
}

Look callout(int number) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = kRaised, border = kCardBorder, badgeFill = kAccentSoft, badgeInk = kAccent;
        if (s == State::Over) {
            fill = kRaisedHover;
            border = kAccent;
            badgeFill = kAccent;
            badgeInk = QColor(10, 22, 28);
        } else if (s == State::Down) {
            fill = kAccentSoft;
            border = kAccent;
            badgeFill = kAccentDown;
            badgeInk = Qt::white;
        }
        p.fillRect(r, kCard);
        paint::box(p, r, 8, fill, border);
        paint::badge(p, QPoint(r.left() + 16, r.top() + r.height() / 2), 10,
                     QString::number(number), badgeFill, badgeInk);
    };
}

Look assignmentRow(int number) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, kCard);
        QColor badgeFill = kRaised, badgeInk = kText;
        if (s == State::Over) {
            paint::box(p, r, 8, kRaised);
            badgeFill = kAccent;
            badgeInk = QColor(10, 22, 28);
        } else if (s == State::Down) {
            paint::box(p, r, 8, kAccentSoft);
            badgeFill = kAccentDown;
            badgeInk = Qt::white;
        } else {
            paint::hline(p, r.left() + 8, r.right() - 8, r.bottom(), kCardBorder);
        }
        paint::badge(p, QPoint(r.left() + 16, r.top() + r.height() / 2), 10,
                     QString::number(number), badgeFill, badgeInk);
    };
}

Look recordButton() {
    return [](QPainter& p, const QRect& r, State s) {
        QColor fill = kRaised, border = kCardBorder, dot = kDanger, ink = kText;
        QString text = QStringLiteral("Record");
        Glyph g = Glyph::Record;
        if (s == State::Over) {
            fill = kRaisedHover;
            border = kDanger;
        } else if (s == State::Down) {
            fill = QColor(78, 34, 38);
            border = kDanger;
            dot = Qt::white;
            ink = Qt::white;
            text = QStringLiteral("Stop recording");
            g = Glyph::Stop;
        } else if (s == State::Disable) {
            fill = kDisabledFill;
            border = Qt::transparent;
            dot = ink = kDisabledText;
        }
        paint::box(p, r, kControlRadius, fill, border);
        const QFont f = font(13, QFont::DemiBold);
        const int w = QFontMetrics(f).horizontalAdvance(text) + 22;
        const int x0 = r.left() + (r.width() - w) / 2;
        drawGlyph(p, g, QRectF(x0, r.top() + (r.height() - 16) / 2, 16, 16), dot);
        paint::text(p, QRect(x0 + 22, r.top(), w, r.height()), text, f, ink);
    };
}

Look label(const QString& text, const QFont& f, const QColor& colour, int flags) {
    return [=](QPainter& p, const QRect& r, State) { paint::text(p, r, text, f, colour, flags); };
}

Look still(std::function<void(QPainter&, const QRect&)> draw) {
    return [draw = std::move(draw)](QPainter& p, const QRect& r, State) { draw(p, r); };
}

Look placeholder() {
    return [](QPainter& p, const QRect& r, State) {
        paint::box(p, r, 6, kRaisedDown, kCardBorder);
        drawGlyph(p, Glyph::Mouse, QRectF(r.center().x() - 11, r.center().y() - 11, 22, 22),
                  kTextMuted);
    };
}

}  // namespace skingen::look
