#pragma once
// The Macro page: the pop-up window's macro manager runs on the page's skin, on the run's one
// macro table, each time the page comes to the front.

#include "mainwindow/main_window_ports.h"
#include "ui/setup_popup.h"

namespace korvane {

class MacroManagerPage : public PagePort {
public:
    explicit MacroManagerPage(MacroPageManager& manager) : manager_(manager) {}

    void SetUp(TSkin&) override {}
    void Refresh(TSkin&) override {}
    void OnClick(TSkin&, const TSkinButton& element, PageHost&) override {
        manager_.MacroPageClick(element);
    }
    void Shown(TSkin& page) override { manager_.ShowMacroPage(page); }

private:
    MacroPageManager& manager_;
};

}  // namespace korvane
