/*
 * Renders a skin's table into pictures. For each of the four states, it paints the background and
 * every element's look onto a fresh image; texts that paint reports through LeavingTexts are
 * gathered into one list and merged across states. Windows also get a rounded mask and a one-pixel
 * outline inside it. At 1x, a check requires pixels outside every element to be identical in all
 * states. paintTexts can later draw the gathered texts back into a picture.
 */
#include "render.h"

#include <QPainter>
#include <stdexcept>

#include "theme.h"

namespace skingen {
namespace {

bool insideRoundedRect(int x, int y, QSize size, int radius) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = px < radius                  ? radius
                      : px > size.width() - radius ? size.width() - radius
                                                   : px;
    const double cy = py < radius                   ? radius
                      : py > size.height() - radius ? size.height() - radius
                                                    : py;
    const double dx = px - cx;
    const double dy = py - cy;
    return dx * dx + dy * dy <= double(radius) * radius;
}

// Anything beyond the image counts as outside, so pixels on the picture's own edge always get the
// border.
bool outside(const QImage& mask, int x, int y) {
    if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) {
        return true;
    }
    return mask.pixel(x, y) == qRgb(255, 255, 255);
}

// A one-pixel border along the inside of the mask, so the outline is crisp however the
// window system cuts the shape.
void drawOutline(QImage& image, const QImage& mask) {
    const QRgb border = theme::Outline.rgb();
    // Outside pixels are made white to match the mask. Inside pixels with an outside 4-neighbour
    // take the border colour, and the rest keep what was painted.
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (outside(mask, x, y)) {
                image.setPixel(x, y, qRgb(255, 255, 255));
            } else if (outside(mask, x - 1, y) || outside(mask, x + 1, y) ||
                       outside(mask, x, y - 1) || outside(mask, x, y + 1)) {
                image.setPixel(x, y, border);
            }
        }
    }
}

bool sameText(const paint::LeftText& a, const paint::LeftText& b) {
    return a.rect == b.rect && a.english == b.english && a.font == b.font && a.colour == b.colour &&
           a.flags == b.flags;
}

// Records the texts of one state picture, each once with every state that shows it.
void addText(std::vector<StateText>& texts, const paint::LeftText& text, QSize size,
             std::size_t state) {
    // The text is clipped to the picture first, and a text wholly outside it is dropped.
    paint::LeftText inside = text;
    inside.rect = text.rect.intersected(QRect(QPoint(0, 0), size));
    if (inside.rect.isEmpty()) {
        return;
    }
    // Identical texts (same rect, wording, font, colour and flags) are stored once, with one bit
    // per state, so a label shown in all four states ends with states == 0b1111.
    for (StateText& known : texts) {
        if (sameText(known.text, inside)) {
            known.states |= 1u << state;
            return;
        }
    }
    texts.push_back({inside, 1u << state});
}

QImage paintState(const SkinSpec& spec, State state, std::vector<StateText>& texts, int scale) {
    // Declared before the painter, so it stays active through all the painting below and tags each
    // reported text with this state.
    const paint::LeavingTexts leaving([&](const paint::LeftText& text) {
        addText(texts, text, spec.size, static_cast<std::size_t>(state));
    });
    // The painter works in logical pixels whatever the scale.
    QImage image(spec.size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(theme::Window);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    if (spec.background) {
        spec.background(p);
    }
    for (const Element& e : spec.elements) {
        if (e.look) {
            // save and restore keep one look's pen, brush or clip from leaking into the next look.
            p.save();
            e.look(p, e.rect, state);
            p.restore();
        }
    }
    return image;
}

void requireSameOutsideElements(const SkinSpec& spec, const SkinPictures& pictures) {
    // Marks in white every pixel covered by any element's rect; the inner scope ends the painter
    // before the image is read.
    QImage covered(spec.size, QImage::Format_Grayscale8);
    covered.fill(0);
    {
        QPainter p(&covered);
        for (const Element& e : spec.elements) {
            p.fillRect(e.rect, Qt::white);
        }
    }
    // Every other state picture is compared with the first, pixel by pixel, and the first
    // differing uncovered pixel throws with its coordinates.
    const QImage& normal = pictures.states[0];
    for (std::size_t s = 1; s < pictures.states.size(); ++s) {
        const QImage& other = pictures.states[s];
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                if (qGray(covered.pixel(x, y)) == 0 && normal.pixel(x, y) != other.pixel(x, y)) {
                    throw std::runtime_error(spec.file + ": state picture " + std::to_string(s) +
                                             " differs outside every element at " +
                                             std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
    }
}

}  // namespace

void paintTexts(QImage& picture, const std::vector<StateText>& texts, std::size_t state) {
    QPainter p(&picture);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const StateText& t : texts) {
        // Only texts with this state's bit set are drawn.
        if ((t.states & (1u << state)) != 0) {
            paint::text(p, t.text.rect, t.text.english, t.text.font, t.text.colour, t.text.flags);
        }
    }
}

QImage windowMask(QSize size, bool rounded) {
    QImage mask(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Non-window skins get an all-black mask, meaning the whole rectangle counts as
            // inside.
            const bool in = !rounded || insideRoundedRect(x, y, size, theme::WindowRadius);
            mask.setPixel(x, y, in ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return mask;
}

SkinPictures renderSkin(const SkinSpec& spec, int scale) {
    SkinPictures pictures;
    pictures.mask = windowMask(spec.size, spec.window);
    // The window takes the shape of the 1x mask at every scale; the outline follows it.
    const QImage outlineMask = pictures.mask.scaled(spec.size * scale);
    for (std::size_t i = 0; i < pictures.states.size(); ++i) {
        // All states add to the same text list, which is what lets addText merge one text across
        // states.
        pictures.states[i] = paintState(spec, States[i], pictures.texts, scale);
        if (spec.window) {
            drawOutline(pictures.states[i], outlineMask);
        }
    }
    // The table's looks are checked once, at 1x.
    if (scale == 1) {
        requireSameOutsideElements(spec, pictures);
    }
    return pictures;
}

}  // namespace skingen
