// The sensitivity page on the generated page skin: clicks on its elements change the edited
// profile's bytes, spin boxes and sliders follow each other, and a refresh shows the profile.
#include "mainwindow/sensitivity_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "configuration/profile_files.h"
#include "main_window_fakes.h"
#include "mainwindow/pointer_scales.h"

namespace korvane {
namespace {

using test::Calls;
using test::ClickAt;
using test::ClickCentre;
using test::ClickElement;

// Every skin in this file comes from the program folder set at build time.
const std::filesystem::path ProgramFolder = KORVANE_PROGRAM_FOLDER;
// The page gets this text at construction and must put it, unchanged, as the caption of its
// disabled note element.
constexpr char16_t Note[] = u"pointer settings go to the desktop";

// Counts the level changes the page reports.
class LevelCounter : public PageHost {
public:
    explicit LevelCounter(int& changes) : changes_(changes) {}
    void DpiLevelChanged() override { ++changes_; }
    void ResetSkins() override {}

private:
    int& changes_;
};

class SensitivityPageTest : public ::testing::Test {
protected:
    // Every profile is reset first. The skin is then built on the fake view's window with its
    // clicks routed to the page, SetUp gives the elements their roles, and Refresh shows the
    // edited profile.
    SensitivityPageTest() {
        for (int p = 0; p < ProfileCount; ++p) ResetProfile(config, p);
        skin = CreateSkin(
            (ProgramFolder / "skins").string() + "/", "skin_sensitivity.ini", view.owner,
            [this](TSkin* s, const TSkinButton* e) { page.OnClick(*s, *e, host); }, 0, 0);
        page.SetUp(*skin);
        page.Refresh(*skin);
    }

    ProfileRecord& profile() { return config.edited(); }
    const TSkinButton& element(std::string_view name) { return *skin->FindButton(name); }
    void Click(std::string_view name) { ClickElement(*skin, name); }
    // The click hits the centre of the up or down arrow area of a spin box.
    void ClickArrow(std::string_view spin, bool up) {
        ClickCentre(*skin, up ? element(spin).IncArea.Rect : element(spin).DecArea.Rect);
    }
    // Clicks the slider's track where it stands for `position`.
    void ClickSlider(std::string_view name, std::int32_t position) {
        const TSkinButton& e = element(name);
        const TRect& r = e.TrackArea.Rect;
        // On a reversed slider, positions count from the maximum. For example, the 0 to 10
        // double-click slider at position 9 is 1 step from its left end, so the click falls one
        // tenth of the way along the track.
        const std::int32_t steps = e.Reversed ? e.SliderMax - position : position - e.SliderMin;
        const std::int32_t width = r.Right - r.Left;
        const std::int32_t x = r.Left + steps * width / (e.SliderMax - e.SliderMin);
        // The maximum position maps to `r.Right`, which lies outside the track, so the click is
        // held one pixel inside.
        ClickAt(*skin, std::min(x, r.Right - 1), (r.Top + r.Bottom) / 2);
    }

