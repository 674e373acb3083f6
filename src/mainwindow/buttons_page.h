#pragma once
// The button page: the seven buttons of the edited profile, each shown on a callout and a
// label that light up together, and the function menu that reassigns a button.

#include <span>
#include <string_view>

#include "configuration/button_functions.h"
#include "configuration/device_config.h"
#include "mainwindow/main_window_ports.h"
#include "skin/skin.h"
#include "ui/language_lists.h"
#include "ui/setup_popup.h"

namespace korvane {

// The function menu as the page uses it.
class FunctionMenuPort {
public:
    virtual ~FunctionMenuPort() = default;
    // Opens the menu under `element` with the `hidden` items left out; returns after it
    // closed, with the chosen function, or none when the user dismissed it.
    virtual const FunctionTemplate* ChooseFunction(const TSkin& page, const TSkinButton& element,
                                                   std::span<const std::string_view> hidden) = 0;
};

// The menu items a button does not offer: the DPI cycle belongs to the seventh button, DPI
// down to the sixth, and DPI up to none.
std::span<const std::string_view> HiddenFunctionItems(int button);

class ButtonAssignmentPage : public PagePort {
public:
    ButtonAssignmentPage(DeviceConfig& config, Language language, MainWindowView& view,
                         FunctionMenuPort& menu, SetupPopup& popup);

    void SetUp(TSkin& page) override;
    void Refresh(TSkin& page) override { RefreshButtonCaptions(page, -1); }
    // The host's skins are reset afterwards: the menu closes while the pointer is elsewhere.
    void OnClick(TSkin& page, const TSkinButton& element, PageHost& host) override;
    void Shown(TSkin&) override {}
    void Released(TSkin&) override {}

    // Whether the menu may open for `button`: another button keeps the left click. A
    // profile without any left click (an imported one) does not lock its buttons.
    bool CanReassignButton(int button) const;
    // Gives `button` the chosen function, through the pop-up window when the function has
    // settings; Ok when the button changed.
    PopupResult ApplyMenuChoice(const FunctionTemplate& choice, int button);
    // Button 0 to 6, or -1 for all seven.
    void RefreshButtonCaptions(TSkin& page, int button);

private:
    DeviceConfig& config_;
    Language language_;
    MainWindowView& view_;
    FunctionMenuPort& menu_;
    SetupPopup& popup_;
};

}  // namespace korvane
