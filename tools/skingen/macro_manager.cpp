// The macro manager, as the main window's Macro page and as the pop-up window: the macro
// chooser, the key sequence with recording, delay and loop settings, import and export.

#include "frame_geometry.h"
#include "looks.h"
#include "page_chrome.h"
#include "paint.h"
#include "skins.h"
#include "theme.h"
#include "window_chrome.h"

namespace skingen {
namespace {

using namespace theme;

// Size of the pop-up window. The same value sizes its chrome background and lays out its command
// buttons.
constexpr QSize Popup{700, 472};
// Offsets from the manager's origin of its middle column (key sequence) and its right column
// (delay and loop); the left column spans x 0 to 204.
constexpr int Middle = 224;
constexpr int Right = 468;

// The manager's static texts, relative to `o`, the top-left of its area.
void managerBackground(QPainter& p, QPoint o, bool withList) {
    // With `withList`, the left column shows a heading above the macro list field, which is placed
    // at y 125. Without it, two help paragraphs fill that same space from y 106 down to 266.
    paint::sectionTitle(p, o, QStringLiteral("Macro"));
    if (withList) {
        paint::sectionTitle(p, o + QPoint(0, 102), QStringLiteral("All macros"));
    } else {
        paint::paragraph(p, QRect(o + QPoint(0, 106), QSize(204, 48)),
                         QStringLiteral("Create a macro with New, then press Record and type the "
                                        "keys."),
                         font(12), TextSecondary);
        paint::paragraph(p, QRect(o + QPoint(0, 160), QSize(204, 106)),
                         QStringLiteral("Right-click an entry of the key sequence to insert mouse "
                                        "clicks, record more keys before or after it, or delete "
                                        "it."),
                         font(12), TextSecondary);
    }
    paint::sectionTitle(p, o + QPoint(Middle, 0), QStringLiteral("Key sequence"));
    // Divider 16 px left of the right column, running 320 px down to the bottom edge of the Import
    // and Export buttons (290 + 30).
    paint::vline(p, o.x() + Right - 16, o.y(), o.y() + 320, CardBorder);
    const QFont small = font(12);
    // Each unit label sits on the row of the box it follows. `ms` is 8 px right of the delay edit
    // box (Right + 104 + 56 = Right + 160), at y 86. `times` is 12 px right of Edit_Times, at y
    // 226.
    paint::text(p, QRect(o + QPoint(Right + 168, 86), QSize(30, 24)), QStringLiteral("ms"), small,
                TextMuted);
    paint::text(p, QRect(o + QPoint(Right + 146, 226), QSize(40, 24)), QStringLiteral("times"),
                small, TextMuted);
}

std::vector<Element> managerElements(QPoint o, bool withList) {
    // Every rectangle is given relative to `o`, so the page and the pop-up share one layout and
    // differ only in origin and in the macro list.
    const auto at = [o](int x, int y, int w, int h) {
        return QRect(o + QPoint(x, y), QSize(w, h));
    };
    std::vector<Element> e;
    // The name edit takes the chooser's place while a new macro is named.
    e.push_back({"Edit_Macro_Name", at(0, 20, 204, 30), Look{}});
    e.push_back({"Macro_Select", at(0, 20, 204, 30), look::dropdown()});
    e.push_back({"BUTTON_New", at(0, 58, 98, 30),
                 look::button(QStringLiteral("New"), look::Tone::Secondary, Glyph::Plus)});
    e.push_back({"BUTTON_Delete", at(106, 58, 98, 30),
                 look::button(QStringLiteral("Delete"), look::Tone::Secondary, Glyph::Trash)});
    if (withList) {
        // Inset 4 px on each side of the 204-wide column (4 + 196 + 4), leaving room for the field
        // frame that lies just outside the element.
        e.push_back({"BUTTON_List_MacroName", at(4, 125, 196, 140), look::field()});
    }
    e.push_back({"ImPort", at(0, 290, 98, 30),
                 look::button(QStringLiteral("Import"), look::Tone::Quiet, Glyph::Import)});
    e.push_back({"Export", at(106, 290, 98, 30),
                 look::button(QStringLiteral("Export"), look::Tone::Quiet, Glyph::Export)});

    // Also inset 4 px: 212 wide inside the 220-wide column that the record button spans.
    e.push_back({"BUTTON_List_key_sequence", at(Middle + 4, 23, 212, 244), look::field()});
    e.push_back({"BUTTON_Start_Record", at(Middle, 284, 220, 36), look::recordButton()});

    // Each group is a check box followed by radio choices. The last radio of each group is
    // narrowed to 92 px so that its edit box fits on the same row.
    e.push_back(
        {"BUTTON_Delay_ON_OFF", at(Right, 0, 180, 24), look::checkBox(QStringLiteral("Delays"))});
    e.push_back(
        {"BUTTON_Delay_ON", at(Right, 30, 180, 24), look::radio(QStringLiteral("As recorded"))});
    e.push_back(
        {"BUTTON_Delay_OFF", at(Right, 58, 180, 24), look::radio(QStringLiteral("No delay"))});
    e.push_back(
        {"BUTTON_Delay_ON_FIXED", at(Right, 86, 92, 24), look::radio(QStringLiteral("Fixed"))});
    // 20 px tall at y 88, so it is centred in the 24-px radio row at y 86.
    e.push_back({"Edit_Fixed_Delay", at(Right + 104, 88, 56, 20), look::field()});

    e.push_back({"BUTTON_LoopTimes_ON_OFF", at(Right, 140, 180, 24),
                 look::checkBox(QStringLiteral("Loop"))});
    e.push_back({"BUTTON_LoopTimes_Until_Press", at(Right, 170, 188, 24),
                 look::radio(QStringLiteral("Until pressed again"))});
    e.push_back({"BUTTON_LoopTimes_Until_Release", at(Right, 198, 188, 24),
                 look::radio(QStringLiteral("While held down"))});
    e.push_back(
        {"BUTTON_LoopTimes", at(Right, 226, 92, 24), look::radio(QStringLiteral("Repeat"))});
    e.push_back({"Edit_Times", at(Right + 96, 228, 38, 20), look::field()});
    return e;
}

// Shared by both skins. It marks the delay and loop toggles and the As recorded and Repeat choices
// as checked, marks the record button as hovered, and gives the chooser a caption.
void reviewStates(Review& r) {
    r.checked = {"BUTTON_Delay_ON_OFF", "BUTTON_Delay_ON", "BUTTON_LoopTimes_ON_OFF",
                 "BUTTON_LoopTimes"};
    r.hovered = {"BUTTON_Start_Record"};
    r.captions = {{.element = "Macro_Select", .text = "Reload combo"}};
}

}  // namespace

SkinSpec macroManagerPageSkin() {
    // Placed below the page heading, whose subtitle ends at y 58.
    const QPoint origin(20, 70);
    SkinSpec s;
    s.file = "skin_macro_manager.ini";
    s.size = geometry::Page;
    s.window = false;
    s.background = [origin](QPainter& p) {
        pageHeading(p, QStringLiteral("Macros"),
                    QStringLiteral("Record key sequences and give them to buttons on the "
                                   "Buttons page."));
        managerBackground(p, origin, false);
        // The footer: a hairline at y 408 across the page, then a note on the row where Save and
        // Discard sit (y 420 to 452).
        paint::hline(p, 20, 660, 408, CardBorder);
        drawGlyph(p, Glyph::Info, QRectF(20, 427, 16, 16), TextSecondary);
        paint::text(p, QRect(44, 424, 400, 22),
                    QStringLiteral("Macros are shared by all five profiles."), font(12),
                    TextSecondary);
    };
    s.elements = managerElements(origin, false);
    s.elements.push_back(
        {"OK", QRect(468, 420, 96, 32), look::button(QStringLiteral("Save"), look::Tone::Primary)});
    s.elements.push_back(
        {"Cancel", QRect(572, 420, 92, 32), look::button(QStringLiteral("Discard"))});
    reviewStates(s.review);
    return s;
}

SkinSpec macroManagerPopupSkin() {
    const QPoint origin(20, 72);
    SkinSpec s;
    s.file = "skin_macro_manager_pop.ini";
    s.size = Popup;
    s.window = true;
    s.background = [origin](QPainter& p) {
        chrome::windowBackground(p, Popup, Glyph::Keyboard, QStringLiteral("Macro manager"));
        managerBackground(p, origin, true);
    };
    // The command buttons come first, and the manager's elements are moved in after them.
    s.elements = chrome::commands(Popup, chrome::popupNames(), QStringLiteral("OK"));
    for (Element& e : managerElements(origin, true)) {
        s.elements.push_back(std::move(e));
    }
    reviewStates(s.review);
    return s;
}

}  // namespace skingen
