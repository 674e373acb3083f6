/*
 * Runs the Macro page through a MacroPanel built over the window. The panel's widgets are
 * registered with the window as placed controls. Hints are routed to the view beside the clicked
 * element. OK, Cancel and every other element are dispatched to the panel.
 */
#include "mainwindow/macro_page.h"

#include "ui/extra_texts.h"
#include "ui/skin_names.h"

namespace korvane {

MacroManagerPage::MacroManagerPage(TForm1& window, MacroStore& macros, KeyTap& tap,
                                   Language language, const std::string& skinFolder)
    : view_(window), language_(language), panel_(&window, true, macros, tap, language, skinFolder) {
    for (QWidget* control : panel_.Widgets()) window.AddPlacedControl(control);
}

void MacroManagerPage::setServices(MacroPanel::Services services) {
    // Any hint service already in `services` is replaced by this one.
    services.hint = [this](const TSkin& page, const TSkinButton& element,
                           std::u16string_view text) { view_.ShowHint(page, element, text); };
    panel_.setServices(std::move(services));
}

void MacroManagerPage::OnClick(TSkin& page, const TSkinButton& element, PageHost&) {
    const std::string& name = element.Name;
    if (IndexOfName(name, skin_names::PopupOk) >= 0) {
        bool saved = false;
        // Commit reports through `saved` whether the save worked; End runs either way.
        panel_.Commit(&saved);
        panel_.End();
        // A failed save has told why; one that worked says so where the user clicked.
        if (saved) view_.ShowHint(page, element, ExtraLocalText(language_, ExtraText::MacrosSaved));
    } else if (IndexOfName(name, skin_names::PopupCancel) >= 0) {
        panel_.Revert();
    } else {
        panel_.Click(element);
    }
}

}  // namespace korvane
