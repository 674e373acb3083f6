#pragma once
// The common parts of pop-up windows and dialogs: title bar with close box, footer with the
// confirming and cancelling buttons.

#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "glyphs.h"
#include "skin_spec.h"

namespace skingen::chrome {

inline constexpr int TitleHeight = 52;
inline constexpr int FooterHeight = 60;

// Window background, title bar with glyph and title, footer band.
void windowBackground(QPainter& p, QSize size, Glyph glyph, const QString& title);

struct CommandNames {
    std::string ok;
    std::optional<std::string> cancel;
    std::string close;
};

// The pop-up window's element names.
CommandNames popupNames();
// The message dialogs' element names; notices have no cancel button.
CommandNames dialogNames(bool withCancel);

// The close box in the title bar and the footer buttons, right-aligned, OK first.
std::vector<Element> commands(QSize size, const CommandNames& names, const QString& okText,
                              const QString& cancelText = QStringLiteral("Cancel"));

}  // namespace skingen::chrome
