// Battery readings: thresholds, percentage, averaging and the full timer.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "device/battery_monitor.h"
#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

// Default settings with computed thresholds; the tests below rely on low 212 and full 255.
BatterySettings Defaults() {
    BatterySettings settings;
    ComputeBatteryThresholds(settings);
    return settings;
}

TEST(BatteryThresholds, Defaults) {
    const BatterySettings settings = Defaults();
    EXPECT_EQ(settings.lowThreshold, 212);
    EXPECT_EQ(settings.fullThreshold, 255);
}

// Settings read from config.ini may be anything an int holds. The thresholds are computed in a
// wider type and clamped, and readings, percentages and the low mark stay in range (the
// sanitizer build stops on any overflow).
TEST(BatteryThresholds, ExtremeSettings) {
    // Each case pushes settings to the int limits and both thresholds stay within 0 to 255. For
    // example, maxVol at Max with minVol 300 puts both at 255, and detectPercent at Min puts both
    // at 0.
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        int maxVol, minVol, detectPercent, validMin, validMax;
        int low, full;
    };
    const Case cases[] = {
        {Max, 300, Max, 0, 249, 255, 255}, {420, Min, 50, 0, 249, 0, 255},
        {Max, Min, Max, Min, Max, 0, 255}, {Min, Min, Min, Max, Min, 255, 255},
        {420, 300, Min, 0, 249, 0, 0},     {Max, Max, 1, Max, Max, 255, 255},
    };
    for (const auto& c : cases) {
        BatterySettings settings;
        settings.maxVol = c.maxVol;
        settings.minVol = c.minVol;
        settings.detectPercent = c.detectPercent;
        settings.validMin = c.validMin;
        settings.validMax = c.validMax;
        ComputeBatteryThresholds(settings);
        EXPECT_EQ(settings.lowThreshold, c.low) << c.maxVol << " " << c.minVol;
        EXPECT_EQ(settings.fullThreshold, c.full) << c.maxVol << " " << c.minVol;

        VirtualEventLoop loop;
        BatteryMonitor monitor(settings, loop);
        // The readings 0, 15, …, 255 span the byte range. For each one, the level stays within 0
        // to 255, the percentage within 1 to 100, and the charge is never Unknown once a reading
        // has arrived.
        for (int reading = 0; reading < 256; reading += 15) {
            monitor.OnReading(static_cast<std::uint8_t>(reading));
            EXPECT_GE(monitor.level(), 0);
            EXPECT_LE(monitor.level(), 255);
            const int percent = BatteryPercentage(settings, monitor.level());
            EXPECT_GE(percent, 1);
            EXPECT_LE(percent, 100);
            EXPECT_NE(ChargeOfLevel(settings, monitor.level()), BatteryCharge::Unknown);
        }
    }
}

TEST(BatteryPercentage, LimitsAndRounding) {
    const BatterySettings settings = Defaults();  // 212 to 255, range 43
    // Over the 43-wide range, 21 above low gives 48 (21 × 100 / 43 is 48.8), and 42 gives 97.
    // Readings at or below 212 come out as 1, and readings at or above 255 as 100.
    const std::pair<int, int> cases[] = {{0, 1},    {212, 1},   {213, 2},  {233, 48},
                                         {254, 97}, {255, 100}, {300, 100}};
    for (const auto& [reading, percent] : cases) {
        EXPECT_EQ(BatteryPercentage(settings, reading), percent) << reading;
    }
    BatterySettings flat;
    // Equal thresholds leave a zero-wide range; both a level at the thresholds and one below them
    // give 1.
    flat.lowThreshold = flat.fullThreshold = 100;
    EXPECT_EQ(BatteryPercentage(flat, 100), 1);
    EXPECT_EQ(BatteryPercentage(flat, 0), 1);
}

// Low: 15 % of the accepted level or less; unknown until the first reading.
TEST(BatteryCharge, LowAtFifteenPercentOrLess) {
    const BatterySettings settings = Defaults();  // 212 to 255: 15 % is 218.45
    // -1 is the no-reading level. 218 is at or under 218.45, so it is Low, while 219 is above it
    // and Sufficient.
    const std::pair<int, BatteryCharge> cases[] = {
        {-1, BatteryCharge::Unknown},     {0, BatteryCharge::Low},
        {212, BatteryCharge::Low},        {218, BatteryCharge::Low},
        {219, BatteryCharge::Sufficient}, {255, BatteryCharge::Sufficient},
    };
    for (const auto& [level, charge] : cases) {
        EXPECT_EQ(ChargeOfLevel(settings, level), charge) << level;
    }
}

class BatteryTest : public ::testing::Test {
protected:
    BatterySettings settings = Defaults();
    VirtualEventLoop loop;
    // Built after settings and loop. Tests below change settings after construction (validMin) and
    // expect the monitor to act on the new value.
    BatteryMonitor monitor{settings, loop};
};

