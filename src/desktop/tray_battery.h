#pragma once
// What the tray shows of the battery: which icon (the unplugged one, the plain one before the
// first reading, or one per level step) and the percentage for the tooltip. A reading says
// nothing about charging, so neither does the tray.

#include <optional>

#include "configuration/device_config.h"

namespace korvane {

// Level steps of the battery icons: step 0 is the low state, steps 1 to 4 a quarter each.
inline constexpr int BatteryIconSteps = 5;

enum class TrayIconKind { Unplugged, NoReading, Level };

struct TrayBattery {
    TrayIconKind icon = TrayIconKind::Unplugged;
    int step = 0;                // 0 to BatteryIconSteps - 1 when icon is Level
    std::optional<int> percent;  // when icon is Level
};

// The step of a percentage (1 to 100): 0 at or below the low percentage, else its quarter.
int BatteryIconStep(int percent);

// `level` is the device link's battery level, -1 until the first reading.
TrayBattery TrayBatteryOf(const BatterySettings& settings, bool connected, int level);

}  // namespace korvane
