#pragma once
// Battery readings of 'u' reports: thresholds, the 30-reading average and the full timer.

#include <cstdint>
#include <deque>
#include <memory>

#include "configuration/device_config.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int BatteryFullMs = 15000;
inline constexpr std::size_t BatteryAverageReadings = 30;
inline constexpr int BatteryFullReadingsBeforeTimer = 3;

// Percentage of a raw reading between the two thresholds, 1 to 100.
int BatteryPercentage(const BatterySettings& settings, int reading);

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
    int level() const { return level_; }
    Timer& fullTimer() { return *full_; }

private:
    int Average(int reading);

    const BatterySettings& settings_;
    std::unique_ptr<Timer> full_;  // TimerBatteryFull
    std::deque<int> readings_;
    int accepted_ = 255;
    int fullCount_ = 0;
    int level_ = -1;
};

}  // namespace korvane