// The listener hears the first level and the -1 after Reset, but not a repeated level.
TEST_F(BatteryTest, LevelIsUnknownUntilTheFirstReadingAndTellsEachChange) {
    std::vector<int> told;
    const Subscription watch = monitor.SubscribeLevel([&](int level) { told.push_back(level); });
    EXPECT_EQ(monitor.level(), -1);
    monitor.OnReading(230);
    EXPECT_EQ(monitor.level(), 230);
    monitor.OnReading(230);  // the same level: nobody is told
    monitor.Reset();
    EXPECT_EQ(monitor.level(), -1);
    EXPECT_EQ(told, (std::vector<int>{230, -1}));
}

// Percentages here use the 212 to 255 range, in which the held 225 is 30 %.
TEST_F(BatteryTest, LowerMeanAtOnceHigherOnlyTwentyPointsAbove) {
    monitor.OnReading(230);
    monitor.OnReading(220);  // mean 225: lower, taken
    EXPECT_EQ(monitor.level(), 225);
    monitor.OnReading(240);  // mean 230: 41 % against 30 %, kept
    EXPECT_EQ(monitor.level(), 225);
    monitor.OnReading(248);  // mean 234: 51 %, 21 points above, taken
    EXPECT_EQ(monitor.level(), 234);
}

// The window holds 30 readings. After 29 readings of 214, one 245 still counts: 6451 / 30
// truncates to 215.
TEST_F(BatteryTest, AverageKeepsTheLastThirtyReadings) {
    for (int i = 0; i < 30; ++i) monitor.OnReading(245);
    EXPECT_EQ(monitor.level(), 245);
    for (int i = 0; i < 29; ++i) monitor.OnReading(214);
    EXPECT_EQ(monitor.level(), 215);  // (245 + 29 * 214) / 30
    monitor.OnReading(214);
    EXPECT_EQ(monitor.level(), 214);  // the last 245 has been dropped
}

TEST_F(BatteryTest, TellsEveryReadingAsTheReportCarriedIt) {
    // The time left is fitted to the readings themselves, not to the held average.
    settings.validMin = 100;
    std::vector<int> readings;
    // Readings subscribers get every raw value, repeats and the 50 below validMin included, not
    // the averaged or clamped level.
    const Subscription watch = monitor.SubscribeReadings([&](int raw) { readings.push_back(raw); });
    for (const int raw : {230, 240, 240, 50, 252})
        monitor.OnReading(static_cast<std::uint8_t>(raw));
    EXPECT_EQ(readings, (std::vector<int>{230, 240, 240, 50, 252}));
}

TEST_F(BatteryTest, ReadingsBelowValidMinCountAsLow) {
    // A reading below validMin is taken as the low threshold, 212.
    settings.validMin = 100;
    monitor.OnReading(50);
    EXPECT_EQ(monitor.level(), 212);
}

// The three 249 readings count as full but do not start the timer; the next full reading does.
// While the timer runs the level stays 255 whatever is read. Once BatteryFullMs has passed the
// timer stops, and readings lower the level again.
TEST_F(BatteryTest, FullTimerAfterThreeConsecutiveFullReadings) {
    monitor.OnReading(220);
    for (int i = 0; i < 3; ++i) {
        monitor.OnReading(249);
        EXPECT_FALSE(monitor.fullTimer().enabled()) << i;
    }
    monitor.OnReading(250);
    EXPECT_TRUE(monitor.fullTimer().enabled());
    EXPECT_EQ(monitor.level(), 255);
    monitor.OnReading(213);  // the timer still runs: full
    EXPECT_EQ(monitor.level(), 255);
    loop.RunFor(BatteryFullMs);
    EXPECT_FALSE(monitor.fullTimer().enabled());
    monitor.OnReading(213);
    EXPECT_LT(monitor.level(), 255);
}

// The 230 reading resets the count, so three more 255 readings are not enough and the fourth
// starts the timer; StopFullTimer turns it off again.
TEST_F(BatteryTest, ANonFullReadingResetsTheCounter) {
    for (int i = 0; i < 3; ++i) monitor.OnReading(255);
    monitor.OnReading(230);
    for (int i = 0; i < 3; ++i) monitor.OnReading(255);
    EXPECT_FALSE(monitor.fullTimer().enabled());
    monitor.OnReading(255);
    EXPECT_TRUE(monitor.fullTimer().enabled());
    monitor.StopFullTimer();
    EXPECT_FALSE(monitor.fullTimer().enabled());
}

// After two 213 readings, hiding the window sets the held value to 255. The next mean, (213 + 213
// + 240) / 3 = 222, is then lower and taken at once.
TEST_F(BatteryTest, HidingTheWindowLetsAHigherMeanThrough) {
    monitor.OnReading(213);
    monitor.OnReading(213);
    monitor.OnMainWindowHidden();  // accepted value back to 255: any mean is lower
    monitor.OnReading(240);
    EXPECT_EQ(monitor.level(), 222);
}

}  // namespace
}  // namespace korvane
