/*
 * Latches the low-battery notice: true only for the first Low since the start or the last
 * Sufficient; Unknown leaves the latch as it is.
 */
#include "desktop/low_battery_notice.h"

namespace korvane {

bool LowBatteryNotice::OnCharge(BatteryCharge charge) {
    switch (charge) {
        case BatteryCharge::Unknown:
            return false;
        case BatteryCharge::Sufficient:
            told_ = false;
            return false;
        case BatteryCharge::Low:
            if (told_) return false;
            told_ = true;
            return true;
    }
    return false;
}

}  // namespace korvane
