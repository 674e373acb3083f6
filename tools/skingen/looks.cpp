/*
 * Builds the looks of the skin elements. Each factory returns a lambda, stored as a Look, that
 * captures its arguments by value and later paints the element into its rectangle for one State.
 * The same look is called once for each state picture. Colours come from theme, shapes from paint
 * and icons from drawGlyph. A few helpers place icons, draw the spin box arrows and colour toggle
 * labels.
 */
#include "looks.h"

#include <QPainterPath>

#include "paint.h"
#include "theme.h"

namespace skingen::look {
namespace {

using namespace theme;

// Centres a square box vertically and places it x pixels from the left: a 34 pixel high rectangle
// with a size of 16 puts it 9 pixels below the top.
QRect glyphBox(const QRect& r, int x, int size = 16) {
    return {r.left() + x, r.top() + (r.height() - size) / 2, size, size};
}

// A filled triangle 7 pixels wide and 3.5 high around centre. up flips dy, so the apex points up
// or down.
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
    const QColor c = s == State::Disable ? DisabledText : s == State::Normal ? TextSecondary : Text;
    paint::text(p, r.adjusted(x, 0, 0, 0), text, font(13), c);
}

}  // namespace

// The tone picks the fill, border and ink for each state, and Disable then overrides all three for
// every tone.
Look button(const QString& text, Tone tone, std::optional<Glyph> glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill, border = Qt::transparent, ink;
        switch (tone) {
            case Tone::Primary:
                fill = s == State::Over ? AccentHover : s == State::Down ? AccentDown : Accent;
                ink = s == State::Down ? QColor(Qt::white) : QColor(10, 22, 28);
                break;
            case Tone::Danger:
                fill = s == State::Down   ? DangerDown
                       : s == State::Over ? mix(Danger, Qt::white, 0.12)
                                          : Danger;
                ink = Qt::white;
                break;
            case Tone::Secondary:
                fill = s == State::Over ? RaisedHover : s == State::Down ? RaisedDown : Raised;
                border = s == State::Normal ? CardBorder : s == State::Over ? Accent : AccentDown;
                ink = s == State::Down ? Accent : Text;
                break;
            case Tone::Quiet:
                fill = s == State::Over ? RaisedHover : s == State::Down ? RaisedDown : Card;
                ink = s == State::Normal ? TextSecondary : s == State::Over ? Text : Accent;
                break;
        }
        if (s == State::Disable) {
            fill = tone == Tone::Quiet ? Card : DisabledFill;
            border = Qt::transparent;
            ink = DisabledText;
        }
        paint::box(p, r, ControlRadius, fill, border);
        const QFont f = font(13, tone == Tone::Primary ? QFont::Bold : QFont::DemiBold);
        // In the Down state the content moves down one pixel, which makes the button look pressed.
        const int shift = s == State::Down ? 1 : 0;
        QRect space = r.adjusted(6, shift, -6, shift);
        if (glyph) {
            // The glyph keeps to the left, so that the text has the rest, as long as it is in
            // any language.
            drawGlyph(p, *glyph,
                      QRectF(r.left() + 10, r.top() + (r.height() - 16) / 2 + shift, 16, 16), ink);
            space.setLeft(r.left() + 30);
        }
        paint::text(p, space, text, f, ink, Qt::AlignCenter);
    };
}

// The header colour is painted under the rounded box, so the corners it leaves uncovered match the
// title bar in every state.
Look titleButton(Glyph glyph, bool danger) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = Header;
        QColor ink = TextSecondary;
        if (s == State::Over) {
            fill = danger ? Danger : RaisedHover;
            ink = Qt::white;
        } else if (s == State::Down) {
            fill = danger ? DangerDown : RaisedDown;
            ink = Qt::white;
        }
        p.fillRect(r, Header);
        paint::box(p, r, ControlRadius, fill);
        // Centres the 16 pixel glyph on the rectangle's centre point.
        const QRectF g(r.center().x() - 7.5, r.center().y() - 7.5, 16, 16);
        drawGlyph(p, glyph, g, ink);
    };
}

// Only the hovered state underlines the text. The glyph takes the first 24 pixels, and the text
// starts after them.
Look link(const QString& text, Glyph glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QColor ink = s == State::Over      ? AccentHover
                           : s == State::Down    ? AccentDown
                           : s == State::Disable ? DisabledText
                                                 : TextSecondary;
        drawGlyph(p, glyph, glyphBox(r, 2), ink);
        QFont f = font(13);
        f.setUnderline(s == State::Over);
        paint::text(p, r.adjusted(24, 0, 0, 0), text, f, ink);
    };
}

