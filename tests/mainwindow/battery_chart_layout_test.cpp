// The battery chart's words and lines from tables of histories. The fixture's numbers are
// chosen so that the plot is 100 x 100 pixels: x 8 to 108, y 22 (full) to 122 (empty), and a
// raw reading R is R - 155 percent.

#include "mainwindow/battery_chart_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr std::int64_t Hour = 3600 * 1000;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t Now = 1'700'000'000'000;
constexpr double Width = 116;
constexpr double Height = 130;
constexpr double TextHeight = 10;

BatterySettings Thresholds() {
    BatterySettings settings;
    settings.lowThreshold = 155;
    settings.fullThreshold = 255;
    settings.validMin = 100;
    return settings;
}

using Line = std::pair<ChartPoint, ChartPoint>;

struct Case {
    std::string name;
    std::optional<int> percent;
    std::vector<BatteryEntry> entries;
    std::optional<BatteryEstimate> estimate;
    std::u16string text;
    std::vector<ChartPoint> levels;
    std::optional<Line> estimateLine;
    std::size_t dayLines = 0;
};

BatteryEstimate Estimate(double percent, std::int64_t msToLow, std::int64_t msToEmpty) {
    return {.percent = percent, .pointsPerHour = 5, .msToLow = msToLow, .msToEmpty = msToEmpty};
}

void ExpectNear(const ChartPoint& actual, const ChartPoint& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
}

TEST(BatteryChartLayoutTest, DrawsTheReadingsAndTheEstimateOfEachHistory) {
    const Case cases[] = {
        {"empty", std::nullopt, {}, std::nullopt, u"Battery: no reading yet", {}, {}},
        {"one reading an hour ago: held until now",
         65,
         {{Now - Hour, 220}},
         std::nullopt,
         u"Battery 65 %",
         {{8, 57}, {108, 57}},
         {}},
        // Five hours of readings and the low mark six hours from now: the axis runs from five
        // hours ago to six hours ahead, and the estimate from now.
        {"a fall with an estimate",
         65,
         {{Now - 5 * Hour, 230}, {Now - 3 * Hour, 225}, {Now - Hour, 220}},
         Estimate(65, 6 * Hour, 10 * Hour),
         u"Battery 65 %, about 6 hours left",
         {{8, 47}, {8 + 200.0 / 11, 52}, {8 + 400.0 / 11, 57}, {8 + 500.0 / 11, 57}},
         Line{{8 + 500.0 / 11, 57}, {108, 107}}},
        {"a rise: no estimate",
         80,
         {{Now - 4 * Hour, 195}, {Now - 3 * Hour, 190}, {Now - Hour, 235}},
         std::nullopt,
         u"Battery 80 %",
         {{8, 82}, {33, 87}, {83, 42}, {108, 42}},
         {}},
        // Eleven hours to the low mark get twice the two hours shown, and the line is cut at
        // the edge where it has fallen to 50 %.
        {"an estimate far ahead is cut at the edge",
         70,
         {{Now - 2 * Hour, 230}, {Now - Hour, 225}},
         Estimate(70, 11 * Hour, 14 * Hour),
         u"Battery 70 %, about 11 hours left",
         {{8, 47}, {8 + 100.0 / 6, 52}, {8 + 200.0 / 6, 52}},
         Line{{8 + 200.0 / 6, 52}, {108, 72}}},
        {"below the low mark the line goes to empty",
         14,
         {{Now - 2 * Hour, 175}, {Now - Hour, 169}},
         Estimate(14, 0, 2 * Hour),
         u"Battery 14 %, about 2 hours left",
         {{8, 102}, {33, 108}, {58, 108}},
         Line{{58, 108}, {108, 122}}},
        // Nine days back is more than the week shown: it gives the level at the left edge. A
        // reading below the valid minimum is none, and one after now (the clock set back) is
        // held at now.
        {"old, invalid and future readings",
         85,
         {{Now - 9 * Day, 255}, {Now - 2 * Day, 245}, {Now - Day, 50}, {Now + Hour, 240}},
         std::nullopt,
         u"Battery 85 %",
         {{8, 22}, {8 + 500.0 / 7, 32}, {108, 37}, {108, 37}},
         {},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BatteryChartData data{c.percent, c.entries, c.estimate, Now};
        EXPECT_EQ(BatteryChartText(Language::English, data), c.text);
        const BatteryChartLayout layout =
            LayOutBatteryChart(Thresholds(), data, Width, Height, TextHeight);
        EXPECT_EQ(layout.left, 8);
        EXPECT_EQ(layout.right, 108);
        EXPECT_EQ(layout.top, 22);
        EXPECT_EQ(layout.bottom, 122);
        EXPECT_EQ(layout.lowMarkY, 107);
        EXPECT_EQ(layout.dayLines.size(), c.dayLines);
        ASSERT_EQ(layout.levels.size(), c.levels.size());
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            ExpectNear(layout.levels[i], c.levels[i], "level " + std::to_string(i));
        }
        ASSERT_EQ(layout.estimateLine.has_value(), c.estimateLine.has_value());
        if (c.estimateLine) {
            ExpectNear(layout.estimateLine->first, c.estimateLine->first, "estimate from");
            ExpectNear(layout.estimateLine->second, c.estimateLine->second, "estimate to");
        }
    }
}

TEST(BatteryChartLayoutTest, TheTextSpeaksEveryLanguage) {
    const BatteryChartData data{65, {{Now - Hour, 220}}, Estimate(65, 4 * Day, 5 * Day), Now};
    EXPECT_EQ(BatteryChartText(Language::English, data), u"Battery 65 %, about 4 days left");
    EXPECT_EQ(BatteryChartText(Language::German, data), u"Akku 65 %, noch etwa 4 Tage");
    EXPECT_EQ(BatteryChartText(Language::SimplifiedChinese, data), u"电池 65%，大约还剩 4 天");
    EXPECT_EQ(BatteryChartText(Language::German, {}), u"Akku: noch kein Messwert");
}

}  // namespace
}  // namespace korvane
