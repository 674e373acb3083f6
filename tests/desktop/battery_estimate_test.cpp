// The time left from synthetic discharge curves in raw readings, as the receiver sends them.
//
// Accuracy reached with the default thresholds (raw 212 to 255, 2.3 points a raw step): the
// time to the low mark within 10 % for steady falls (linear, noisy, a step back up, a fall
// over seconds), 15 % after a charge in the middle, and 20 % for a fall that stops every
// night (calendar time: the nights count).

#include "desktop/battery_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "device/battery_monitor.h"

namespace korvane {
namespace {

constexpr std::int64_t MsPerHour = 3600 * 1000;

BatterySettings DefaultThresholds() {
    BatterySettings settings;
    ComputeBatteryThresholds(settings);
    return settings;
}

int RawOf(const BatterySettings& s, double percent) {
    return static_cast<int>(
        std::lround(s.lowThreshold + percent * (s.fullThreshold - s.lowThreshold) / 100.0));
}

struct Curve {
    const char* what;
    std::function<double(double hours)> percent;  // the battery's true level
    double observedHours;                         // readings until then
    double sampleSeconds;                         // a reading this often
    // A reading one raw step up: every Nth reading (0: none), or the newest one.
    int noiseEvery = 0;
    bool lastOneStepUp = false;
    double tolerance = 0.10;
};

// The readings as the history keeps them: an entry when the raw reading changes.
std::vector<BatteryEntry> Readings(const BatterySettings& s, const Curve& curve) {
    std::vector<BatteryEntry> entries;
    const auto samples = static_cast<int>(curve.observedHours * 3600 / curve.sampleSeconds);
    for (int i = 0; i <= samples; ++i) {
        const double hours = i * curve.sampleSeconds / 3600;
        int raw = RawOf(s, curve.percent(hours));
        if (curve.noiseEvery > 0 && i % curve.noiseEvery == curve.noiseEvery / 2) ++raw;
        if (curve.lastOneStepUp && i == samples) ++raw;
        if (!entries.empty() && entries.back().raw == raw) continue;
        entries.push_back({static_cast<std::int64_t>(hours * MsPerHour), raw});
    }
    return entries;
}

// When the true curve reaches the low mark, counted from the end of the readings.
double TrueHoursToLow(const Curve& curve) {
    double hours = curve.observedHours;
    while (curve.percent(hours) > BatteryLowPercentage) hours += 1.0 / 3600;
    return hours - curve.observedHours;
}

double Linear(double start, double perDay, double hours) {
    return start - perDay * hours / 24;
}

// Falls only while the mouse is used, 08:00 to 24:00; flat overnight.
double Daytime(double start, double perDay, double hours) {
    const double days = std::floor(hours / 24);
    const double inDay = std::min(hours - days * 24, 16.0);
    return start - perDay * (days + inDay / 16);
}

TEST(BatteryEstimateTest, TimeToTheLowMarkAgreesWithTheCurve) {
    const BatterySettings s = DefaultThresholds();
    const Curve curves[] = {
        {"linear, 10 points a day", [](double h) { return Linear(80, 10, h); }, 72, 600},
        {"noisy: every fifth reading one raw step up", [](double h) { return Linear(80, 10, h); },
         72, 600, 5},
        {"the newest reading one raw step back up", [](double h) { return Linear(80, 10, h); }, 72,
         600, 0, true},
        {"a plateau every night", [](double h) { return Daytime(85, 15, h); }, 3 * 24 - 4, 600, 0,
         false, 0.20},
        {"charged in the middle, then a slower fall",
         [](double h) {
             if (h < 48) return Linear(80, 20, h);       // down to 40
             if (h < 50) return 40 + (h - 48) / 2 * 50;  // charged to 90 in two hours
             return Linear(90, 8, h - 50);               // then 8 points a day
         },
         50 + 60, 600, 0, false, 0.15},
        {"a fall over seconds (a raw step every 3 s)",
         [](double h) { return Linear(60, 2.3 / 3 * 3600 * 24, h); }, 30.0 / 3600, 1},
    };
    for (const Curve& curve : curves) {
        SCOPED_TRACE(curve.what);
        const auto entries = Readings(s, curve);
        const auto nowMs = static_cast<std::int64_t>(curve.observedHours * MsPerHour);
        const auto estimate = EstimateBattery(s, entries, nowMs);
        ASSERT_TRUE(estimate);
        const double expected = TrueHoursToLow(curve);
        const double hours = static_cast<double>(estimate->msToLow) / MsPerHour;
        EXPECT_NEAR(hours, expected, curve.tolerance * expected);
        EXPECT_GT(estimate->msToEmpty, estimate->msToLow);
        EXPECT_NEAR(curve.percent(curve.observedHours), estimate->percent, 4.0);
    }
}

TEST(BatteryEstimateTest, NoEstimateUntilTheFallSinceTheLastRiseIsLongEnough) {
    const BatterySettings s = DefaultThresholds();
    const auto raw = [&](double percent) { return RawOf(s, percent); };
    struct Case {
        const char* what;
        std::vector<BatteryEntry> entries;
    };
    const Case cases[] = {
        {"no readings", {}},
        {"a level that does not fall",
         {{0, raw(60)}, {MsPerHour, raw(60)}, {2 * MsPerHour, raw(60)}}},
        {"two readings 10 points apart", {{0, raw(60)}, {MsPerHour, raw(50)}}},
        {"a fall of two raw steps (4.7 points)",
         {{0, 240}, {MsPerHour, 239}, {2 * MsPerHour, 238}}},
        {"a rising level",
         {{0, raw(40)}, {MsPerHour, raw(45)}, {2 * MsPerHour, raw(50)}, {3 * MsPerHour, raw(55)}}},
        {"a rise of 7 points after a long fall",
         {{0, raw(80)}, {MsPerHour, raw(70)}, {2 * MsPerHour, raw(60)}, {3 * MsPerHour, raw(68)}}},
        {"a charge, then a fall of only 2 readings",
         {{0, raw(80)},
          {MsPerHour, raw(70)},
          {2 * MsPerHour, raw(60)},
          {3 * MsPerHour, raw(90)},
          {4 * MsPerHour, raw(80)}}},
        {"readings below BatteryValidMin are none",
         {{0, raw(80)}, {MsPerHour, raw(70)}, {2 * MsPerHour, s.validMin - 1}}},
    };
    BatterySettings withValidMin = s;
    withValidMin.validMin = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool validMinCase = std::string(c.what).starts_with("readings below");
        EXPECT_FALSE(EstimateBattery(validMinCase ? withValidMin : s, c.entries, 5 * MsPerHour));
    }
}

TEST(BatteryEstimateTest, ASingleHighReadingIsNoRise) {
    const BatterySettings s = DefaultThresholds();
    std::vector<BatteryEntry> entries;
    for (int hour = 0; hour <= 30; ++hour) {
        entries.push_back({hour * MsPerHour, RawOf(s, 80 - hour)});
    }
    entries[20].raw = RawOf(s, 90);  // one reading far off, the next ones back on the curve
    const auto estimate = EstimateBattery(s, entries, 30 * MsPerHour);
    ASSERT_TRUE(estimate);
    EXPECT_NEAR(estimate->pointsPerHour, 1.0, 0.1);
}

TEST(BatteryEstimateTest, AtTheLowMarkTheTimeToEmptyIsLeft) {
    const BatterySettings s = DefaultThresholds();
    const std::vector<BatteryEntry> entries{
        {0, RawOf(s, 30)}, {MsPerHour, RawOf(s, 20)}, {2 * MsPerHour, RawOf(s, 10)}};
    const auto estimate = EstimateBattery(s, entries, 2 * MsPerHour);
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->msToLow, 0);
    EXPECT_NEAR(static_cast<double>(estimate->msToEmpty) / MsPerHour, 1.0, 0.25);
}

// The time left runs from now: hours without a new reading shorten it (the held level also
// flattens the fit a little, so by less than those hours).
TEST(BatteryEstimateTest, TheTimeLeftRunsFromNowNotFromTheNewestReading) {
    const BatterySettings s = DefaultThresholds();
    std::vector<BatteryEntry> entries;
    for (int hour = 0; hour <= 20; ++hour)
        entries.push_back({hour * MsPerHour, RawOf(s, 80 - hour)});
    const auto atNewest = EstimateBattery(s, entries, 20 * MsPerHour);
    const auto later = EstimateBattery(s, entries, 23 * MsPerHour);
    ASSERT_TRUE(atNewest);
    ASSERT_TRUE(later);
    EXPECT_LT(later->msToLow, atNewest->msToLow - MsPerHour);
    EXPECT_LT(later->percent, atNewest->percent);
}

}  // namespace
}  // namespace korvane
