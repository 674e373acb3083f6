// The skinned message dialogs: the question or notice is part of the picture.

#include "looks.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"
#include "window_chrome.h"

namespace skingen {
namespace {

using namespace theme;

// All four message dialogs share this size, and both the paragraph box and the command row are
// derived from it.
constexpr QSize Dialog{440, 220};

// A question dialog gets the question glyph in the accent colour and the names from
// chrome::dialogNames(true). A notice gets the warning glyph.
struct Message {
    const char* file;
    Glyph glyph;
    const char* title;
    const char* text;
    bool question;
    const char* okText;
};

constexpr Message Messages[] = {
    {"skin_reset_warn.ini", Glyph::Reset, "Reset profile",
     "Restore this profile's buttons, DPI levels, colours and pointer settings to their factory "
     "values and send it to the mouse?",
     true, "Reset"},
    {"skin_click_warn.ini", Glyph::Mouse, "Left click needed",
     "This is the only button with the left click, so it cannot be changed. Give the left click "
     "to another button first.",
     false, "OK"},
    {"skin_macro_set_warn.ini", Glyph::Keyboard, "No macro selected",
     "Choose a macro, or create one with New, before you start recording.", false, "OK"},
    {"skin_delete_macro_warn.ini", Glyph::Trash, "Delete macro",
     "Delete the selected macro? Buttons that play it keep their copy until you change them.", true,
     "Delete"},
};

SkinSpec dialog(const Message& m) {
    SkinSpec s;
    s.file = m.file;
    s.size = Dialog;
    s.window = true;
    // The lambda copies m. Its text fields point at string literals, which live for the whole
    // program.
    s.background = [m](QPainter& p) {
        chrome::windowBackground(p, Dialog, m.glyph, m.title);
        drawGlyph(p, m.question ? Glyph::Question : Glyph::Warning, QRectF(20, 72, 28, 28),
                  m.question ? Accent : Warning);
        // The paragraph box is Dialog.width() − 88 wide. For the 440-wide dialog it runs from x 64
        // to 415, leaving 24 pixels at the right.
        paint::paragraph(p, QRect(64, 70, Dialog.width() - 88, 84), m.text, font(14), Text);
    };
    s.elements = chrome::commands(Dialog, chrome::dialogNames(m.question), m.okText);
    s.review.hovered = {"BUTTON_OK"};
    return s;
}

}  // namespace

// Produces one skin per Messages entry, in table order.
std::vector<SkinSpec> dialogSkins() {
    std::vector<SkinSpec> skins;
    for (const Message& m : Messages) {
        skins.push_back(dialog(m));
    }
    return skins;
}

}  // namespace skingen
