#pragma once
// What assistive technology and the keyboard need to know of an element: the role it plays,
// the name it is read out by, and the outline of the shape a focus ring follows.

#include <array>
#include <string>
#include <string_view>

#include "skin/skin_button.h"

namespace korvane {

class TSkin;

enum class AccessRole {
    PushButton,
    CheckBox,
    RadioButton,
    Slider,
    SpinBox,
    PageTab,
    Label,
    Picture,
};

// The role an element's kind gives it: check elements are check boxes or, in a group, radio
// buttons; plain elements and swatches are push buttons.
AccessRole RoleOfKind(const TSkinButton& element);

// Roles that take a click from the keyboard and so take the focus.
bool IsClickableRole(AccessRole role);

struct ElementDescription {
    AccessRole role = AccessRole::PushButton;
    std::u16string name;
    std::u16string description;  // what the element is when its name is only its caption
};

// Names and roles of the elements of every skin window, in the user interface's language.
class ElementNamer {
public:
    virtual ~ElementNamer() = default;
    virtual ElementDescription Describe(const TSkin& skin, const TSkinButton& element) const = 0;
    // What a window showing the skin file says, where its pictures carry a message (the
    // skinned dialogs); empty otherwise.
    virtual std::u16string WindowMessage(std::string_view skinFile) const = 0;
};

// Without a namer: the role of the kind, and the caption or else the element's own name.
ElementDescription PlainDescription(const TSkinButton& element);

// The corners of the element's main area as it is hit-tested (top-left, top-right,
// bottom-right, bottom-left): the top row leans by SkewX, the left column by SkewY.
std::array<TPoint, 4> ElementOutline(const TSkinButton& element);

}  // namespace korvane
