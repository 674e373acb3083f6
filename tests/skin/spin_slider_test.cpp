// Spin box and slider geometry, value clamping and pointer mapping; the slanted hit test.

#include "skin/spin_slider.h"

#include <gtest/gtest.h>

#include "skin/hit_test.h"
#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// Spin is (100, 50, 160, 70) and Flat is a 100 by 10 track at (10, 10, 110, 20). Upright is a 10
// by 100 track at (150, 0, 160, 100), and Small is (10, 30, 14, 40).
class SpinSliderTest : public testing::Test {
protected:
    void SetUp() override {
        skin = MakeSyntheticSkin(
            dir, owner,
            {"Spin,100,50,60,20", "Flat,10,10,100,10", "Upright,150,0,10,100", "Small,10,30,4,10"});
    }
    // This is dereferenced without a check, and every name used in these tests is in the fixture.
    const TSkinButton& Button(std::string_view name) { return *skin->FindButton(name); }
    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
};

// Of the 60 columns, the value field takes 100 to 144 and the arrows take the last 15 after a
// one-pixel gap. The 20 rows split into 50 to 60 for up and 61 to 70 for down. With the number
// shown, the caption is the start value 2 and the text argument goes unused.
TEST_F(SpinSliderTest, SpinLayoutSplitsValueFieldAndArrows) {
    skin->MakeSpin("Spin", 1, 10, 2, true, u"ignored");
    const TSkinButton& e = Button("Spin");
    EXPECT_EQ(e.Kind, TSkinButtonKind::sbkSpin);
    EXPECT_EQ(e.Alignment, 0);
    EXPECT_EQ(e.ValueArea.Rect, (TRect{100, 50, 144, 70}));
    EXPECT_EQ(e.IncArea.Rect, (TRect{145, 50, 160, 60}));
    EXPECT_EQ(e.DecArea.Rect, (TRect{145, 61, 160, 70}));
    EXPECT_EQ(e.Caption, u"2");
}

// The range is -5 to 5, so -9 becomes -5 and 99 becomes 5. Without the number the caption is the
// text passed to SetSpinValue, while the value is still clamped (6 becomes 5).
TEST_F(SpinSliderTest, SpinValueIsClampedAndShownAsNumber) {
    struct Case {
        std::int32_t value;
        bool showNumber;
        std::int32_t stored;
        const char16_t* caption;
    };
    const Case cases[] = {
        {-9, true, -5, u"-5"}, {99, true, 5, u"5"}, {3, false, 3, u"text"}, {6, false, 5, u"text"}};
    for (const Case& c : cases) {
        // The spin is remade for each case, so no value carries over.
        skin->MakeSpin("Spin", -5, 5, 0, c.showNumber, u"");
        skin->SetSpinValue("Spin", c.value, u"text");
        EXPECT_EQ(Button("Spin").SpinValue, c.stored);
        EXPECT_EQ(Button("Spin").Caption, c.caption);
    }
    // Only spin boxes take a spin value.
    skin->SetSpinValue("Flat", 3, u"x");
    EXPECT_EQ(Button("Flat").SpinValue, -1);
}

struct SliderCase {
    std::int32_t min, max, position;
    bool reversed;
    TRect thumb;
};

class FlatSliderTest : public SpinSliderTest, public testing::WithParamInterface<SliderCase> {};

