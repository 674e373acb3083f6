/*
 * Estimates the battery level, how fast it falls and the time left, from a receiver's raw
 * readings. EstimateBattery turns the entries into time and percent points and keeps the fall that
 * follows the last confirmed rise. It adds a point at now, then fits a line from the median of all
 * pairwise slopes and the median of the intercepts. EstimateFromHistory adds only the check that
 * the history belongs to the open receiver.
 */
#include "desktop/battery_estimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "device/battery_monitor.h"

namespace korvane {

namespace {

struct Point {
    double timeMs;
    double percent;
};

// Reorders values in place and needs at least one. For an even count nth_element leaves only
// values no greater before middle, so their largest is the lower middle. For example {4,1,3,2}:
// middle is 3, lower middle 2, result 2.5.
double Median(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    const double upper = *middle;
    return (*std::max_element(values.begin(), middle) + upper) / 2;
}

// The first reading of the fall since the last sustained rise.
std::size_t FallStart(const std::vector<Point>& points) {
    // Needs a non-empty list. For example 50, 40, 46, 47: at 46 the rise mark is 40+5=45 and 47
    // confirms it, so start becomes 2 and lowest 46. 47 does not reach 51, and the climb loop then
    // moves start to 3.
    std::size_t start = 0;
    double lowest = points.front().percent;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double rise = lowest + BatteryRisePoints;
        const bool confirmed = i + 1 == points.size() || points[i + 1].percent >= rise;
        if (points[i].percent >= rise && confirmed) {
            start = i;
            lowest = points[i].percent;
        } else {
            lowest = std::min(lowest, points[i].percent);
        }
    }
    // A charge climbs over several readings: the fall begins at the top of the climb.
    while (start + 1 < points.size() && points[start + 1].percent > points[start].percent) ++start;
    return start;
}

}  // namespace

// A full threshold below the low one is raised to it, and a zero range counts as 1, so there is no
// division by zero. For example low 100, full 200: raw 150 gives 50 and raw 250 gives 100.
double ReadingPercent(const BatterySettings& settings, int raw) {
    const int low = settings.lowThreshold;
    const int full = std::max(settings.fullThreshold, low);
    const double range = std::max(full - low, 1);
    return std::clamp((raw - low) * 100.0 / range, 0.0, 100.0);
}

std::optional<BatteryEstimate> EstimateBattery(const BatterySettings& settings,
                                               std::span<const BatteryEntry> entries,
                                               std::int64_t nowMs) {
    if (entries.size() < BatteryEstimateReadings) return std::nullopt;
    std::vector<Point> points;
    points.reserve(entries.size() + 1);
    // Times from the oldest reading on, so that the fit keeps its precision.
    const std::int64_t origin = entries.front().timeMs;
    for (const BatteryEntry& entry : entries) {
        if (entry.raw < settings.validMin) continue;  // not a reading of the battery
        points.push_back(
            {static_cast<double>(entry.timeMs - origin), ReadingPercent(settings, entry.raw)});
    }
    if (points.size() < BatteryEstimateReadings) return std::nullopt;
    // Readings before the fall start are dropped, so a charge starts the fit afresh.
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(FallStart(points)));
    if (points.size() < BatteryEstimateReadings) return std::nullopt;
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(),
                            [](const Point& a, const Point& b) { return a.percent < b.percent; });
    if (highest->percent - lowest->percent < BatteryEstimateSpanPoints) return std::nullopt;

    // Entries are changes only: the level has stayed at the newest reading until now.
    const Point newest = points.back();
    const double now = static_cast<double>(nowMs - origin);
    if (now > newest.timeMs) points.push_back({now, newest.percent});

    std::vector<double> slopes;
    // One slope per pair: n(n-1)/2.
    slopes.reserve(points.size() * (points.size() - 1) / 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double dt = points[j].timeMs - points[i].timeMs;
            // Pairs with equal times, such as two entries in the same millisecond, give no slope.
            if (dt > 0) slopes.push_back((points[j].percent - points[i].percent) / dt);
        }
    }
    if (slopes.empty()) return std::nullopt;
    const double slope = Median(slopes);  // percentage points per millisecond
    // A flat or rising fit gives no estimate, which also keeps the divisions below positive.
    if (!(slope < 0)) return std::nullopt;
    std::vector<double> offsets;
    offsets.reserve(points.size());
    // Each point's intercept at time zero (the oldest reading) for the same slope.
    for (const Point& point : points) offsets.push_back(point.percent - slope * point.timeMs);
    const double offset = Median(offsets);

    BatteryEstimate estimate;
    // Measured from now: the time left shrinks while the level holds between readings.
    estimate.percent = std::clamp(offset + slope * std::max(now, newest.timeMs), 0.0, 100.0);
    // Per millisecond to per hour: a slope of -1e-6 gives 3.6 points per hour.
    estimate.pointsPerHour = -slope * 3600.0 * 1000.0;
    const auto msUntil = [&](double percent) {
        // A level already at or below the mark gives 0. For example 40% at 1e-6 points per ms
        // gives 4e7 ms, about 11 hours, to empty.
        return static_cast<std::int64_t>(std::max(estimate.percent - percent, 0.0) / -slope);
    };
    estimate.msToLow = msUntil(BatteryLowPercentage);
    estimate.msToEmpty = msUntil(0);
    return estimate;
}

std::optional<BatteryEstimate> EstimateFromHistory(const BatterySettings& settings,
                                                   const BatteryHistory& history,
                                                   const std::optional<std::string>& receiver) {
    // No open receiver, or a history of another receiver, gives nothing.
    if (!receiver || *receiver != history.receiver()) return std::nullopt;
    return EstimateBattery(settings, history.entries(), history.now());
}

}  // namespace korvane
