/*
 * Draws the shared frame of pop-up windows and dialogs and places their command buttons.
 * windowBackground paints the title band, with its glyph badge and title, and the footer band.
 * commands puts the close box and footer buttons inside those bands, so both calls must get the
 * same size.
 */
#include "window_chrome.h"

#include "looks.h"
#include "paint.h"
#include "theme.h"

namespace skingen::chrome {

using namespace theme;

void windowBackground(QPainter& p, QSize size, Glyph glyph, const QString& title) {
    p.fillRect(QRect(0, 0, size.width(), TitleHeight), Header);
    paint::hline(p, 0, size.width() - 1, TitleHeight - 1, CardBorder);
    paint::box(p, QRect(16, 12, 28, 28), 7, AccentSoft);
    drawGlyph(p, glyph, QRectF(22, 18, 16, 16), Accent);
    paint::text(p, QRect(54, 0, size.width() - 110, TitleHeight), title, font(16, QFont::Bold),
                Text);
    const int footerTop = size.height() - FooterHeight;
    p.fillRect(QRect(0, footerTop, size.width(), FooterHeight), Header);
    paint::hline(p, 0, size.width() - 1, footerTop, CardBorder);
}

CommandNames popupNames() {
    return {"OK", "Cancel", "Exit"};
}

CommandNames dialogNames(bool withCancel) {
    if (withCancel) {
        return {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT"};
    }
    // Notices leave cancel empty, so commands adds only OK and the close box.
    return {"BUTTON_OK", std::nullopt, "BUTTON_EXIT"};
}

std::vector<Element> commands(QSize size, const CommandNames& names, const QString& okText,
                              const QString& cancelText) {
    std::vector<Element> e;
    e.push_back(
        {names.close, QRect(size.width() - 46, 10, 34, 32), look::titleButton(Glyph::Close, true)});
    // 14 px below the footer top centres a 32 px button in the 60 px footer.
    const int y = size.height() - FooterHeight + 14;
    int right = size.width() - 16;
    if (names.cancel) {
        e.push_back({*names.cancel, QRect(right - 92, y, 92, 32), look::button(cancelText)});
        // Cancel takes the rightmost slot and OK moves 100 px left, which leaves an 8 px gap. In a
        // 400 px window, cancel spans 292 to 384 and OK spans 192 to 284.
        right -= 100;
    }
    e.push_back(
        {names.ok, QRect(right - 92, y, 92, 32), look::button(okText, look::Tone::Primary)});
    return e;
}

}  // namespace skingen::chrome
