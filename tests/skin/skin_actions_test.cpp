// Clicks and value changes from the keyboard and assistive technology: they must do exactly
// what the mouse does to the same element.

#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;
using Names = std::vector<std::string>;

const std::vector<std::string> Elements = {
    "Plain,10,10,40,20",  "Check,60,10,40,20", "R1,110,10,20,20",
    "R2,140,10,20,20",    "Off,10,40,20,20",   "Hidden,40,40,20,20",
    "Swatch,70,40,20,20", "Spin,100,40,60,20", "Slide,10,80,100,10"};

// A fresh skin with every kind of element, recording its clicks.
struct KeySkin {
    KeySkin() {
        skin = MakeSyntheticSkin(dir, owner, Elements, [this](TSkin*, const TSkinButton* e) {
            clicks.push_back(e->Name);
        });
        skin->MakeCheck("Check", -1);
        skin->MakeCheck("R1", 3);
        skin->MakeCheck("R2", 3);
        skin->SetChecked("R2", true);
        skin->SetEnabled("Off", false);
        skin->SetVisible("Hidden", false);
        skin->MakeSwatch("Swatch");
        skin->MakeSpin("Spin", 1, 10, 2, true, u"");
        skin->MakeSlider("Slide", 0, 5, 1, false, true, false);
    }
    const TSkinButton& Button(std::string_view name) const { return *skin->FindButton(name); }
    // Checked states of all elements, in file order.
    std::vector<bool> Checks() const {
        std::vector<bool> checks;
        for (const TSkinButton& e : skin->Buttons()) checks.push_back(e.Checked);
        return checks;
    }

    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
    Names clicks;
};

TEST(SkinKeysTest, ClickElementDoesWhatAMouseClickOnItDoes) {
    for (const char* name : {"Plain", "Check", "R1", "R2", "Off", "Hidden", "Swatch"}) {
        SCOPED_TRACE(name);
        KeySkin byMouse;
        const TRect r = byMouse.Button(name).Area.Rect;
        const std::int32_t x = r.Left + r.Width() / 2;
        const std::int32_t y = r.Top + r.Height() / 2;
        for (const bool down : {false, true, false}) byMouse.skin->MouseState(x, y, down, true);

        KeySkin byKey;
        EXPECT_EQ(byKey.skin->ClickElement(byKey.Button(name)), !byMouse.clicks.empty());
        EXPECT_EQ(byKey.clicks, byMouse.clicks);
        EXPECT_EQ(byKey.Checks(), byMouse.Checks());
    }
}

TEST(SkinKeysTest, ClickingTwiceTogglesACheckBoxButKeepsARadioButton) {
    KeySkin k;
    EXPECT_TRUE(k.skin->ClickElement(k.Button("Check")));
    EXPECT_TRUE(k.skin->ClickElement(k.Button("Check")));
    EXPECT_FALSE(k.Button("Check").Checked);
    EXPECT_TRUE(k.skin->ClickElement(k.Button("R1")));
    EXPECT_FALSE(k.skin->ClickElement(k.Button("R1")));
    EXPECT_EQ(k.clicks, (Names{"Check", "Check", "R1"}));
    EXPECT_FALSE(k.Button("R2").Checked);
}

TEST(SkinKeysTest, SpinBoxesAndSlidersTakeNoClickButSteps) {
    KeySkin k;
    EXPECT_FALSE(k.skin->ClickElement(k.Button("Spin")));
    EXPECT_FALSE(k.skin->ClickElement(k.Button("Slide")));
    EXPECT_FALSE(k.skin->StepElement(k.Button("Plain"), 1));
    EXPECT_TRUE(k.clicks.empty());
}

struct ValueCase {
    const char* name;
    std::int32_t steps;  // 0: set `value` instead
    std::int32_t value;
    bool notified;
    std::int32_t after;
    const char16_t* caption;  // of the spin box; none for the slider
};

class SkinValueKeysTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SkinValueKeysTest, StepsAndValuesFollowTheArrowRules) {
    const ValueCase& c = GetParam();
    KeySkin k;
    const TSkinButton& e = k.Button(c.name);
    const bool changed =
        c.steps != 0 ? k.skin->StepElement(e, c.steps) : k.skin->SetElementValue(e, c.value);
    EXPECT_EQ(changed, c.notified);
    EXPECT_EQ(k.clicks, c.notified ? Names{c.name} : Names{});
    const bool spin = e.Kind == TSkinButtonKind::sbkSpin;
    EXPECT_EQ(spin ? e.SpinValue : e.SliderPos, c.after);
    if (spin) {
        EXPECT_EQ(e.Caption, c.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinValueKeysTest,
    testing::Values(
        // A spin box steps as its arrows do: 2 in 1..10 goes to 3 and shows it.
        ValueCase{"Spin", 1, 0, true, 3, u"3"}, ValueCase{"Spin", -1, 0, true, 1, u"1"},
        // A step past either end is dropped, as an arrow click there is.
        ValueCase{"Spin", -2, 0, false, 2, u"2"}, ValueCase{"Spin", 9, 0, false, 2, u"2"},
        // A value is clamped into the range; the same value again tells nobody.
        ValueCase{"Spin", 0, 99, true, 10, u"10"}, ValueCase{"Spin", 0, 2, false, 2, u"2"},
        // A slider stops at its ends.
        ValueCase{"Slide", 2, 0, true, 3, nullptr}, ValueCase{"Slide", -3, 0, true, 0, nullptr},
        ValueCase{"Slide", 0, -4, true, 0, nullptr}, ValueCase{"Slide", 0, 1, false, 1, nullptr}));

TEST(SkinKeysTest, ASliderSetFromTheKeyboardPlacesItsThumb) {
    KeySkin k;
    const TSkinButton& slide = k.Button("Slide");
    ASSERT_TRUE(k.skin->SetElementValue(slide, 5));
    // A 10-pixel arrow thumb on a 100-pixel track at the top of the range sits at its end.
    EXPECT_EQ(slide.ThumbArea.Rect.Right, 110);
}

TEST(SkinKeysTest, DisabledOrHiddenValueElementsTakeNothing) {
    KeySkin k;
    k.skin->SetEnabled("Spin", false);
    k.skin->SetVisible("Slide", false);
    EXPECT_FALSE(k.skin->StepElement(k.Button("Spin"), 1));
    EXPECT_FALSE(k.skin->SetElementValue(k.Button("Slide"), 4));
    EXPECT_TRUE(k.clicks.empty());
}

}  // namespace
}  // namespace korvane
