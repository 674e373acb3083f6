#pragma once
// The battery chart of the help page without Qt: its words (which screen readers read too) and
// where its lines lie. Time runs left to right up to now and, when there is an estimate, on to
// the moment the level reaches the low mark; the level runs from 0 % at the bottom to 100 %.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "configuration/device_config.h"
#include "desktop/battery_estimate.h"
#include "desktop/battery_history.h"
#include "ui/language_lists.h"

namespace korvane {

// The past the chart shows at most.
inline constexpr std::int64_t BatteryChartPastMs = 7LL * 24 * 3600 * 1000;
// The estimate gets at most this many times the room of the past shown.
inline constexpr double BatteryChartFutureShare = 2.0;
// The room between the widget's edges and what it draws, and between the text and the plot.
inline constexpr double BatteryChartPadding = 8;
inline constexpr double BatteryChartTextGap = 4;

// What the chart shows: the level the window shows, the receiver's readings (oldest first)
// and the estimate made of them, at wall-clock time `nowMs`.
struct BatteryChartData {
    std::optional<int> percent;
    std::vector<BatteryEntry> entries;
    std::optional<BatteryEstimate> estimate;
    std::int64_t nowMs = 0;

    bool operator==(const BatteryChartData&) const = default;
};

// "Battery 65 %, about 4 days left", "Battery 65 %", or the words for no reading yet.
std::u16string BatteryChartText(Language language, const BatteryChartData& data);

struct ChartPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ChartPoint&) const = default;
};

struct BatteryChartLayout {
    // The plot inside the widget, in pixels.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double lowMarkY = 0;           // the low-battery mark
    std::vector<double> dayLines;  // one at each whole day before now
    // The readings as a line through now (the level holds until it changes).
    std::vector<ChartPoint> levels;
    // The estimate: from the newest reading to the low mark (or to empty once below it), cut
    // at the plot's right edge.
    std::optional<std::pair<ChartPoint, ChartPoint>> estimateLine;
};

// The plot of `data` in a widget of `width` x `height` pixels whose text, one line of
// `textHeight` pixels, lies at the top inside the padding. Readings below the settings' valid
// minimum are no readings and left out; times outside the axis (a clock set back) are held at its
// ends.
BatteryChartLayout LayOutBatteryChart(const BatterySettings& settings, const BatteryChartData& data,
                                      double width, double height, double textHeight);

}  // namespace korvane
