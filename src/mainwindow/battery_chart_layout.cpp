/*
 * Works out the chart's words and its geometry without Qt. BatteryChartText picks one of three
 * texts depending on whether there is a percent and an estimate. LayOutBatteryChart first sets the
 * plot box from the widget size and drops readings below settings.validMin. It then builds a time
 * axis from the oldest kept reading (limited to the past shown) to now, widened to the right when
 * there is an estimate. It maps times and percents to pixels through two clamping lambdas and
 * fills in the day lines, the level points and the estimate line.
 */
#include "mainwindow/battery_chart_layout.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "configuration/byte_image.h"
#include "device/battery_monitor.h"
#include "ui/extra_texts.h"

namespace korvane {

namespace {

constexpr std::int64_t MsPerDay = 24LL * 3600 * 1000;
// The time axis never has length 0 (no reading, or the only one just now).
constexpr std::int64_t MinSpanMs = 1000;

}  // namespace

std::u16string BatteryChartText(Language language, const BatteryChartData& data) {
    if (!data.percent)
        return std::u16string(ExtraLocalText(language, ExtraText::BatteryChartNoReading));
    const std::u16string percent = Utf8ToUtf16(std::to_string(*data.percent));
    if (!data.estimate) {
        return FillText(ExtraLocalText(language, ExtraText::BatteryChartLevel), {percent});
    }
    return FillText(ExtraLocalText(language, ExtraText::BatteryChartTimeLeft),
                    {percent, TimeLeftText(language, TimeLeftMs(*data.estimate))});
}

BatteryChartLayout LayOutBatteryChart(const BatterySettings& settings, const BatteryChartData& data,
                                      double width, double height, double textHeight) {
    BatteryChartLayout layout;
    layout.left = BatteryChartPadding;
    // max keeps the plot at least one pixel wide even in a tiny widget, so the x mapping never
    // collapses; the same holds for the height below.
    layout.right = std::max(width - BatteryChartPadding, layout.left + 1);
    layout.top = BatteryChartPadding + textHeight + BatteryChartTextGap;
    layout.bottom = std::max(height - BatteryChartPadding, layout.top + 1);

    std::vector<BatteryEntry> readings;
    std::copy_if(data.entries.begin(), data.entries.end(), std::back_inserter(readings),
                 [&](const BatteryEntry& entry) { return entry.raw >= settings.validMin; });

    // The time axis: the readings of the last days up to now, then room for the estimate.
    const std::int64_t now = data.nowMs;
    std::int64_t from = now;
    for (const BatteryEntry& entry : readings) from = std::min(from, entry.timeMs);
    // Example: an oldest reading 10 days ago gives from = now - 7 days. With no readings from
    // stays at now, and the next line moves it to now - 1000 ms.
    from = std::max(from, now - BatteryChartPastMs);
    from = std::min(from, now - MinSpanMs);
    std::int64_t to = now;
    std::optional<std::pair<std::int64_t, double>> estimateEnd;
    if (data.estimate && !readings.empty()) {
        const bool aboveLow = data.estimate->msToLow > 0;
        // The end time is the later of now and the newest reading, plus the time left. The target
        // is the low mark while still above it (msToLow > 0), otherwise 0 %.
        estimateEnd = {std::max(now, readings.back().timeMs) + TimeLeftMs(*data.estimate),
                       aboveLow ? BatteryLowPercentage : 0.0};
        const auto room =
            static_cast<std::int64_t>(static_cast<double>(now - from) * BatteryChartFutureShare);
        // Room is twice the past shown. Example: 2 days shown and an estimate ending 10 days ahead
        // gives to = now + 4 days. An end before now leaves to at now.
        to = std::max(now, std::min(estimateEnd->first, now + room));
    }

    const auto xOf = [&](std::int64_t time) {
        const double share =
            static_cast<double>(std::clamp(time, from, to) - from) / static_cast<double>(to - from);
        return layout.left + share * (layout.right - layout.left);
    };
    const auto yOf = [&](double percent) {
        return layout.bottom -
               std::clamp(percent, 0.0, 100.0) / 100.0 * (layout.bottom - layout.top);
    };
    layout.lowMarkY = yOf(BatteryLowPercentage);
    // Lines step back whole days from now and stop before reaching from. Example: from = now - 7
    // days gives 6 lines.
    for (std::int64_t day = now - MsPerDay; day > from; day -= MsPerDay) {
        layout.dayLines.push_back(xOf(day));
    }
    if (readings.empty()) return layout;

    // Readings older than the axis only give the level it starts with.
    std::optional<double> held;
    // Readings before from only update held, so the last of them gives the level at the left edge.
    for (const BatteryEntry& entry : readings) {
        const double percent = ReadingPercent(settings, entry.raw);
        if (entry.timeMs < from) {
            held = percent;
            continue;
        }
        // exchange clears held, so the left-edge point is pushed once, just before the first
        // reading inside the axis.
        if (held) layout.levels.push_back({xOf(from), yOf(*std::exchange(held, std::nullopt))});
        layout.levels.push_back({xOf(entry.timeMs), yOf(percent)});
    }
    // Every reading lay before from: the line starts at the left edge with the last held level.
    if (held) layout.levels.push_back({xOf(from), yOf(*held)});
    // A last point at now repeats the newest reading's level, so the line runs flat up to now.
    layout.levels.push_back({xOf(now), yOf(ReadingPercent(settings, readings.back().raw))});

    if (estimateEnd) {
        // The estimate runs from now, at the fitted level now.
        const std::int64_t start = std::max(now, readings.back().timeMs);
        const double startPercent = data.estimate->percent;
        std::int64_t endTime = estimateEnd->first;
        double endPercent = estimateEnd->second;
        // endTime > start also keeps the division below from dividing by zero or a negative span.
        if (endTime > to && endTime > start) {
            // Cut at the right edge, on the same line.
            const double share =
                static_cast<double>(to - start) / static_cast<double>(endTime - start);
            // Linear cut. Example: 60 % at start, 20 % at start + 10 days, and to = start + 4 days
            // give share 0.4 and 60 + 0.4 * (20 - 60) = 44 %.
            endPercent = startPercent + share * (endPercent - startPercent);
            endTime = to;
        }
        layout.estimateLine = {{xOf(start), yOf(startPercent)}, {xOf(endTime), yOf(endPercent)}};
    }
    return layout;
}

}  // namespace korvane
