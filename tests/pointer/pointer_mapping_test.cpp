// A profile's pointer settings reach a desktop mapped to its ranges, and only where the
// desktop's value differs and the profile's value is valid.
#include "pointer/pointer_mapping.h"

#include <gtest/gtest.h>

#include "fake_desktop_pointer.h"

namespace korvane {
namespace {

using Writes = std::vector<std::string>;

// Profile speeds 1 to 20 map linearly onto -1 to 1 with 10 at 0, in ninths below 10 and tenths
// above: 4 gives (4-10)/9 = -6/9 and 12 gives (12-10)/10 = 0.2; anything outside 1 to 20 maps to
// nothing.
TEST(PointerMappingTest, ProfileRangesMapToTheDesktops) {
    const std::pair<std::int32_t, std::optional<double>> speeds[] = {
        {1, -1.0}, {4, -6.0 / 9},     {10, 0.0},          {12, 0.2},
        {20, 1.0}, {0, std::nullopt}, {21, std::nullopt}, {-3, std::nullopt}};
    for (const auto& [speed, desktop] : speeds) {
        const std::optional<double> mapped = DesktopSpeedOf(speed);
        ASSERT_EQ(mapped.has_value(), desktop.has_value()) << speed;
        if (mapped) {
            // A tolerance is needed because -6/9 has no exact double.
            EXPECT_NEAR(*mapped, *desktop, 1e-9) << speed;
        }
    }
    // Only 0 and 1 are valid, giving flat and adaptive acceleration; any other value maps to
    // nothing.
    EXPECT_EQ(DesktopAccelerationOf(0), false);
    EXPECT_EQ(DesktopAccelerationOf(1), true);
    EXPECT_EQ(DesktopAccelerationOf(2), std::nullopt);
    // Double-click times pass through unchanged from 200 to 900 ms inclusive and map to nothing
    // outside that range.
    const std::pair<std::int32_t, std::optional<std::int32_t>> times[] = {
        {199, std::nullopt}, {200, 200}, {550, 550}, {600, 600}, {900, 900}, {901, std::nullopt}};
    for (const auto& [time, desktop] : times)
        EXPECT_EQ(DesktopDoubleClickOf(time), desktop) << time;
}

// Starts from pointerDefaults so each case states only the three values it tests.
PointerSettings Settings(std::int32_t speed, std::uint8_t precision, std::int32_t doubleClick) {
    PointerSettings settings = pointerDefaults;
    settings.pointerSpeed.set(speed);
    settings.enhancePrecision = precision;
    settings.doubleClickTime.set(doubleClick);
    return settings;
}

// Each target is read, compared and written with what differs; nothing is written that the
// profile holds no valid value for, that the desktop does not take, or that could not be read.
TEST(PointerMappingTest, OnlyWhatDiffersIsWritten) {
    const DesktopPointerValues gnomeDefaults{0.0, true, 400};
    const AcceptedPointerSettings all{true, true, true};
    const AcceptedPointerSettings noDoubleClick{true, true, false};
    struct Case {
        const char* what;
        PointerSettings settings;
        AcceptedPointerSettings accepted;
        std::vector<DesktopPointerValues> targets;
        Writes writes;
    };
    // The defaults write flat and 550 ms but no speed, so the default speed matches 0.0; 14 maps
    // to 0.4, and a read-back of 0.40001 counts as equal; with speed and acceleration unreadable,
    // only the double-click is written; with two mice, target 0 already holds 0.2, so only target
    // 1 is written, and double-click is left out because that desktop does not take it.
    const Case cases[] = {
        {"the defaults on a fresh desktop",
         pointerDefaults,
         all,
         {gnomeDefaults},
         {"0 flat double-click 550"}},
        {"all equal", Settings(10, 1, 400), all, {gnomeDefaults}, {}},
        {"a speed read back rounded", Settings(14, 1, 400), all, {{0.40001, true, 400}}, {}},
        {"every setting",
         Settings(20, 0, 900),
         all,
         {gnomeDefaults},
         {"0 speed 1.000 flat double-click 900"}},
        {"invalid profile values", Settings(0, 2, 1000), all, {gnomeDefaults}, {}},
        {"one invalid value",
         Settings(1, 2, 550),
         all,
         {gnomeDefaults},
         {"0 speed -1.000 double-click 550"}},
        {"unreadable values",
         Settings(1, 0, 300),
         all,
         {{std::nullopt, std::nullopt, 400}},
         {"0 double-click 300"}},
        {"a desktop without double-click",
         Settings(10, 0, 300),
         noDoubleClick,
         {gnomeDefaults},
         {"0 flat"}},
        {"one mouse of two differs",
         Settings(12, 1, 550),
         noDoubleClick,
         {{0.2, true, std::nullopt}, {-0.5, true, std::nullopt}},
         {"1 speed 0.200"}},
        {"no mouse", Settings(12, 1, 550), noDoubleClick, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fake for each case, so writes from one case never show in the next.
        test::FakeDesktopPointer desktop;
        desktop.accepted = c.accepted;
        desktop.targets = c.targets;
        ApplyPointerSettingsTo(desktop, c.settings);
        EXPECT_EQ(desktop.writes, c.writes);
    }
}

TEST(PointerMappingTest, AcceptedSettingsAreNamed) {
    // Names come in a fixed order joined by commas; nothing accepted gives an empty string.
    EXPECT_EQ(AcceptedSettingsText({true, true, true}),
              "pointer speed, acceleration, double-click time");
    EXPECT_EQ(AcceptedSettingsText({false, true, false}), "acceleration");
    EXPECT_EQ(AcceptedSettingsText({}), "");
}

}  // namespace
}  // namespace korvane
