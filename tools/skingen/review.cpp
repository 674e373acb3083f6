/*
 * Produces the review PNGs. writeReview runs the contract check, renders every skin at 1x, paints
 * its texts back in and keeps the result by file name. compose starts from the first state
 * picture, then pastes in regions of the second picture for hovered elements and the third for
 * checked ones. It adds device pictures, slider thumbs, tinted swatches and captions. Each result
 * is cut to its mask with transparent outside pixels, and the frame is also combined with each
 * page in turn.
 */
#include "review.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "arrows.h"
#include "contract_check.h"
#include "device_pictures.h"
#include "frame_geometry.h"
#include "render.h"
#include "skins.h"
#include "theme.h"

namespace skingen {
namespace {

// Pairs a skin's table with its 1x pictures, whose texts writeReview has already painted in.
struct Rendered {
    SkinSpec spec;
    SkinPictures pictures;
};

// Returns the first element with that name, or null when the skin has none, so callers skip review
// entries for absent elements.
const Element* find(const SkinSpec& spec, const std::string& name) {
    const auto it = std::find_if(spec.elements.begin(), spec.elements.end(),
                                 [&name](const Element& e) { return e.name == name; });
    return it == spec.elements.end() ? nullptr : &*it;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Copies the same rectangle from source to target, so both images must share coordinates, as all
// state pictures of one skin do.
void copyRect(QImage& target, const QImage& source, const QRect& r) {
    QPainter p(&target);
    p.drawImage(r.topLeft(), source, r);
}

void paintDevicePictures(QImage& image, const SkinSpec& spec, Device device) {
    // Device pictures are built once, at 1x, on first use, and reused for every skin.
    static const auto pictures = devicePictures(1);
    const std::string model = modelName(device).toStdString();
    const std::pair<const char*, const char*> places[] = {
        {"MouseImage", "_Mouse.jpg"}, {"WebImage", "_Web.jpg"}, {"HintImage", "_Hint.jpg"}};
    // Only skins that have an element of one of these names get a picture there: the one whose
    // file is the device's model name plus the suffix.
    for (const auto& [element, suffix] : places) {
        const Element* e = find(spec, element);
        if (e == nullptr) {
            continue;
        }
        for (const DevicePicture& shown : pictures) {
            if (shown.file == model + suffix) {
                // Encoded with encodeJpeg and decoded again, so the review shows the picture after
                // lossy JPEG encoding; its texts are then painted in as state 0.
                QImage decoded = QImage::fromData(encodeJpeg(shown.picture), "JPG");
                paintTexts(decoded, shown.texts, 0);
                QPainter p(&image);
                // Only the element's size is taken from the picture's top-left corner; the rest is
                // cut off.
                p.drawImage(e->rect.topLeft(), decoded, QRect(QPoint(0, 0), e->rect.size()));
            }
        }
    }
}

void paintSlider(QImage& image, const Rendered& r, const ReviewSlider& s) {
    static const auto arrows = arrowPictures(1);
    const Element* e = find(r.spec, s.element);
    if (e == nullptr) {
        return;
    }
    // The thumb is the second picture of the arrow pair chosen by s.arrow.
    const QImage& thumb = arrows[static_cast<std::size_t>(s.arrow)].second;
    const QRect track = e->rect;
    // A reversed slider counts from the maximum: on 0..10, position 3 reversed gives v = 7.
    const int v = s.reversed ? s.maximum - s.position : s.position;
    // Same rounding as the ticks of the sensitivity page, so the thumb lands where the look put
    // its ticks; maximum must exceed minimum.
    const float scale = static_cast<float>(track.width() - thumb.width()) /
                        static_cast<float>(s.maximum - s.minimum);
    const int offset = static_cast<int>(static_cast<float>(v - s.minimum) * scale + 0.5f);
    const QRect thumbRect(track.left() + offset, track.top(), thumb.width(), thumb.height());
    const QRect fill(track.left(), track.top(), thumbRect.left() + thumb.width() / 2 - track.left(),
                     track.height());
    // The track up to the thumb's centre is copied from the third state picture, which shows it
    // filled.
    copyRect(image, r.pictures.states[2], fill);
    // The thumb's left-middle pixel is taken as its key colour, and pixels of that colour are
    // skipped so the track shows through.
    const QRgb key = thumb.pixel(0, thumb.height() / 2);
    for (int y = 0; y < thumb.height(); ++y) {
        for (int x = 0; x < thumb.width(); ++x) {
            if (thumb.pixel(x, y) != key) {
                image.setPixel(thumbRect.left() + x, thumbRect.top() + y, thumb.pixel(x, y));
            }
        }
    }
}

// Only near-white pixels, with every channel at 230 or more, take the colour, so the swatch's
// light face is tinted and darker edges stay.
void tintSwatch(QImage& image, const QRect& r, const QColor& colour) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) >= 230 && qGreen(c) >= 230 && qBlue(c) >= 230) {
                image.setPixel(x, y, colour.rgb());
            }
        }
    }
}

