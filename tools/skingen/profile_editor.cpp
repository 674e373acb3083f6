// The application profile editor: the profile's name and the program it belongs to.

#include "looks.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"
#include "window_chrome.h"

namespace skingen {
namespace {

using namespace theme;

// Room under the caption of the path for the program's note where profiles cannot follow the
// active application (Wayland).
constexpr QSize Editor{480, 284};

void background(QPainter& p) {
    chrome::windowBackground(p, Editor, Glyph::Pencil, QStringLiteral("Application profile"));
    const QFont f = font(14);
    paint::text(p, QRect(20, 72, 120, 28), QStringLiteral("Profile name"), f, Text);
    paint::text(p, QRect(20, 118, 120, 28), QStringLiteral("Program"), f, Text);
    paint::text(p, QRect(140, 150, 320, 18),
                QStringLiteral("The game or application this profile is made for."), font(12),
                TextMuted);
}

}  // namespace

SkinSpec profileEditorSkin() {
    SkinSpec s;
    s.file = "skin_profile.ini";
    s.size = Editor;
    s.window = true;
    s.background = background;
    s.elements = chrome::commands(Editor, chrome::popupNames(), QStringLiteral("OK"));
    s.elements.push_back({"Profile name", QRect(144, 75, 316, 22), look::field()});
    s.elements.push_back({"Gaming path to executeable", QRect(144, 121, 220, 22), look::field()});
    s.elements.push_back(
        {"browser1", QRect(376, 116, 88, 32),
         look::button(QStringLiteral("Browse"), look::Tone::Secondary, Glyph::Folder)});
    s.review.hovered = {"browser1"};
    return s;
}

}  // namespace skingen
