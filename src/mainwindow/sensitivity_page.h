#pragma once
// The sensitivity page: the six DPI levels (tick, active level, DPI step), the report rate,
// and the pointer group (speed, acceleration, double-click time, wheel), which the apply hands
// to the desktop as far as the desktop takes it. Clicks change the edited profile in memory
// only.

#include <functional>
#include <string>

#include "configuration/device_config.h"
#include "mainwindow/main_window_ports.h"
#include "skin/skin.h"

namespace korvane {

class SensitivitySettingsPage : public PagePort {
public:
    // `dpiLevelChanged` runs after a click changed the active level or a level's tick, so
    // that every page showing them follows. `pointerNote` is the help line saying which
    // pointer settings reach the desktop.
    SensitivitySettingsPage(DeviceConfig& config, std::function<void()> dpiLevelChanged,
                            std::u16string pointerNote);

    // SensitivityPageSetUp.
    void SetUp(TSkin& page) override;
    void Refresh() override;
    void OnClick(TSkin& page, const TSkinButton& element) override;
    void Shown(TSkin&) override {}

    void RefreshDpiSliders();
    // The ticks show each level's own `enabled`, so a profile switch or an import shows the
    // profile's state rather than the last clicks.
    void RefreshDpiChecks();
    void RefreshReportRate();
    void RefreshDpiLevelSelection();
    void RefreshPointerGroup();

private:
    ProfileRecord& Edited() { return config_.edited(); }
    bool OnPointerClick(TSkin& page, const TSkinButton& element);
    void DpiLevelChanged();

    DeviceConfig& config_;
    std::function<void()> dpiLevelChanged_;
    std::u16string pointerNote_;
    TSkin* page_ = nullptr;
};

}  // namespace korvane
