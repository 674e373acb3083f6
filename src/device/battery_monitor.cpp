/*
 * Turns raw battery reports into a steady level. Full readings run a 15-second timer from the
 * fourth in a row, and it pins the level at fullThreshold. Other readings enter a 30-reading
 * running mean, and the accepted level follows every fall but rises only by a jump of at least 20
 * percentage points.
 */
#include "device/battery_monitor.h"

#include <algorithm>
#include <numeric>

namespace korvane {

int BatteryPercentage(const BatterySettings& settings, int reading) {
    const int low = settings.lowThreshold;
    const int full = settings.fullThreshold;
    // The range is at least 1, so full <= low cannot divide by zero. The upper bound max(low,
    // full) keeps std::clamp's bounds ordered. Example: low 100, full 200, reading 150 gives 50 *
    // 100 / 100 = 50; a reading at low gives 0, which is lifted to 1.
    const int range = std::max(full - low, 1);
    const int x = std::clamp(reading, low, std::max(low, full));
    return std::clamp((x - low) * 100 / range, 1, 100);
}

BatteryCharge ChargeOfLevel(const BatterySettings& settings, int level) {
    if (level < 0) return BatteryCharge::Unknown;
    return BatteryPercentage(settings, level) <= BatteryLowPercentage ? BatteryCharge::Low
                                                                      : BatteryCharge::Sufficient;
}

BatteryMonitor::BatteryMonitor(const BatterySettings& settings, EventLoop& loop)
    : settings_(settings), full_(loop.CreateTimer()) {
    full_->setInterval(BatteryFullMs);
    full_->setHandler([this] { full_->setEnabled(false); });
}

void BatteryMonitor::Reset() {
    readings_.clear();
    accepted_ = 255;
    fullCount_ = 0;
    level_.Set(-1);
}

void BatteryMonitor::OnReading(std::uint8_t raw) {
    readingTold_.Notify(raw);
    int reading = raw;
    if (reading < settings_.validMin) reading = settings_.lowThreshold;
    if (reading >= settings_.validMax) {
        reading = settings_.fullThreshold;
        // The first three full readings only count up, from 0 to 3; the fourth restarts the timer,
        // and so does each further one.
        if (fullCount_ >= BatteryFullReadingsBeforeTimer) {
            full_->restart(BatteryFullMs);
        } else {
            ++fullCount_;
        }
    } else {
        fullCount_ = 0;
    }
    // accepted_ is set to 255, so Average takes any mean below 255 as the new accepted value.
    // Meanwhile the level shows fullThreshold.
    if (full_->enabled()) {
        accepted_ = 255;
        Average(settings_.fullThreshold);
        level_.Set(settings_.fullThreshold);
    } else {
        level_.Set(Average(reading));
    }
}

int BatteryMonitor::Average(int reading) {
    readings_.push_back(reading);
    if (readings_.size() > BatteryAverageReadings) readings_.pop_front();
    const int mean =
        std::accumulate(readings_.begin(), readings_.end(), 0) / static_cast<int>(readings_.size());
    // With low 100 and full 200, and 150 (50%) accepted: a mean of 165 (65%) leaves 150, while 170
    // (70%) is taken. A mean of 140 is always taken.
    if (mean < accepted_ ||
        BatteryPercentage(settings_, mean) >= BatteryPercentage(settings_, accepted_) + 20) {
        accepted_ = mean;
    }
    return accepted_;
}

}  // namespace korvane
