// The pop-up window's small modes: key combination, mouse and keyboard fire keys, and the
// choice of a macro.

#include "looks.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"
#include "window_chrome.h"

namespace skingen {
namespace {

using namespace theme;

// Every pop-up here has this size; the window background and the command elements are both laid
// out from it.
constexpr QSize Popup{440, 280};
// A label runs from LabelLeft up to ControlLeft, which gives it 140 pixels before the controls
// start.
constexpr int LabelLeft = 20;
constexpr int ControlLeft = 160;

// Builds the shared frame of a pop-up: the window background with its glyph and title, then the
// caller's `content` on top, and the command elements from chrome::commands. Callers append their
// own elements after these.
SkinSpec popup(std::string file, Glyph glyph, QString title,
               std::function<void(QPainter&)> content) {
    SkinSpec s;
    s.file = std::move(file);
    s.size = Popup;
    s.window = true;
    // glyph, title and content are captured by value because the background is only called later,
    // at render time, after this function has returned.
    s.background = [glyph, title, content = std::move(content)](QPainter& p) {
        chrome::windowBackground(p, Popup, glyph, title);
        content(p);
    };
    s.elements = chrome::commands(Popup, chrome::popupNames(), QStringLiteral("OK"));
    return s;
}

void rowLabel(QPainter& p, int y, const QString& text, const QString& note = {}) {
    paint::text(p, QRect(LabelLeft, y, ControlLeft - LabelLeft, 28), text, font(14), Text);
    if (!note.isEmpty()) {
        // The note sits 150 pixels past ControlLeft, to the right of the control, in smaller muted
        // text; an empty note draws nothing.
        paint::text(p, QRect(ControlLeft + 150, y, 120, 28), note, font(12), TextMuted);
    }
}

void hint(QPainter& p, int y, const QString& text) {
    drawGlyph(p, Glyph::Info, QRectF(LabelLeft, y + 1, 16, 16), TextSecondary);
    // The paragraph starts right of the info sign and is Popup.width() − 64 = 376 pixels wide, so
    // it ends at x 420 and leaves a 20-pixel right margin.
    paint::paragraph(p, QRect(LabelLeft + 24, y, Popup.width() - 64, 40), text, font(12),
                     TextSecondary);
}

// Fire keys: what to repeat, how fast and how often.
SkinSpec fireKey(std::string file, QString title, QString what, QRect whatRect, Look whatLook,
                 QString hintText) {
    SkinSpec s =
        popup(std::move(file), Glyph::Record, std::move(title), [what, hintText](QPainter& p) {
            // The label rows are 72, 116 and 160. The speed and times fields sit 3 pixels below
            // their rows: a 22-high field at 119 lies centred in the 28-high label box from 116 to
            // 144.
            rowLabel(p, 72, what);
            rowLabel(p, 116, QStringLiteral("Speed"), QStringLiteral("2 to 255"));
            rowLabel(p, 160, QStringLiteral("Repeat count"), QStringLiteral("0 to 20"));
            hint(p, 198, hintText);
        });
    // The first control is always named "btn" whatever its look: a dropdown for the mouse, a field
    // for the keyboard.
    s.elements.push_back({"btn", whatRect, std::move(whatLook)});
    s.elements.push_back({"speed", QRect(ControlLeft + 4, 119, 132, 22), look::field()});
    s.elements.push_back({"times", QRect(ControlLeft + 4, 163, 132, 22), look::field()});
    return s;
}

}  // namespace

SkinSpec keyCombinationSkin() {
    SkinSpec s = popup(
        "skin_shortcut.ini", Glyph::Keyboard, QStringLiteral("Key combination"), [](QPainter& p) {
            paint::sectionTitle(p, QPoint(LabelLeft, 66), QStringLiteral("Modifiers"));
            paint::sectionTitle(p, QPoint(LabelLeft, 134), QStringLiteral("Key"));
            hint(p, 190,
                 QStringLiteral("Click the key box, then press the key the button should send. "
                                "Modifiers held with it are set too (Ctrl+Shift+S sets Ctrl and "
                                "Shift); a modifier pressed alone is the key."));
        });
    // names are the element names and texts are what the segments show, so the element named
    // "Win+" is labelled Super.
    const char* names[] = {"None", "Ctrl", "Shift", "Alt", "Win+"};
    const char* texts[] = {"None", "Ctrl", "Shift", "Alt", "Super"};
    // Five 72-pixel segments on an 80-pixel pitch; the fifth runs from 20 + 320 = 340 to 412.
    for (int i = 0; i < 5; ++i) {
        s.elements.push_back(
            {names[i], QRect(LabelLeft + 80 * i, 86, 72, 30), look::segment(texts[i])});
    }
    s.elements.push_back({"Single Key", QRect(LabelLeft + 4, 157, 384, 22), look::field()});
    // Review state only: this shows checked and hovered segments in the review pictures.
    s.review.checked = {"Ctrl", "Shift"};
    s.review.hovered = {"Alt"};
    return s;
}

SkinSpec mouseFireKeySkin() {
    SkinSpec s =
        fireKey("skin_fire_click.ini", QStringLiteral("Mouse fire key"),
                QStringLiteral("Mouse button"), QRect(ControlLeft, 72, 260, 28), look::dropdown(),
                QStringLiteral("Clicks the chosen mouse button the given number of times."));
    s.review.hovered = {"btn"};
    // The caption stands in for the button name the program writes into the dropdown.
    s.review.captions = {{.element = "btn", .text = "LB"}};
    return s;
}

SkinSpec keyboardFireKeySkin() {
    SkinSpec s = fireKey("skin_fire_button.ini", QStringLiteral("Keyboard fire key"),
                         QStringLiteral("Key"), QRect(ControlLeft + 4, 75, 252, 22), look::field(),
                         QStringLiteral("Click the key box and press a key to repeat it."));
    s.review.hovered = {"OK"};
    return s;
}

SkinSpec selectMacroSkin() {
    SkinSpec s =
        popup("skin_select_macro.ini", Glyph::Keyboard, QStringLiteral("Choose a macro"),
              [](QPainter& p) {
                  rowLabel(p, 72, QStringLiteral("Macro"));
                  paint::sectionTitle(p, QPoint(LabelLeft, 114), QStringLiteral("Playback"));
              });
    s.elements.push_back({"Macro", QRect(ControlLeft, 72, 260, 28), look::dropdown()});
    const char* names[] = {"repeat1", "repeat2", "repeat3"};
    const char* texts[] = {"Play once per press", "Repeat until pressed again",
                           "Repeat while held down"};
    // The three radios are stacked on a 27-pixel pitch, at 132, 159 and 186, under the Playback
    // title at 114.
    for (int i = 0; i < 3; ++i) {
        s.elements.push_back(
            {names[i], QRect(LabelLeft - 2, 132 + 27 * i, 300, 24), look::radio(texts[i])});
    }
    s.review.checked = {"repeat1"};
    s.review.hovered = {"repeat3"};
    // The caption stands in for the macro name the program would show in the dropdown.
    s.review.captions = {{.element = "Macro", .text = "Reload combo"}};
    return s;
}

}  // namespace skingen
