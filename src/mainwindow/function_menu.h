#pragma once
// The button function menu on Qt: every function of the buttons, grouped in the submenus
// Macro, Multimedia, Edit and Windows, with the captions of the active language.

#include <QMenu>
#include <string>

#include "mainwindow/buttons_page.h"
#include "ui/language_lists.h"

namespace korvane {

class FunctionMenu : public FunctionMenuPort {
public:
    explicit FunctionMenu(Language language);

    const FunctionTemplate* ChooseFunction(const TSkin& page, const TSkinButton& element,
                                           std::span<const std::string_view> hidden) override;

    QMenu& menu() { return menu_; }

private:
    QMenu menu_;
    std::string chosen_;
};

}  // namespace korvane
