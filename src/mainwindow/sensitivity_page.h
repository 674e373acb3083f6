#pragma once
// The sensitivity page: the six DPI levels (tick, active level, DPI step), the report rate,
// and the pointer group (speed, acceleration, double-click time, wheel), which the apply hands
// to the desktop as far as the desktop takes it. Clicks change the edited profile in memory
// only.

#include <string>

#include "configuration/device_config.h"
#include "mainwindow/main_window_ports.h"
#include "skin/skin.h"

namespace korvane {

class SensitivitySettingsPage : public PagePort {
public:
    // `pointerNote` is the help line saying which pointer settings reach the desktop.
    SensitivitySettingsPage(DeviceConfig& config, std::u16string pointerNote);

    // SensitivityPageSetUp.
    void SetUp(TSkin& page) override;
    void Refresh(TSkin& page) override;
    // A click that changed the active level or a level's tick tells the host, so that every
    // page showing them follows.
    void OnClick(TSkin& page, const TSkinButton& element, PageHost& host) override;
    void Shown(TSkin&) override {}
    void Released(TSkin&) override {}

    void RefreshDpiSliders(TSkin& page);
    // The ticks show each level's own `enabled`, so a profile switch or an import shows the
    // profile's state rather than the last clicks.
    void RefreshDpiChecks(TSkin& page);
    void RefreshReportRate(TSkin& page);
    void RefreshDpiLevelSelection(TSkin& page);
    void RefreshPointerGroup(TSkin& page);

private:
    ProfileRecord& Edited() { return config_.edited(); }
    bool OnPointerClick(TSkin& page, const TSkinButton& element);

    DeviceConfig& config_;
    std::u16string pointerNote_;
};

}  // namespace korvane
