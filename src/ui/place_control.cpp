/*
 * Moves a Qt widget onto a named skin element: the element is found and hidden, its rectangle
 * offset by the skin image's position becomes the widget's geometry, and its font size and colours
 * become the widget's font and palette. PlaceControlSampled finds the element only to compute a
 * sample point, then hands over to PlaceControl.
 */
#include "ui/place_control.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPalette>

#include "platform/core/qt_text.h"
#include "platform/window/font_units.h"
#include "platform/window/skin_host.h"

namespace korvane {

QColor ToQColor(TColor colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

bool PlaceControl(TSkin* skin, std::string_view name, QWidget* control, TColor fontColour,
                  TColor backColour) {
    const TSkinButton* e = skin ? skin->FindButton(name) : nullptr;
    if (!e) {
        control->hide();
        return false;
    }
    // Element areas are relative to the skin image, so its position is added; without an image the
    // offset is zero.
    const TPoint origin = skin->Image() ? skin->Image()->Position() : TPoint{};
    QRect target(e->Area.Rect.Left + origin.X, e->Area.Rect.Top + origin.Y, e->Area.Rect.Width(),
                 e->Area.Rect.Height());
    // These tests run before the edit-box branch, which replaces the font colour anyway, so an
    // edit box ignores the fontColour argument.
    if (fontColour == -1) fontColour = e->TextColor;
    if (backColour == -1) backColour = e->BackColor;
    // The control covers the element, which is no longer drawn or hit, and takes its name.
    skin->HideButton(name);
    const SkinHost* host = SkinHost::Of(*skin);
    const std::u16string accessibleName =
        host ? host->Describe(*skin, *e).name : PlainDescription(*e).name;
    control->setAccessibleName(ToQString(accessibleName));

    const int pixels = PointsToPixels(e->NormalFont.Size);
    if (control->font().pixelSize() != pixels) {
        QFont font = control->font();
        font.setPixelSize(pixels);
        control->setFont(font);
    }
    const bool edit = qobject_cast<QLineEdit*>(control) != nullptr;
    if (edit) {
        const int height = pixels + 4;
        // With 12 pixels the box is 16 high; in a 24-high element its top moves down (24 - 16) / 2
        // = 4, the division rounding toward zero.
        target.setTop(target.top() + (target.height() - height) / 2);
        target.setHeight(height);
        fontColour = e->NormalFont.Color;
    }
    control->setGeometry(target);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, ToQColor(fontColour));
    palette.setColor(QPalette::WindowText, ToQColor(fontColour));
    // Only edit boxes and item views get the back colour as Base; other widgets keep their own
    // background.
    if (edit || qobject_cast<QAbstractItemView*>(control)) {
        palette.setColor(QPalette::Base, ToQColor(backColour));
    }
    control->setPalette(palette);
    control->show();
    control->raise();
    return true;
}

bool PlaceControlSampled(TSkin* skin, std::string_view name, QWidget* control, std::int32_t dx,
                         std::int32_t dy) {
    const TSkinButton* e = skin ? skin->FindButton(name) : nullptr;
    if (!e) {
        control->hide();
        return false;
    }
    // The sample point uses DrawRect without the image offset that PlaceControl adds; the sampled
    // colour becomes backColour, and fontColour -1 takes TextColor.
    const std::int32_t x = e->DrawRect.Left + dx;
    const std::int32_t y = e->DrawRect.Top + dy;
    return PlaceControl(skin, name, control, -1, skin->ShownColor({x, y}, e->BackColor));
}

}  // namespace korvane
