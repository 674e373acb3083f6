#pragma once
// Battery readings of 'u' reports: thresholds, the 30-reading average and the full timer.

#include <cstdint>
#include <deque>
#include <memory>

#include "configuration/device_config.h"
#include "device/notifier.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int BatteryFullMs = 15000;
inline constexpr std::size_t BatteryAverageReadings = 30;
inline constexpr int BatteryFullReadingsBeforeTimer = 3;

// Percentage of a raw reading between the two thresholds, 1 to 100.
int BatteryPercentage(const BatterySettings& settings, int reading);

// A battery is low at this percentage of the accepted level or below.
inline constexpr int BatteryLowPercentage = 15;

enum class BatteryCharge { Unknown, Low, Sufficient };

// How the battery level (the accepted level, -1 until the first reading) stands.
BatteryCharge ChargeOfLevel(const BatterySettings& settings, int level);

class BatteryMonitor {
public:
    BatteryMonitor(const BatterySettings& settings, EventLoop& loop);

    void OnReading(std::uint8_t raw);
    // Device arrival: readings emptied, accepted value 255, counter 0, level unknown.
    void Reset();
    // The main window was hidden.
    void OnMainWindowHidden() { accepted_ = 255; }
    // Unplug.
    void StopFullTimer() { full_->setEnabled(false); }

    // The raw battery level, -1 while unknown.
    int level() const { return level_.get(); }
    [[nodiscard]] Subscription SubscribeLevel(std::function<void(const int& level)> listener) {
        return level_.Subscribe(std::move(listener));
    }
    // Every reading as the report carried it, before the average.
    [[nodiscard]] Subscription SubscribeReadings(std::function<void(const int& raw)> listener) {
        return readingTold_.Subscribe(std::move(listener));
    }
    Timer& fullTimer() { return *full_; }

private:
    int Average(int reading);

    const BatterySettings& settings_;
    std::unique_ptr<Timer> full_;  // runs while full readings keep the level at full
    std::deque<int> readings_;
    int accepted_ = 255;
    int fullCount_ = 0;
    Observable<int> level_{-1};
    Notifier<int> readingTold_;  // every reading, before the average
};

}  // namespace korvane