// Down marks the selected item: it gets a soft accent box and a 3 pixel accent bar at the left
// edge, inset 8 pixels at top and bottom, with bold text.
Look navItem(const QString& text, Glyph glyph) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor ink = TextSecondary;
        QColor glyphInk = TextSecondary;
        if (s == State::Over) {
            paint::box(p, r, 8, Raised);
            ink = glyphInk = Text;
        } else if (s == State::Down) {
            paint::box(p, r, 8, AccentSoft);
            p.fillRect(QRect(r.left(), r.top() + 8, 3, r.height() - 16), Accent);
            ink = Qt::white;
            glyphInk = Accent;
        } else if (s == State::Disable) {
            ink = glyphInk = DisabledText;
        }
        drawGlyph(p, glyph, glyphBox(r, 14, 18), glyphInk);
        paint::text(p, r.adjusted(44, 0, 0, 0), text,
                    font(14, s == State::Down ? QFont::Bold : QFont::Normal), ink);
    };
}

// Centred bold text in a box whose colours follow the state. Down fills the box with the accent
// colour.
Look numberPill(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = Raised, border = CardBorder, ink = TextSecondary;
        if (s == State::Over) {
            fill = RaisedHover;
            border = Accent;
            ink = Text;
        } else if (s == State::Down) {
            fill = Accent;
            border = Accent;
            ink = QColor(10, 22, 28);
        } else if (s == State::Disable) {
            fill = DisabledFill;
            border = Qt::transparent;
            ink = DisabledText;
        }
        paint::box(p, r, ControlRadius, fill, border);
        paint::text(p, r, text, font(13, QFont::Bold), ink, Qt::AlignCenter);
    };
}

// Down shows the selected segment with an accent border and bold text. The other states use
// demi-bold.
Look segment(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = Raised, border = CardBorder, ink = TextSecondary;
        if (s == State::Over) {
            fill = RaisedHover;
            border = Outline;
            ink = Text;
        } else if (s == State::Down) {
            fill = AccentSoft;
            border = Accent;
            ink = Qt::white;
        } else if (s == State::Disable) {
            fill = DisabledFill;
            border = Qt::transparent;
            ink = DisabledText;
        }
        paint::box(p, r, ControlRadius, fill, border);
        paint::text(p, r, text, font(13, s == State::Down ? QFont::Bold : QFont::DemiBold), ink,
                    Qt::AlignCenter);
    };
}

// Down stands for the checked state: only it draws the check mark, inside an accent-filled 18
// pixel box. The label starts 30 pixels from the left.
Look checkBox(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QRect box(r.left() + 2, r.top() + (r.height() - 18) / 2, 18, 18);
        switch (s) {
            case State::Normal:
                paint::box(p, box, 4, Field, Outline);
                break;
            case State::Over:
                paint::box(p, box, 4, Field, Accent);
                break;
            case State::Down:
                paint::box(p, box, 4, Accent);
                drawGlyph(p, Glyph::Check, QRectF(box.adjusted(1, 1, -1, -1)), QColor(10, 22, 28));
                break;
            case State::Disable:
                paint::box(p, box, 4, DisabledFill, CardBorder);
                break;
        }
        toggleLabel(p, r, 30, text, s);
    };
}

// The ring and the dot are built from stacked filled circles of radius 9, 7.5 and 4.5, with no
// pen. The half-pixel shift puts their centre on a pixel centre.
Look radio(const QString& text) {
    return [=](QPainter& p, const QRect& r, State s) {
        const QPoint c(r.left() + 11, r.top() + r.height() / 2);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        const QColor ring = s == State::Over      ? Accent
                            : s == State::Down    ? Accent
                            : s == State::Disable ? CardBorder
                                                  : Outline;
        p.setBrush(ring);
        p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 9.0, 9.0);
        p.setBrush(s == State::Disable ? DisabledFill : Field);
        p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 7.5, 7.5);
        if (s == State::Down) {
            p.setBrush(Accent);
            p.drawEllipse(QPointF(c) + QPointF(0.5, 0.5), 4.5, 4.5);
        }
        p.restore();
        toggleLabel(p, r, 28, text, s);
    };
}

