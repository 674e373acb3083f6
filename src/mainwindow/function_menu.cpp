/*
 * Builds the skinned popup from which a button's function is chosen. The constructor adds one
 * action per function template, at the top level or in a submenu named by the template, with
 * captions in the active language. Each action's object name holds the template's item name. The
 * selection callback copies that name into chosen_, and ChooseFunction maps it back to a template.
 */
#include "mainwindow/function_menu.h"

#include <QAction>
#include <algorithm>
#include <map>

#include "platform/core/qt_text.h"
#include "ui/skinned_menu.h"

namespace korvane {

namespace {

// The language lines that name the submenus.
const std::map<std::string_view, int> SubmenuLines = {
    {"Macro", 7}, {"MultiMedia", 8}, {"Editor", 11}, {"Window", 12}};

QString Caption(Language language, int line) {
    const std::u16string_view text = LocalText(language, line);
    // Captions are shown as written: an ampersand is no accelerator mark.
    return ToQString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The explicit length means the view need not end in a null character.
QString ItemName(std::string_view item) {
    return QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
}

}  // namespace

FunctionMenu::FunctionMenu(Language language) {
    menu_.setObjectName(QStringLiteral("TntPopupMenuButtonConfig"));
    std::map<std::string_view, QMenu*> submenus;
    for (const FunctionTemplate& function : FunctionTemplates()) {
        QMenu* into = &menu_;
        if (!function.submenu.empty()) {
            // operator[] inserts a null entry on the first mention of a submenu, so each submenu
            // is created once, in the order the templates first name it. A submenu missing from
            // SubmenuLines makes at() throw std::out_of_range.
            QMenu*& submenu = submenus[function.submenu];
            if (!submenu) {
                submenu = menu_.addMenu(Caption(language, SubmenuLines.at(function.submenu)));
                submenu->menuAction()->setObjectName(ItemName(function.submenu));
            }
            into = submenu;
        }
        QAction* item = into->addAction(Caption(language, function.textIndex));
        item->setObjectName(ItemName(function.item));
    }
    PrepareSkinnedMenu(menu_,
                       [this](QAction* item) { chosen_ = item->objectName().toStdString(); });
}

const FunctionTemplate* FunctionMenu::ChooseFunction(const TSkin& page, const TSkinButton& element,
                                                     std::span<const std::string_view> hidden) {
    // menu_.actions() holds only top-level entries, including each submenu's own action. Naming a
    // submenu in `hidden` hides the whole submenu, but items inside submenus are never matched.
    for (QAction* item : menu_.actions()) {
        const std::string name = item->objectName().toStdString();
        item->setVisible(std::find(hidden.begin(), hidden.end(), name) == hidden.end());
    }
    // Cleared first, so that unless an item's callback sets it again before the lookup, the result
    // is nullptr.
    chosen_.clear();
    PopupAtElement(menu_, page, element);
    return chosen_.empty() ? nullptr : FindFunctionTemplate(chosen_);
}

}  // namespace korvane
