#pragma once
// The colour page: the colour of each DPI level of the edited profile, chosen from 33
// standard colours, from the colour panel, or from the user's own colours.

#include "configuration/device_config.h"
#include "mainwindow/custom_colours.h"
#include "mainwindow/main_window_ports.h"
#include "skin/skin.h"
#include "ui/language_lists.h"

namespace korvane {

// The colour panel and its brightness bar, native controls laid over the page. A colour the
// user picks there comes back, with the page it lies on, through DpiColourPage::OnColourPicked.
class ColourPanelPort {
public:
    virtual ~ColourPanelPort() = default;
    // Lays the panel and the bar over their elements of the page and shows them.
    virtual void Place(TSkin& page) = 0;
    // Moves both to `colour` without reporting a pick.
    virtual void MoveTo(TColor colour) = 0;
    // The page's skin goes: both hide and forget it.
    virtual void Withdraw() = 0;
};

class DpiColourPage : public PagePort {
public:
    DpiColourPage(DeviceConfig& config, CustomColours& colours, ColourPanelPort& panel,
                  MainWindowView& view, Language language);

    void SetUp(TSkin& page) override;
    void Refresh(TSkin& page) override { RefreshColourPage(page, -1); }
    // A click that makes another DPI level the active one tells the host, which refreshes
    // every page that shows it, this one included.
    void OnClick(TSkin& page, const TSkinButton& element, PageHost& host) override;
    void Shown(TSkin& page) override { panel_.Place(page); }
    void Released(TSkin&) override { panel_.Withdraw(); }

    // The user picked `colour` in the colour panel: it becomes the active level's colour.
    void OnColourPicked(TSkin& page, TColor colour);
    // Level 0 to 5, or -1 for all six: their swatches, then the active level's colour, the
    // matrix cell, the user colour that matches it, and the DPI level selection.
    void RefreshColourPage(TSkin& page, int level);
    // The first user colour whose swatch is selected, or -1.
    static int SelectedCustomColourSlot(const TSkin& page);

private:
    DpiLevel& ActiveLevel();
    int ActiveLevelIndex() const;
    // The colour a level shows is the colour it sends.
    TColor ShownColour(int level) const;
    void ShowColour(TSkin& page, TColor colour, bool fromProfile);
    void ShowModes(TSkin& page);
    void AppendToUser(TSkin& page);
    void SaveUserColours();
    // Storing needs a selected or a free slot; with neither the command is off until one
    // of them comes back.
    void RefreshAppendToUser(TSkin& page);

    DeviceConfig& config_;
    CustomColours& colours_;
    ColourPanelPort& panel_;
    MainWindowView& view_;
    Language language_;
};

}  // namespace korvane