// Nested boxes inset by 2, 3 and 4 pixels: the outer one shows only as a 2 pixel hover or pressed
// frame, then a gap, a 1 pixel outline, and a white centre.
Look swatch() {
    return [](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, Card);
        if (s == State::Over) {
            paint::solidBox(p, r, 6, TextSecondary);
        } else if (s == State::Down) {
            paint::solidBox(p, r, 6, Accent);
        }
        paint::solidBox(p, r.adjusted(2, 2, -2, -2), 5, Card);
        paint::solidBox(p, r.adjusted(3, 3, -3, -3), 4, s == State::Disable ? CardBorder : Outline);
        paint::solidBox(p, r.adjusted(4, 4, -4, -4), 3, SwatchWhite);
    };
}

// Disable blends the cell colour toward the card colour with a weight of 0.6, so a disabled
// palette still shows its hues.
Look paletteCell(const QColor& colour) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, Card);
        if (s == State::Over) {
            paint::box(p, r, 6, TextSecondary);
        } else if (s == State::Down) {
            paint::box(p, r, 6, Qt::white);
        }
        paint::box(p, r.adjusted(2, 2, -2, -2), 5, Card);
        const QColor fill = s == State::Disable ? mix(colour, Card, 0.6) : colour;
        paint::box(p, r.adjusted(3, 3, -3, -3), 4, fill);
    };
}

// The field's frame reaches 4 pixels beyond r at the sides and 3 above and below, so r itself is
// the inner area the program edits in.
Look field() {
    return [](QPainter& p, const QRect& r, State s) {
        paint::box(p, r.adjusted(-4, -3, 4, 3), ControlRadius, Field, FieldBorder);
        p.fillRect(r, s == State::Disable ? DisabledFill : Field);
    };
}

// The state is ignored: every state picture shows the same box.
Look valueField() {
    return [](QPainter& p, const QRect& r, State) {
        paint::box(p, r, ControlRadius, Field, FieldBorder);
    };
}

// The chevron sits 22 pixels in from the right edge and is centred vertically.
Look dropdown() {
    return [](QPainter& p, const QRect& r, State s) {
        QColor fill = Field, border = FieldBorder, ink = TextSecondary;
        if (s == State::Over) {
            border = Accent;
            ink = Accent;
        } else if (s == State::Down) {
            fill = QColor(22, 26, 31);
            border = AccentDown;
            ink = Accent;
        } else if (s == State::Disable) {
            fill = DisabledFill;
            border = CardBorder;
            ink = DisabledText;
        }
        paint::box(p, r, ControlRadius, fill, border);
        drawGlyph(p, Glyph::ChevronDown, QRectF(r.right() - 22, r.center().y() - 7.5, 16, 16), ink);
    };
}

// Tick offsets are measured from the element's left edge. The groove runs from half a thumb in
// from each end, plus 2 pixels: a 200 pixel slider with a 12 pixel thumb gets a groove from left +
// 4 that is 192 pixels wide.
Look slider(const std::vector<int>& ticks, int thumbWidth) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, Card);
        const int cy = r.top() + r.height() / 2;
        const QRect groove(r.left() + thumbWidth / 2 - 2, cy - 2, r.width() - thumbWidth + 4, 4);
        QColor grooveColour = RaisedHover;
        QColor tickColour = Outline;
        if (s == State::Down) {
            grooveColour = Accent;
            tickColour = AccentDown;
        } else if (s == State::Disable) {
            grooveColour = Raised;
            tickColour = CardBorder;
        }
        paint::box(p, groove, 2, grooveColour);
        for (int t : ticks) {
            p.fillRect(QRect(r.left() + t, cy + 5, 1, 4), tickColour);
        }
    };
}

