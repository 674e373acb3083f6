#pragma once
// How long the battery lasts: a robust straight-line fit (Theil-Sen: the median of the slopes
// between every two readings) over the fall of the battery since it last rose, in calendar
// time, so that hours with the mouse off count as they do in the user's day.
//
// The raw readings are used, not the averaged level (which moves in coarse steps and starts
// afresh at each arrival). A rise is a reading at least BatteryRisePoints above the lowest
// one since the last rise that the next reading confirms (or the newest one, which nothing
// confirms yet): charging or a new battery. A single noisy reading does not count.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "configuration/device_config.h"
#include "desktop/battery_history.h"

namespace korvane {

inline constexpr double BatteryRisePoints = 5.0;
inline constexpr double BatteryEstimateSpanPoints = 5.0;
inline constexpr std::size_t BatteryEstimateReadings = 3;

struct BatteryEstimate {
    double percent = 0;        // the fitted level now
    double pointsPerHour = 0;  // how fast it falls, > 0
    std::int64_t msToLow = 0;  // from now until BatteryLowPercentage, 0 when already there
    std::int64_t msToEmpty = 0;

    bool operator==(const BatteryEstimate&) const = default;
};

// The percentage of a raw reading between the thresholds, not rounded, 0 to 100. Unlike the
// averaged level, readings at or above BatteryValidMax keep their value: they still fall.
double ReadingPercent(const BatterySettings& settings, int raw);

// The estimate from the readings (oldest first; those below BatteryValidMin are no readings of
// the battery and left out) at wall-clock time `nowMs`, or nothing while
// the fall since the last rise spans less than BatteryEstimateSpanPoints or fewer than
// BatteryEstimateReadings readings, or the level does not fall.
std::optional<BatteryEstimate> EstimateBattery(const BatterySettings& settings,
                                               std::span<const BatteryEntry> entries,
                                               std::int64_t nowMs);

// The estimate for the receiver `receiver` (its ReceiverKeyOf), from its history at the
// history's clock; nothing when the history is another receiver's or no receiver is open.
std::optional<BatteryEstimate> EstimateFromHistory(const BatterySettings& settings,
                                                   const BatteryHistory& history,
                                                   const std::optional<std::string>& receiver);

// What the user is told: the time to the low mark, and once it is reached, the time to empty.
inline std::int64_t TimeLeftMs(const BatteryEstimate& estimate) {
    return estimate.msToLow > 0 ? estimate.msToLow : estimate.msToEmpty;
}

}  // namespace korvane