    // Members start in this order. `calls` exists before `view`, `levelChanges` before `host`, and
    // `config` before `page`, so each reference is bound to a live object.
    Calls calls;
    DeviceConfig config;
    test::FakeView view{calls};
    int levelChanges = 0;
    LevelCounter host{levelChanges};
    SensitivitySettingsPage page{config, Note};
    TSkin* skin = nullptr;
};

// Pointer speed is 10 + 2 × position for positions -4 to 5 (3 gives 16). -5 and below give 1, and
// above 5 gives 20. Back the other way, odd speeds fall toward the middle: 3 and 4 both give -3,
// and 19 gives 4. Double-click time is 200 + 70 × position, limited to positions 0 to 10. Its
// inverse counts whole steps of 70 above 200, so 600 and 269 give 5 and 0.
TEST(PointerScalesTest, PositionsAndStoredValuesConvertBothWays) {
    const std::pair<std::int32_t, std::int32_t> speedOfPosition[] = {
        {-9, 1}, {-5, 1}, {-4, 2}, {-1, 8}, {0, 10}, {3, 16}, {4, 18}, {5, 20}, {8, 20}};
    for (const auto& [position, speed] : speedOfPosition) {
        EXPECT_EQ(PointerSpeedOfPosition(position), speed) << position;
    }
    const std::pair<std::int32_t, std::int32_t> positionOfSpeed[] = {
        {-3, -5}, {1, -5}, {2, -4}, {3, -3}, {4, -3}, {9, 0},
        {10, 0},  {11, 0}, {19, 4}, {20, 5}, {99, 5}};
    for (const auto& [speed, position] : positionOfSpeed) {
        EXPECT_EQ(PositionOfPointerSpeed(speed), position) << speed;
    }
    const std::pair<std::int32_t, std::int32_t> timeOfPosition[] = {
        {-1, 200}, {0, 200}, {1, 270}, {5, 550}, {9, 830}, {10, 900}, {11, 900}};
    for (const auto& [position, time] : timeOfPosition) {
        EXPECT_EQ(DoubleClickTimeOfPosition(position), time) << position;
    }
    const std::pair<std::int32_t, std::int32_t> positionOfTime[] = {
        {0, 0}, {200, 0}, {269, 0}, {270, 1}, {550, 5}, {600, 5}, {899, 9}, {900, 10}, {5000, 10}};
    for (const auto& [time, position] : positionOfTime) {
        EXPECT_EQ(PositionOfDoubleClickTime(time), position) << time;
    }
}

TEST_F(SensitivityPageTest, SetUpGivesEachElementItsRole) {
    ASSERT_NE(skin, nullptr);
    struct Case {
        std::string_view name;
        TSkinButtonKind kind;
        // The group is compared only for check boxes, and the limits only for sliders and spin
        // boxes. Of all the elements here, only the double-click slider runs reversed.
        std::int32_t group;  // check boxes and radio buttons
        std::int32_t minimum, maximum;
        bool reversed;
    };
    using enum TSkinButtonKind;
    const Case cases[] = {
        {"DPICheck1", sbkCheck, -1, 0, 0, false},
        {"Mode6", sbkCheck, 0, 0, 0, false},
        {"125Hz", sbkCheck, 1, 0, 0, false},
        {"Enhance pointer precision", sbkCheck, -1, 0, 0, false},
        {"Radio one page", sbkCheck, 2, 0, 0, false},
        {"Radio scrollspeed_ON_OFF", sbkCheck, 2, 0, 0, false},
        {"DPI4", sbkSlider, -1, 0, 5, false},
        {"Slider Pointer Speed", sbkSlider, -1, -5, 5, false},
        {"Slider Double Click Speed", sbkSlider, -1, 0, 10, true},
        {"Scroll speed", sbkSlider, -1, 1, 10, false},
        {"Spin Pointer Speed", sbkSpin, -1, -5, 5, false},
        {"Spin Double Click Speed", sbkSpin, -1, 0, 10, false},
        {"Spin scroll speed", sbkSpin, -1, 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSkinButton& e = element(c.name);
        EXPECT_EQ(e.Kind, c.kind);
        if (c.kind == sbkCheck) {
            EXPECT_EQ(e.Group, c.group);
        }
        if (c.kind == sbkSlider) {
            EXPECT_EQ(e.SliderMin, c.minimum);
            EXPECT_EQ(e.SliderMax, c.maximum);
            EXPECT_EQ(e.Reversed, c.reversed);
            EXPECT_TRUE(e.ArrowThumb);
        }
        if (c.kind == sbkSpin) {
            EXPECT_EQ(e.SpinMin, c.minimum);
            EXPECT_EQ(e.SpinMax, c.maximum);
            EXPECT_TRUE(e.ShowNumber);
        }
    }
    EXPECT_EQ(element("Pointer settings note").Caption, Note);
    EXPECT_FALSE(element("Pointer settings note").Enabled);
}

// Each refresh shows the edited profile's own values: the ticks and the wheel mode too, which
// are set both ways, not only towards "on".
TEST_F(SensitivityPageTest, RefreshShowsTheEditedProfile) {
    // Profile 3 is set apart from the reset defaults in every shown field. Its 12 scroll lines lie
    // past the 1 to 10 range of the scroll elements, which show 10.
    ProfileRecord& other = config.profiles[3];
    other.dpiLevels[1].enabled = 0;
    other.dpiLevels[4].enabled = 0;
    other.dpiLevels[2].dpiIndex = 5;
    other.currentDpiLevel = 4;
    other.reportRate = 3;  // no valid code: shown as 500 Hz and kept
    other.pointer.pointerSpeed.set(9);
    other.pointer.enhancePrecision = 1;
    other.pointer.doubleClickTime.set(600);
    other.pointer.scrollLines.set(12);
    other.pointer.scrollPage = 1;

    struct Shown {
        int profile;
        std::string_view checked[5];
        std::string_view unchecked[4];
        std::int32_t dpi3, speed, doubleClick, lines;
    };
    // Profile 0 is shown again last, so every tick and mark that profile 3 set must also be
    // cleared.
    const Shown cases[] = {
        {0,
         {"DPICheck2", "DPICheck5", "Mode2", "500Hz", "Radio scrollspeed_ON_OFF"},
         {"Enhance pointer precision", "Radio one page", "Mode5", "1000Hz"},
         2,
         0,
         5,
         3},
        {3,
         {"Mode5", "500Hz", "Radio one page", "Enhance pointer precision", "DPICheck1"},
         {"DPICheck2", "DPICheck5", "Radio scrollspeed_ON_OFF", "Mode2"},
         5,
         0,
         5,
         10},
        {0,
         {"DPICheck2", "DPICheck5", "Mode2", "500Hz", "Radio scrollspeed_ON_OFF"},
         {"Enhance pointer precision", "Radio one page", "Mode5", "1000Hz"},
         2,
         0,
         5,
         3},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.profile);
        config.editedProfile = c.profile;
        page.Refresh(*skin);
        for (std::string_view name : c.checked) EXPECT_TRUE(element(name).Checked) << name;
        for (std::string_view name : c.unchecked) EXPECT_FALSE(element(name).Checked) << name;
        EXPECT_EQ(element("DPI3").SliderPos, c.dpi3);
        EXPECT_EQ(element("Spin Pointer Speed").SpinValue, c.speed);
        EXPECT_EQ(element("Slider Pointer Speed").SliderPos, c.speed);
        EXPECT_EQ(element("Spin Double Click Speed").SpinValue, c.doubleClick);
        EXPECT_EQ(element("Slider Double Click Speed").SliderPos, c.doubleClick);
        EXPECT_EQ(element("Spin scroll speed").SpinValue, c.lines);
        EXPECT_EQ(element("Scroll speed").SliderPos, c.lines);
    }
    // Showing changes nothing stored.
    EXPECT_EQ(other.reportRate, 3);
    EXPECT_EQ(other.pointer.pointerSpeed.get(), 9);
    EXPECT_EQ(other.pointer.doubleClickTime.get(), 600);
    EXPECT_EQ(levelChanges, 0);
}

// An active level that no level has (an imported profile) shows as level 1, which is what an
// apply sends, not as the previous profile's level; the stored byte stays.
TEST_F(SensitivityPageTest, AnActiveLevelOutOfRangeShowsLevelOne) {
    // Profile 0 is first shown at level 5. The next refresh could only keep that mark if the
    // out-of-range 9 left it alone.
    config.profiles[0].currentDpiLevel = 4;
    config.profiles[3].currentDpiLevel = 9;
    page.Refresh(*skin);
    ASSERT_TRUE(element("Mode5").Checked);
    config.editedProfile = 3;
    page.Refresh(*skin);
    EXPECT_TRUE(element("Mode1").Checked);
    EXPECT_FALSE(element("Mode5").Checked);
    EXPECT_EQ(config.profiles[3].currentDpiLevel, 9);
    EXPECT_EQ(levelChanges, 0);
}

// A click on either element of a pair stores the value on the profile's scale and moves the
// other element to it; nothing else of the profile changes.
TEST_F(SensitivityPageTest, SpinBoxesAndSlidersMoveTogether) {
    struct Case {
        std::string_view clicked;
        std::int32_t position;  // for a slider; for a spin box +1 or -1 (its arrow)
        std::string_view partner;
        std::int32_t shown;
        std::size_t offset;  // of the stored field in PointerSettings
        std::int32_t stored;
    };
    const std::size_t speed = offsetof(PointerSettings, pointerSpeed);
    const std::size_t doubleClick = offsetof(PointerSettings, doubleClickTime);
    const std::size_t lines = offsetof(PointerSettings, scrollLines);
    // Each stored value follows the scales: slider -4 stores 2, then one step up to -3 stores 4. A
    // further step at 5 stays at 5 and stores 20. Double-click positions 9, 0 and 1 store 830, 200
    // and 270. Scroll lines are stored as shown.
    const Case cases[] = {
        {"Slider Pointer Speed", -4, "Spin Pointer Speed", -4, speed, 2},
        {"Spin Pointer Speed", +1, "Slider Pointer Speed", -3, speed, 4},
        {"Slider Pointer Speed", 4, "Spin Pointer Speed", 4, speed, 18},
        {"Spin Pointer Speed", +1, "Slider Pointer Speed", 5, speed, 20},
        {"Spin Pointer Speed", +1, "Slider Pointer Speed", 5, speed, 20},  // at the end
        {"Slider Double Click Speed", 9, "Spin Double Click Speed", 9, doubleClick, 830},
        {"Slider Double Click Speed", 0, "Spin Double Click Speed", 0, doubleClick, 200},
        {"Spin Double Click Speed", +1, "Slider Double Click Speed", 1, doubleClick, 270},
        {"Scroll speed", 7, "Spin scroll speed", 7, lines, 7},
        {"Spin scroll speed", -1, "Scroll speed", 6, lines, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + " " + std::to_string(c.position));
        const ProfileRecord before = profile();
        if (element(c.clicked).Kind == TSkinButtonKind::sbkSlider) {
            ClickSlider(c.clicked, c.position);
        } else {
            ClickArrow(c.clicked, c.position > 0);
        }
        const TSkinButton& partner = element(c.partner);
        EXPECT_EQ(
            partner.Kind == TSkinButtonKind::sbkSlider ? partner.SliderPos : partner.SpinValue,
            c.shown);
        // memcpy reads the little-endian field by its offset without relying on its alignment.
        LeI32 field;
        std::memcpy(&field, reinterpret_cast<const std::uint8_t*>(&profile().pointer) + c.offset,
                    sizeof field);
        EXPECT_EQ(field.get(), c.stored);
        // Only the clicked pair's field may differ from the record as it was before the click. The
        // whole record is compared byte for byte.
        ProfileRecord expected = before;
        std::memcpy(reinterpret_cast<std::uint8_t*>(&expected.pointer) + c.offset, &field,
                    sizeof field);
        EXPECT_EQ(std::memcmp(&expected, &profile(), sizeof expected), 0);
    }
    EXPECT_EQ(levelChanges, 0);
}

TEST_F(SensitivityPageTest, TogglesStoreTheirFields) {
    struct Case {
        std::string_view clicked;
        std::size_t offset;  // in ProfileRecord
        std::uint8_t stored;
        int levelChanges;
    };
    const std::size_t precision =
        offsetof(ProfileRecord, pointer) + offsetof(PointerSettings, enhancePrecision);
    const std::size_t scrollPage =
        offsetof(ProfileRecord, pointer) + offsetof(PointerSettings, scrollPage);
    const std::size_t rate = offsetof(ProfileRecord, reportRate);
    const std::size_t level = offsetof(ProfileRecord, currentDpiLevel);
    // The byte checked for a DPI tick is the first byte of the third level's record.
    const std::size_t tick3 = offsetof(ProfileRecord, dpiLevels) + 2 * sizeof(DpiLevel);
    // Report-rate codes go 1, 2, 4 and 8 for 125 Hz to 1000 Hz. Only the level marks and the DPI
    // ticks report a level change. The tick's first click clears it and the second sets it again.
    const Case cases[] = {
        {"Enhance pointer precision", precision, 1, 0},
        {"Enhance pointer precision", precision, 0, 0},
        {"Radio one page", scrollPage, 1, 0},
        {"Radio one page", scrollPage, 1, 0},  // a chosen radio button stays chosen
        {"Radio scrollspeed_ON_OFF", scrollPage, 0, 0},
        {"1000Hz", rate, 8, 0},
        {"125Hz", rate, 1, 0},
        {"250Hz", rate, 2, 0},
        {"500Hz", rate, 4, 0},
        {"Mode4", level, 3, 1},
        {"Mode1", level, 0, 1},
        {"DPICheck3", tick3, 0, 1},
        {"DPICheck3", tick3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        ProfileRecord expected = profile();
        // Exactly one byte may change with each click.
        reinterpret_cast<std::uint8_t*>(&expected)[c.offset] = c.stored;
        levelChanges = 0;
        Click(c.clicked);
        EXPECT_EQ(std::memcmp(&expected, &profile(), sizeof expected), 0);
        EXPECT_EQ(levelChanges, c.levelChanges);
    }
    EXPECT_FALSE(element("Radio one page").Checked);
    EXPECT_TRUE(element("Radio scrollspeed_ON_OFF").Checked);
}

TEST_F(SensitivityPageTest, DpiSlidersStoreTheLevelsStep) {
    const std::pair<int, std::int32_t> cases[] = {{0, 5}, {5, 0}, {2, 3}};
    for (const auto& [level, step] : cases) {
        const std::string slider = "DPI" + std::to_string(level + 1);
        ClickSlider(slider, step);
        EXPECT_EQ(profile().dpiLevels[level].dpiIndex, step) << slider;
        EXPECT_EQ(element(slider).SliderPos, step);
    }
    // Level 2 was not touched and keeps the index it was reset to.
    EXPECT_EQ(profile().dpiLevels[1].dpiIndex, 1);
    EXPECT_EQ(levelChanges, 0);
}

// With profile 2 edited, Mode6 stores level index 5, 250 Hz stores code 2, and pointer slider
// position 2 stores 10 + 2 × 2 = 14. Profile 0 must stay byte for byte as it was.
TEST_F(SensitivityPageTest, ClicksChangeOnlyTheEditedProfile) {
    config.editedProfile = 2;
    page.Refresh(*skin);
    const ProfileRecord first = config.profiles[0];
    Click("Mode6");
    Click("250Hz");
    ClickSlider("Slider Pointer Speed", 2);
    EXPECT_EQ(config.profiles[2].currentDpiLevel, 5);
    EXPECT_EQ(config.profiles[2].reportRate, 2);
    EXPECT_EQ(config.profiles[2].pointer.pointerSpeed.get(), 14);
    EXPECT_EQ(std::memcmp(&first, &config.profiles[0], sizeof first), 0);
}

}  // namespace
}  // namespace korvane