// The thumb is as wide as the 10-row track. At max it sits at the right end (100 to 110) and at
// min at the left (10 to 20), and reversed swaps the two. A value past max clamps to max, and
// equal min and max give no thumb, in which case ThumbPos is not checked.
TEST_P(FlatSliderTest, ThumbFollowsThePosition) {
    const SliderCase& c = GetParam();
    skin->MakeSlider("Flat", c.min, c.max, c.position, c.reversed, true, false);
    EXPECT_EQ(Button("Flat").ThumbArea.Rect, c.thumb);
    if (c.thumb.HasArea()) {
        EXPECT_EQ(Button("Flat").ThumbPos, (TPoint{c.thumb.Left, c.thumb.Top}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatSliderTest,
    testing::Values(SliderCase{0, 5, 5, false, {100, 10, 110, 20}},
                    SliderCase{0, 5, 0, false, {10, 10, 20, 20}},
                    SliderCase{0, 5, 5, true, {10, 10, 20, 20}},
                    SliderCase{0, 5, 0, true, {100, 10, 110, 20}},
                    SliderCase{0, 5, 9, false, {100, 10, 110, 20}},
                    // A reversed range that does not start at 0 mirrors inside the range.
                    SliderCase{-5, 5, 5, true, {10, 10, 20, 20}},
                    SliderCase{-5, 5, -5, true, {100, 10, 110, 20}},
                    SliderCase{3, 3, 3, false, {0, 0, 0, 0}}));

// Upright, taller than wide, comes out vertical with a different ArrowIndex from Flat. Its minimum
// puts the thumb at the bottom and its maximum at the top (0 to 10).
TEST_F(SpinSliderTest, OrientationAndArrowChoice) {
    skin->MakeSlider("Upright", 0, 10, 0, false, true, true);
    const TSkinButton& up = Button("Upright");
    EXPECT_TRUE(up.Vertical);
    EXPECT_EQ(up.ArrowIndex, 3);
    EXPECT_EQ(up.ThumbArea.Rect, (TRect{150, 90, 160, 100}));  // the bottom at the minimum
    skin->SetSliderPos("Upright", 10);
    EXPECT_EQ(up.ThumbArea.Rect, (TRect{150, 0, 160, 10}));
    skin->MakeSlider("Flat", 0, 10, 0, false, true, true);
    EXPECT_EQ(Button("Flat").ArrowIndex, 1);
    // An upright track narrower than the arrow works as a slider without an arrow thumb: the
    // fill edge climbs from the bottom.
    skin->MakeSlider("Small", 0, 10, 5, false, true, false);
    EXPECT_FALSE(Button("Small").ArrowThumb);
    // The thumb covers the whole 4 by 10 track, and the fill edge for 5 of 0 to 10 sits halfway
    // up: 40 - 5 = 35.
    EXPECT_EQ(Button("Small").ThumbArea.Rect, (TRect{10, 30, 14, 40}));
    EXPECT_EQ(Button("Small").ThumbPos, (TPoint{10, 35}));
}

// Pressing at the thumb's centre (15, 15) and moving 30 pixels right drags the thumb to 40 to 50.
// SetSliderPos then clamps 12 to the maximum of 10 but leaves the dragged thumb where it is.
TEST_F(SpinSliderTest, SetSliderPosDuringADragKeepsTheThumb) {
    skin->MakeSlider("Flat", 0, 10, 0, false, true, false);  // thumb (10, 10, 20, 20)
    const TSkinButton& e = Button("Flat");
    skin->MouseState(15, 15, true, true);
    skin->MouseState(45, 15, true, true);  // dragged to (40, 10, 50, 20)
    skin->SetSliderPos("Flat", 12);
    EXPECT_EQ(e.SliderPos, 10);
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{40, 10, 50, 20}));
}

struct PointCase {
    bool upright, reversed;
    std::int32_t x, y;
    std::int32_t position;
};

class PositionFromPointTest : public SpinSliderTest,
                              public testing::WithParamInterface<PointCase> {};

// Flat maps x over 10 to 110, and Upright maps y from the bottom (100) to the top, into 0 to 10
// with 0.5 added and the fraction dropped. For example, x 35 gives 2.5 + 0.5 = 3, and x 60 gives
// 5.5, so 5. Points past either end clamp to 0 or 10, and reversed swaps the ends.
TEST_P(PositionFromPointTest, MapsThePointerAlongTheWholeTrack) {
    const PointCase& c = GetParam();
    const char* name = c.upright ? "Upright" : "Flat";
    skin->MakeSlider(name, 0, 10, 5, c.reversed, true, false);
    EXPECT_EQ(SliderPositionAt(Button(name), c.x, c.y), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionFromPointTest,
    testing::Values(PointCase{false, false, 34, 0, 2},  // 24 x 0.1 + 0.5 = 2.9
                    PointCase{false, false, 35, 0, 3}, PointCase{false, true, 10, 15, 10},
                    PointCase{false, false, -400, 15, 0}, PointCase{false, false, 900, 15, 10},
                    PointCase{false, false, 60, 15, 5}, PointCase{true, false, 155, 100, 0},
                    PointCase{true, true, 155, 100, 10}, PointCase{true, false, 155, -9, 10}));

struct HitCase {
    TRect rect;
    std::int32_t skewX, skewY, x, y;
    bool inside;
};

class HitTestTest : public testing::TestWithParam<HitCase> {};

// Right and bottom edges count as inside, and a rectangle with no width holds no point. A skewX
// shifts the top row right by its amount and the bottom row not at all, so row 40 runs from 60 to
// 100; -12 moves the top row left to 48. A skewY shifts the left column down and the right column
// not at all: at x 60, row 17 misses and row 48 hits, and at x 100, row 10 hits and row 41 misses.
TEST_P(HitTestTest, EdgesAndSlants) {
    const HitCase& c = GetParam();
    EXPECT_EQ(HitTest(c.rect, c.skewX, c.skewY, c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    testing::Values(HitCase{{10, 10, 40, 30}, 0, 0, 40, 30, true},
                    HitCase{{10, 10, 40, 30}, 0, 0, 41, 30, false},
                    HitCase{{10, 10, 40, 30}, 0, 0, 10, 31, false},
                    HitCase{{10, 10, 10, 30}, 0, 0, 10, 20, false},
                    // Leaning right by 12 over 30 rows: the top row spans 72..112.
                    HitCase{{60, 10, 100, 40}, 12, 0, 71, 10, false},
                    HitCase{{60, 10, 100, 40}, 12, 0, 72, 10, true},
                    HitCase{{60, 10, 100, 40}, 12, 0, 112, 10, true},
                    HitCase{{60, 10, 100, 40}, 12, 0, 60, 40, true},
                    HitCase{{60, 10, 100, 40}, 12, 0, 101, 40, false},
                    HitCase{{60, 10, 100, 40}, -12, 0, 48, 10, true},
                    // Leaning down by 8 over 40 columns: the left column spans 18..38.
                    HitCase{{60, 10, 100, 40}, 0, 8, 60, 17, false},
                    HitCase{{60, 10, 100, 40}, 0, 8, 60, 48, true},
                    HitCase{{60, 10, 100, 40}, 0, 8, 100, 10, true},
                    HitCase{{60, 10, 100, 40}, 0, 8, 100, 41, false}));

}  // namespace
}  // namespace korvane
