// When the desktop is told about a low battery.

#include "desktop/low_battery_notice.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

TEST(LowBatteryNoticeTest, ToldOnceUntilTheLevelRoseAboveLow) {
    using C = BatteryCharge;
    const std::vector<std::pair<C, bool>> steps = {
        {C::Unknown, false},    {C::Sufficient, false}, {C::Low, true},  // first fall to low
        {C::Low, false},                                                 // still low
        {C::Unknown, false},     // replug: the level is unknown for a while
        {C::Low, false},         // the same low battery after the replug
        {C::Sufficient, false},  // risen above low (a fresh battery)
        {C::Low, true},          // falls again
    };
    LowBatteryNotice notice;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(notice.OnCharge(steps[i].first), steps[i].second) << "step " << i;
    }
}

TEST(LowBatteryNoticeTest, LowAtTheFirstReadingIsTold) {
    LowBatteryNotice notice;
    EXPECT_TRUE(notice.OnCharge(BatteryCharge::Low));
}

}  // namespace
}  // namespace korvane
