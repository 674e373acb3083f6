/*
 * Gives an element its accessible role by kind, a fallback name and role for when no namer exists,
 * and the slanted outline a focus ring follows.
 */
#include "skin/element_access.h"

#include "configuration/byte_image.h"

namespace korvane {

AccessRole RoleOfKind(const TSkinButton& e) {
    switch (e.Kind) {
        case TSkinButtonKind::sbkCheck:
            // A negative Group means the check element is in no group.
            return e.Group < 0 ? AccessRole::CheckBox : AccessRole::RadioButton;
        case TSkinButtonKind::sbkSpin:
            return AccessRole::SpinBox;
        case TSkinButtonKind::sbkSlider:
            return AccessRole::Slider;
        case TSkinButtonKind::sbkPlain:
        case TSkinButtonKind::sbkSwatch:
            break;
    }
    // Plain, swatch and any kind not listed end here.
    return AccessRole::PushButton;
}

bool IsClickableRole(AccessRole role) {
    return role != AccessRole::Label && role != AccessRole::Picture;
}

ElementDescription PlainDescription(const TSkinButton& e) {
    ElementDescription d;
    d.role = RoleOfKind(e);
    // An empty caption falls back to the element's UTF-8 name; the description stays empty.
    d.name = e.Caption.empty() ? Utf8ToUtf16(e.Name) : e.Caption;
    return d;
}

std::array<TPoint, 4> ElementOutline(const TSkinButton& e) {
    const TRect& r = e.Area.Rect;
    return {{{r.Left + e.SkewX, r.Top + e.SkewY},
             {r.Right + e.SkewX, r.Top},
             {r.Right, r.Bottom},
             {r.Left, r.Bottom + e.SkewY}}};
}

}  // namespace korvane