void drawCaption(QImage& image, const QImage& normal, const Element& e, const ReviewCaption& c) {
    QColor colour = c.colour;
    // Without a set colour, the caption takes the inverse of the first picture's pixel at the
    // element's centre: a background of (30,40,50) gives (225,215,205).
    if (!colour.isValid()) {
        const QRgb back =
            normal.pixel(e.rect.left() + e.rect.width() / 2, e.rect.top() + e.rect.height() / 2);
        colour = QColor(255 - qRed(back), 255 - qGreen(back), 255 - qBlue(back));
    }
    const QRect box = e.rect.adjusted(c.leftInset, 0, -c.rightInset, 0);
    const QFont f =
        theme::font(theme::pixelsOfPoints(c.pointSize), c.bold ? QFont::Bold : QFont::Normal);
    // Text too long for the box, after insets, is cut with an ellipsis.
    const QString text = QFontMetrics(f).elidedText(c.text, Qt::ElideRight, box.width());
    QPainter p(&image);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, Qt::AlignVCenter | (c.centred ? Qt::AlignHCenter : Qt::AlignLeft), text);
}

// The skin as the program shows it: device pictures painted in, sliders and swatches set,
// captions written; with `interactive`, hovered and checked elements as well.
QImage compose(const Rendered& r, bool interactive, Device device) {
    QImage image = r.pictures.states[0].copy();
    paintDevicePictures(image, r.spec, device);
    const Review& review = r.spec.review;
    if (interactive) {
        for (const Element& e : r.spec.elements) {
            // Checked wins when an element is in both lists.
            if (contains(review.checked, e.name)) {
                copyRect(image, r.pictures.states[2], e.rect);
            } else if (contains(review.hovered, e.name)) {
                copyRect(image, r.pictures.states[1], e.rect);
            }
        }
    }
    for (const ReviewSlider& s : review.sliders) {
        paintSlider(image, r, s);
    }
    for (const ReviewSwatch& s : review.swatches) {
        if (const Element* e = find(r.spec, s.element)) {
            tintSwatch(image, e->rect, s.colour);
        }
    }
    for (const ReviewCaption& c : review.captions) {
        if (const Element* e = find(r.spec, c.element)) {
            ReviewCaption shown = c;
            // A white caption on a hovered element turns accent-coloured, and a caption tied to a
            // checked element shows its checked text instead.
            if (interactive && contains(review.hovered, c.element) && c.colour == Qt::white) {
                shown.colour = theme::Accent;
            }
            if (interactive && !c.checkedBy.empty() && contains(review.checked, c.checkedBy)) {
                shown.text = c.checkedText;
            }
            drawCaption(image, r.pictures.states[0], *e, shown);
        }
    }
    return image;
}

QImage masked(const QImage& image, const QImage& mask) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (mask.pixel(x, y) == qRgb(255, 255, 255)) {
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    return out;
}

void save(const QImage& image, const std::filesystem::path& path) {
    if (!image.save(QString::fromStdString(path.string()), "PNG")) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The frame with one page in front, its page button checked.
QImage mainWindow(const Rendered& frame, const Rendered& page, const std::string& pageButton,
                  Device device) {
    // A copy, so the frame's own review lists stay unchanged; only Profile1 and this page's button
    // are checked, and nothing is hovered.
    Rendered shownFrame = frame;
    shownFrame.spec.review.checked = {"Profile1", pageButton};
    shownFrame.spec.review.hovered.clear();
    QImage image = compose(shownFrame, true, device);
    const QImage pageImage = compose(page, true, device);
    QPainter p(&image);
    // The page goes at PagePosition, and the whole is cut with the frame's mask, not the page's.
    p.drawImage(geometry::PagePosition.topLeft(), pageImage);
    p.end();
    return masked(image, frame.pictures.mask);
}

}  // namespace

void writeReview(const std::filesystem::path& folder) {
    std::vector<SkinSpec> skins = allSkins();
    checkContract(skins);
    std::filesystem::create_directories(folder);
    std::map<std::string, Rendered> rendered;
    for (SkinSpec& spec : skins) {
        // Rendering at 1x also runs renderSkin's outside-elements check on every skin.
        SkinPictures pictures = renderSkin(spec, 1);
        for (std::size_t state = 0; state < pictures.states.size(); ++state) {
            paintTexts(pictures.states[state], pictures.texts, state);
        }
        const std::string file = spec.file;
        // Keyed by file; emplace keeps the first skin if two share a file name.
        rendered.emplace(file, Rendered{std::move(spec), std::move(pictures)});
    }
    for (const auto& [file, r] : rendered) {
        // Only the VX18 main page shows VX18 pictures; every other skin uses VX14.
        const Device device = file == "skin_VX18_main_control.ini" ? Device::VX18 : Device::VX14;
        // Two files per skin: one at rest, and one with its hovered and checked elements.
        save(masked(compose(r, false, device), r.pictures.mask), folder / (r.spec.stem() + ".png"));
        save(masked(compose(r, true, device), r.pictures.mask),
             folder / (r.spec.stem() + "_interactive.png"));
    }
    // at throws std::out_of_range if this file or any page below is missing.
    const Rendered& frame = rendered.at("skin_config.ini");
    const std::tuple<const char*, const char*, Device> pages[] = {
        {"skin_main_control.ini", "Buttons", Device::VX14},
        {"skin_VX18_main_control.ini", "Buttons", Device::VX18},
        {"skin_sensitivity.ini", "Sensitivity", Device::VX14},
        {"skin_macro_manager.ini", "Macro", Device::VX14},
        {"skin_color_control.ini", "Mode Settings", Device::VX14},
        {"skin_help_control.ini", "Help", Device::VX14},
    };
    for (const auto& [file, button, device] : pages) {
        const Rendered& page = rendered.at(file);
        save(mainWindow(frame, page, button, device),
             folder / ("main_" + page.spec.stem() + ".png"));
    }
}

}  // namespace skingen
