#pragma once
// When the desktop is told that the mouse's battery is low: once, when the level first falls
// to the low state, and not again until it has risen above it. A level that becomes unknown
// (a replug) changes nothing: the same low battery is not told twice.

#include "device/battery_monitor.h"

namespace korvane {

class LowBatteryNotice {
public:
    // True when this change of the battery's charge is to be told.
    bool OnCharge(BatteryCharge charge);

private:
    bool told_ = false;
};

}  // namespace korvane