Look spin() {
    return [](QPainter& p, const QRect& r, State s) {
        const QColor border = s == State::Disable ? CardBorder : FieldBorder;
        paint::box(p, r, ControlRadius, s == State::Disable ? DisabledFill : Field, border);
        // The arrow column: increment above, decrement below, 15 pixels wide.
        const int x = r.right() + 1 - 15;
        // m is the first row of the lower half: with top 0 and height 24 it is 12. The arrows are
        // then centred at 6.5 and 18.5.
        const int m = r.bottom() + 1 - (r.height() / 2);
        QPainterPath clip;
        // The column fill is clipped to the inside of the rounded frame, so it does not paint over
        // the frame's corners.
        clip.addRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), ControlRadius - 1, ControlRadius - 1);
        QColor column = Raised, ink = TextSecondary;
        if (s == State::Over) {
            column = RaisedHover;
            ink = Accent;
        } else if (s == State::Down) {
            column = AccentDown;
            ink = Qt::white;
        } else if (s == State::Disable) {
            column = DisabledFill;
            ink = DisabledText;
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

// Numbered card whose badge, of radius 10, sits 16 pixels in from the left and is centred
// vertically. Hover and Down recolour both the card and the badge.
Look callout(int number) {
    return [=](QPainter& p, const QRect& r, State s) {
        QColor fill = Raised, border = CardBorder, badgeFill = AccentSoft, badgeInk = Accent;
        if (s == State::Over) {
            fill = RaisedHover;
            border = Accent;
            badgeFill = Accent;
            badgeInk = QColor(10, 22, 28);
        } else if (s == State::Down) {
            fill = AccentSoft;
            border = Accent;
            badgeFill = AccentDown;
            badgeInk = Qt::white;
        }
        p.fillRect(r, Card);
        paint::box(p, r, 8, fill, border);
        paint::badge(p, QPoint(r.left() + 16, r.top() + r.height() / 2), 10,
                     QString::number(number), badgeFill, badgeInk);
    };
}

// Normal and Disable show only a separator line along the bottom, inset 8 pixels. Hover and Down
// show a rounded background instead.
Look assignmentRow(int number) {
    return [=](QPainter& p, const QRect& r, State s) {
        p.fillRect(r, Card);
        QColor badgeFill = Raised, badgeInk = Text;
        if (s == State::Over) {
            paint::box(p, r, 8, Raised);
            badgeFill = Accent;
            badgeInk = QColor(10, 22, 28);
        } else if (s == State::Down) {
            paint::box(p, r, 8, AccentSoft);
            badgeFill = AccentDown;
            badgeInk = Qt::white;
        } else {
            paint::hline(p, r.left() + 8, r.right() - 8, r.bottom(), CardBorder);
        }
        paint::badge(p, QPoint(r.left() + 16, r.top() + r.height() / 2), 10,
                     QString::number(number), badgeFill, badgeInk);
    };
}

// Down switches to the Stop icon and the "Stop recording" text, which changes the measured width.
Look recordButton() {
    return [](QPainter& p, const QRect& r, State s) {
        QColor fill = Raised, border = CardBorder, dot = Danger, ink = Text;
        QString text = QStringLiteral("Record");
        Glyph g = Glyph::Record;
        if (s == State::Over) {
            fill = RaisedHover;
            border = Danger;
        } else if (s == State::Down) {
            fill = QColor(78, 34, 38);
            border = Danger;
            dot = Qt::white;
            ink = Qt::white;
            text = QStringLiteral("Stop recording");
            g = Glyph::Stop;
        } else if (s == State::Disable) {
            fill = DisabledFill;
            border = Qt::transparent;
            dot = ink = DisabledText;
        }
        paint::box(p, r, ControlRadius, fill, border);
        const QFont f = font(13, QFont::DemiBold);
        // The 22 pixels are the 16 pixel icon plus a 6 pixel gap. Icon and text are centred
        // together as one group.
        const int w = QFontMetrics(f).horizontalAdvance(text) + 22;
        const int x0 = r.left() + (r.width() - w) / 2;
        drawGlyph(p, g, QRectF(x0, r.top() + (r.height() - 16) / 2, 16, 16), dot);
        paint::text(p, QRect(x0 + 22, r.top(), r.right() - 5 - x0 - 22, r.height()), text, f, ink);
    };
}

// The state is ignored, so every state picture shows the same text.
Look label(const QString& text, const QFont& f, const QColor& colour, int flags) {
    return [=](QPainter& p, const QRect& r, State) { paint::text(p, r, text, f, colour, flags); };
}

// Wraps a state-independent drawing, moved into the lambda, as a Look.
Look still(std::function<void(QPainter&, const QRect&)> draw) {
    return [draw = std::move(draw)](QPainter& p, const QRect& r, State) { draw(p, r); };
}

// A rounded box with a 22 pixel mouse icon in its centre marks where a picture goes. It is the
// same in every state.
Look placeholder() {
    return [](QPainter& p, const QRect& r, State) {
        paint::box(p, r, 6, RaisedDown, CardBorder);
        drawGlyph(p, Glyph::Mouse, QRectF(r.center().x() - 11, r.center().y() - 11, 22, 22),
                  TextMuted);
    };
}

}  // namespace skingen::look
