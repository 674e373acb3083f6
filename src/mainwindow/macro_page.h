#pragma once
// The Macro page: its own macro manager (a MacroPanel) runs on the page's skin, over the run's
// one macro table, each time the page comes to the front. Its controls lie over the page as
// children of the main window, which hides them on a page change.

#include <string>

#include "mainwindow/form1.h"
#include "mainwindow/main_window_ports.h"
#include "popup/macro_panel.h"

namespace korvane {

class MacroManagerPage : public PagePort {
public:
    MacroManagerPage(TForm1& window, MacroStore& macros, KeyTap& tap, Language language,
                     const std::string& skinFolder);

    // The hints go beside the page's elements.
    void setServices(MacroPanel::Services services);
    void SetUp(TSkin&) override {}
    void Refresh(TSkin&) override {}
    // OK saves the macros and says so beside it; Cancel drops what was not saved.
    void OnClick(TSkin& page, const TSkinButton& element, PageHost& host) override;
    void Shown(TSkin& page) override { ShowMacroPage(page); }
    // The manager stops as on a page change and forgets the skin.
    void Released(TSkin&) override { panel_.Detach(); }
    // The page came to the front: the macro manager runs on its skin.
    void ShowMacroPage(TSkin& page) { panel_.Show(page); }
    // Ends a recording (keeping its entries) and a naming, as the program ends.
    void EndMacroWork() { panel_.End(); }
    MacroPanel& panel() { return panel_; }

private:
    MainWindowView& view_;
    Language language_;
    MacroPanel panel_;
};

}  // namespace korvane
