/*
 * Draws three pictures for each device type and encodes them as JPEG: a mouse card, a model banner
 * and a hint strip. Each canvas holds scale physical pixels per logical pixel, so drawing code
 * uses logical coordinates. devicePictures runs each drawing while a paint::LeavingTexts object is
 * alive and collects the LeftText values handed to its callback. Each collected text gets state
 * mask 0xF and is then clipped to the picture's logical size. The file names are built from the
 * model name, such as VX14_Mouse.jpg.
 */
#include "device_pictures.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <functional>

#include "device.h"
#include "frame_geometry.h"
#include "glyphs.h"
#include "mouse_art.h"
#include "paint.h"
#include "theme.h"

namespace skingen {
namespace {

using namespace theme;

// The pictures sit on the sidebar, the header and the pages alike; their corners take a
// colour between those surfaces.
const QColor Corner{25, 29, 35};

// The canvas is sized in physical pixels and has its device pixel ratio set to scale. For example,
// the 176x112 mouse picture at scale 2 is 352x224 pixels. Format_RGB32 has no alpha, so Corner
// shows wherever nothing is drawn.
QImage canvas(QSize size, int scale) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Corner);
    return image;
}

QImage mousePicture(Device device, int scale) {
    QImage image = canvas(geometry::MousePicture, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset puts the 1-pixel border stroke on whole pixels instead of straddling
    // the image edge.
    const QRectF card(0.5, 0.5, geometry::MousePicture.width() - 1.0,
                      geometry::MousePicture.height() - 1.0);
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0, QColor(38, 44, 53));
    g.setColorAt(1, QColor(22, 25, 31));
    p.setPen(QPen(CardBorder, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(card, 8, 8);

    // The gradient radius is 70 while the ellipse reaches 80 to each side, so its outer 10 pixels
    // get the end stop's alpha of 0.
    QRadialGradient glow(QPointF(100, 78), 70);
    glow.setColorAt(0, QColor(28, 168, 204, 70));
    glow.setColorAt(1, QColor(28, 168, 204, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(100, 78), 80, 30);

    const MouseArt& art = mouseArt(device);
    // save and restore keep the transform away from the texts drawn afterwards. The art is drawn
    // at minus half its size, so its centre lands on (98, 62), turned 62 degrees and scaled to
    // 0.34.
    p.save();
    p.translate(98, 62);
    p.rotate(62);
    p.scale(0.34, 0.34);
    drawMouse(p, art, QPointF(-art.size.width() / 2, -art.size.height() / 2));
    p.restore();

    paint::text(p, QRect(12, 10, 100, 18), modelName(device), font(15, QFont::Bold), Text);
    paint::text(p, QRect(12, 28, 100, 14), QStringLiteral("Wireless"), font(11), TextSecondary);
    return image;
}

QImage webPicture(Device device, int scale) {
    QImage image = canvas(geometry::WebPicture, scale);
    QPainter p(&image);
    const int height = geometry::WebPicture.height();
    paint::box(p, QRect(QPoint(0, 0), geometry::WebPicture), 7, Raised, CardBorder);
    paint::text(p, QRect(12, 0, 60, height), modelName(device), font(16, QFont::Bold), Accent);
    QFont small = font(10, QFont::DemiBold);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    small.setCapitalization(QFont::AllUppercase);
    paint::text(p, QRect(62, 0, 140, height), QStringLiteral("Gaming mouse"), small, TextSecondary);
    return image;
}

QImage hintPicture(Device device, int scale) {
    QImage image = canvas(geometry::HintPicture, scale);
    QPainter p(&image);
    paint::box(p, QRect(QPoint(0, 0), geometry::HintPicture), 7, QColor(21, 44, 53),
               QColor(30, 74, 88));
    drawGlyph(p, Glyph::Bulb, QRectF(10, 8, 16, 16), AccentHover);
    // VX14 gets the DPI-button tip, and every other device type, here only VX18, gets the
    // thumb-buttons tip.
    const QString tip = device == Device::VX14
                            ? QStringLiteral("The DPI button steps through your levels")
                            : QStringLiteral("Buttons 4 and 5 sit under your thumb");
    paint::text(p, QRect(34, 0, 224, geometry::HintPicture.height()), tip, font(12), Text);
    return image;
}

}  // namespace

// Encodes at quality 95 into an in-memory QBuffer, so no file is touched. The caller decides what
// to do with the bytes.
QByteArray encodeJpeg(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return bytes;
}

std::vector<DevicePicture> devicePictures(int scale) {
    std::vector<DevicePicture> pictures;
    const auto add = [&pictures](std::string file, const std::function<QImage()>& draw) {
        DevicePicture made{std::move(file), {}, {}};
        {
            const paint::LeavingTexts leaving([&made](const paint::LeftText& text) {
                made.texts.push_back({text, 0xFu});
            });
            made.picture = draw();
        }
        for (StateText& text : made.texts) {
            // deviceIndependentSize divides by the device pixel ratio, so at scale 2 the clip box
            // is still 176x112 for the mouse picture rather than 352x224. A text box running past
            // the picture is cut at its edge.
            const QSize logical = made.picture.deviceIndependentSize().toSize();
            text.text.rect = text.text.rect.intersected(QRect(QPoint(0, 0), logical));
        }
        pictures.push_back(std::move(made));
    };
    for (Device d : Devices) {
        const std::string model = modelName(d).toStdString();
        add(model + "_Mouse.jpg", [d, scale] { return mousePicture(d, scale); });
        add(model + "_Web.jpg", [d, scale] { return webPicture(d, scale); });
        add(model + "_Hint.jpg", [d, scale] { return hintPicture(d, scale); });
    }
    return pictures;
}

}  // namespace skingen
