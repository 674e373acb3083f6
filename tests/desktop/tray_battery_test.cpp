// What the tray shows of the battery.

#include "desktop/tray_battery.h"

#include <gtest/gtest.h>

#include "device/battery_monitor.h"

namespace korvane {
namespace {

BatterySettings DefaultThresholds() {
    BatterySettings settings;
    ComputeBatteryThresholds(settings);  // low 212, full 255
    return settings;
}

TEST(TrayBatteryTest, IconAndPercentFollowConnectionAndLevel) {
    struct Case {
        bool connected;
        int level;
        TrayIconKind icon;
        int step;
        std::optional<int> percent;
    };
    const Case cases[] = {
        {false, 240, TrayIconKind::Unplugged, 0, std::nullopt},  // an old level is not shown
        {false, -1, TrayIconKind::Unplugged, 0, std::nullopt},
        {true, -1, TrayIconKind::NoReading, 0, std::nullopt},
        {true, 0, TrayIconKind::Level, 0, 1},  // below the low threshold
        {true, 218, TrayIconKind::Level, 0, 13},
        {true, 219, TrayIconKind::Level, 1, 16},  // just above the low state
        {true, 223, TrayIconKind::Level, 1, 25},
        {true, 224, TrayIconKind::Level, 2, 27},
        {true, 234, TrayIconKind::Level, 3, 51},
        {true, 245, TrayIconKind::Level, 4, 76},
        {true, 255, TrayIconKind::Level, 4, 100},
    };
    const BatterySettings settings = DefaultThresholds();
    for (const Case& c : cases) {
        const TrayBattery tray = TrayBatteryOf(settings, c.connected, c.level);
        EXPECT_EQ(tray.icon, c.icon) << c.level;
        EXPECT_EQ(tray.step, c.step) << c.level;
        EXPECT_EQ(tray.percent, c.percent) << c.level;
    }
}

// The tray's low icon, the window's low mark and korvanectl's "(low)" never disagree.
TEST(TrayBatteryTest, LowStepIsExactlyTheLowState) {
    const BatterySettings settings = DefaultThresholds();
    for (int level = 0; level <= 255; ++level) {
        const TrayBattery tray = TrayBatteryOf(settings, true, level);
        const bool low = ChargeOfLevel(settings, level) == BatteryCharge::Low;
        EXPECT_EQ(tray.step == 0, low) << level;
        EXPECT_EQ(tray.percent, BatteryPercentage(settings, level)) << level;
        EXPECT_GE(tray.step, 0);
        EXPECT_LT(tray.step, BatteryIconSteps);
    }
}

}  // namespace
}  // namespace korvane
