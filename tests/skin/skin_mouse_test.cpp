// The mouse state machine, driven by sequences of mouse steps.

#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// Each test builds a 200 x 120 synthetic skin with seven elements given as left, top, width,
// height, for example A covering x 10 to 50 and y 10 to 30. It then drives the skin's mouse state
// machine by hand, so the results depend only on the steps given and the owner's fake cursor and
// timer.
class SkinMouseTest : public testing::Test {
protected:
    void SetUp() override {
        skin =
            MakeSyntheticSkin(dir, owner,
                              {"A,10,10,40,20", "B,60,10,40,20", "C,110,10,20,20", "R1,10,40,20,20",
                               "R2,40,40,20,20", "Spin,100,40,60,20", "Slide,10,80,100,10"},
                              [this](TSkin* s, const TSkinButton* e) {
                                  // The callback runs only during Run, after SetUp has stored the
                                  // pointer, so the skin that notifies must be the one under test.
                                  EXPECT_EQ(s, skin);
                                  clicks.push_back(e->Name);
                                  // Runs after the name is recorded, so a test's extra handler
                                  // sees the same order of clicks.
                                  if (alsoOnClick) alsoOnClick(s, e);
                              });
        ASSERT_TRUE(skin);
    }
    // One call to MouseState: a client position in skin pixels, whether the left button is held,
    // and whether the window counts as in the foreground.
    struct Step {
        std::int32_t x, y;
        bool down;
        bool foreground = true;
    };
    // Steps reach the skin strictly in order; each test relies on the skin remembering the
    // previous step to tell a press from a held button.
    void Run(std::initializer_list<Step> steps) {
        for (const Step& s : steps) skin->MouseState(s.x, s.y, s.down, s.foreground);
    }
    const TSkinButton& Button(std::string_view name) { return *skin->FindButton(name); }

    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
    std::vector<std::string> clicks;
    TSkinNotify alsoOnClick;  // what a test's click handler does besides recording the name
};

using Names = std::vector<std::string>;

TEST_F(SkinMouseTest, PressAndReleaseInsideNotifiesOnceOnRelease) {
    // A move with the button up comes first so the pointer is hovering over A when the press
    // arrives; the press only captures A.
    Run({{20, 20, false}, {20, 20, true}});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(skin->Captured(), &Button("A"));
    Run({{20, 20, false}});
    EXPECT_EQ(clicks, Names{"A"});
    EXPECT_EQ(skin->Captured(), nullptr);
    // The reset after the click leaves every element at rest.
    for (const TSkinButton& e : skin->Buttons()) {
        EXPECT_FALSE(e.Area.Hover || e.Area.Down || e.Area.Pressed || e.Area.Clicked) << e.Name;
    }
}

TEST_F(SkinMouseTest, ReleaseOutsideNotifiesNothing) {
    // The button stays held from A over to B, so the release lands on B but belongs to the
    // captured A.
    Run({{20, 20, true}, {75, 20, true}, {75, 20, false}});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Button("B").Area.Hover);  // the press on A kept B from hovering
}

TEST_F(SkinMouseTest, LeavingAndReenteringWithTheButtonHeldStillClicks) {
    // (180, 100) lies outside every element, so A loses its down look but keeps its pressed state
    // while the button is held.
    Run({{20, 20, true}, {180, 100, true}});
    EXPECT_FALSE(Button("A").Area.Down);
    EXPECT_TRUE(Button("A").Area.Pressed);
    Run({{25, 20, true}, {25, 20, false}});
    EXPECT_EQ(clicks, Names{"A"});
}

// Worked drag: the cursor moves from (500, 400) to (530, 390), a shift of (+30, -10), so bounds
// (100, 100, 300, 220) become (130, 90, 330, 210). One more pixel each way gives (131, 91, 331,
// 211).
TEST_F(SkinMouseTest, BackgroundPressDragsTheWindowByTheCursorMovement) {
    owner.cursor = {500, 400};
    Run({{180, 110, true}});
    EXPECT_TRUE(skin->Dragging());
    owner.cursor = {530, 390};
    Run({{180, 110, true}});
    EXPECT_EQ(owner.bounds, (TRect{130, 90, 330, 210}));
    owner.cursor = {531, 391};
    // The skin position is over A, but only the fake cursor moves the window while dragging.
    Run({{20, 20, true}});
    EXPECT_EQ(owner.bounds, (TRect{131, 91, 331, 211}));
    EXPECT_FALSE(Button("A").Area.Hover);  // a drag updates no element
    Run({{20, 20, false}});
    EXPECT_FALSE(skin->Dragging());
    EXPECT_TRUE(clicks.empty());
    // After the drag ends the hover timer is off; it is not left running for an element that was
    // never hovered.
    EXPECT_FALSE(owner.timer->enabled());
}

TEST_F(SkinMouseTest, DisabledElementBlocksTheDragAndNotifiesNothing) {
    // A disabled element still takes the press, so the background drag does not start beneath it.
    skin->SetEnabled("A", false);
    Run({{20, 20, true}, {20, 20, false}});
    EXPECT_FALSE(skin->Dragging());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(SkinMouseTest, CheckBoxTogglesAndNotifies) {
    skin->MakeCheck("C", -1);
    // (120, 20) falls inside C; group -1 makes it a check box that toggles on each click.
    Run({{120, 20, true}, {120, 20, false}});
    EXPECT_TRUE(Button("C").Checked);
    Run({{121, 20, false}, {121, 20, true}, {121, 20, false}});
    EXPECT_FALSE(Button("C").Checked);
    EXPECT_EQ(clicks, (Names{"C", "C"}));
}

TEST_F(SkinMouseTest, RadioButtonChecksOnceAndUnchecksItsGroup) {
    // Group 0 links R1 and R2, so checking one clears the other.
    skin->MakeChecks(std::vector<std::string_view>{"R1", "R2"}, 0);
    skin->SetChecked("R1", true);
    Run({{50, 50, true}, {50, 50, false}});
    EXPECT_TRUE(Button("R2").Checked);
    EXPECT_FALSE(Button("R1").Checked);
    EXPECT_EQ(clicks, Names{"R2"});
    // A click on the checked one is dropped, and its press never drags the window.
    Run({{51, 50, false}, {51, 50, true}});
    EXPECT_FALSE(skin->Dragging());
    Run({{51, 50, false}});
    EXPECT_EQ(clicks, Names{"R2"});
    EXPECT_TRUE(Button("R2").Checked);
}

// A check box or radio button that the program checked (as the sensitivity page ticks its
// DPI levels) takes the next press like any other element, whether the pointer already rests
// on it or comes to it afterwards: the press never drags the window.
TEST_F(SkinMouseTest, ElementCheckedByTheProgramTakesTheNextPress) {
    struct Case {
        std::int32_t group;
        bool enabled;
        bool pointerFirst;  // the pointer rests on the element before it is checked
        bool checkedAfter;
        bool notified;
    };
    // Fields in order: group, enabled, pointerFirst, checkedAfter, notified. A free check box
    // unchecks and notifies. A radio button already checked stays checked silently, as does a
    // disabled box.
    const Case cases[] = {
        {-1, true, false, false, true},  {-1, true, true, false, true},
        {0, true, false, true, false},   {0, true, true, true, false},
        {-1, false, false, true, false},  // disabled: the press is still its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " enabled " << c.enabled
                                        << " pointer first " << c.pointerFirst);
        clicks.clear();
        skin->MakeCheck("C", c.group);
        skin->SetEnabled("C", c.enabled);
        skin->SetChecked("C", false);
        // (180, 110) is background in the 200 x 120 skin; resting there first clears any hover
        // left by the previous case.
        Run({{180, 110, false}});
        if (c.pointerFirst) Run({{120, 20, false}});
        skin->SetChecked("C", true);
        for (int press = 0; press < 2; ++press) {
            Run({{120, 20, false}, {120, 20, true}});
            EXPECT_FALSE(skin->Dragging());
            EXPECT_EQ(skin->Captured(), &Button("C"));
            Run({{120, 20, false}});
            if (!c.checkedAfter) break;  // a second press would tick it again
        }
        EXPECT_EQ(Button("C").Checked, c.checkedAfter);
        EXPECT_EQ(clicks, c.notified ? Names{"C"} : Names{});
    }
}

TEST_F(SkinMouseTest, SpinArrowsStepTheValueWithinTheRange) {
    // Range 1 to 10 starting at 2. The true argument has the caption show the value. The arrows
    // split the right end of the 100..160 wide field into an upper (increment) and a lower
    // (decrement) half.
    skin->MakeSpin("Spin", 1, 10, 2, true, u"");  // increment arrow (145, 40, 160, 50)
    Run({{150, 45, true}, {150, 45, false}});
    EXPECT_EQ(Button("Spin").SpinValue, 3);
    EXPECT_EQ(Button("Spin").Caption, u"3");
    EXPECT_EQ(clicks, Names{"Spin"});
    skin->SetSpinValue("Spin", 10, u"");
    // Already at the maximum 10, the increment changes nothing and sends no notification, which is
    // why only two "Spin" clicks are recorded below.
    Run({{150, 45, true}, {150, 45, false}});
    EXPECT_EQ(Button("Spin").SpinValue, 10);
    Run({{150, 55, true}, {150, 55, false}});  // decrement arrow
    EXPECT_EQ(Button("Spin").SpinValue, 9);
    Run({{120, 50, true}, {120, 50, false}});  // the value field does nothing
    EXPECT_EQ(clicks, (Names{"Spin", "Spin"}));
    // With the caption flag false, stepping the value leaves the caption as given, here empty.
    skin->MakeSpin("Spin", 1, 10, 2, false, u"");
    Run({{150, 45, true}, {150, 45, false}});
    EXPECT_EQ(Button("Spin").Caption, u"");
}

TEST_F(SkinMouseTest, DraggingTheThumbNotifiesOnEveryChangeAndSnapsOnRelease) {
    // Range 0 to 10, starting at 0. The track is 100 pixels wide and the thumb 10, so position p
    // puts the thumb's left edge at 10 + 9p: 4 gives 46 and 7 gives 73.
    skin->MakeSlider("Slide", 0, 10, 0, false, true, false);  // thumb (10, 80, 20, 90)
    const TSkinButton& e = Button("Slide");
    std::vector<std::int32_t> positions;
    alsoOnClick = [&](TSkin*, const TSkinButton* b) { positions.push_back(b->SliderPos); };
    // Pressing on the thumb and moving to 45 centres the thumb on the pointer, at 40 to 50.
    Run({{15, 85, true}, {45, 85, true}});
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{40, 80, 50, 90}));  // centred on the pointer
    Run({{46, 85, true}, {-50, 85, true}});
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{10, 80, 20, 90}));  // kept inside the track
    Run({{200, 85, true}});
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{100, 80, 110, 90}));
    Run({{47, 85, true}, {47, 85, false}});
    // Notifications happen only on a change of position. The step to 46 keeps 4 and the release at
    // 47 keeps 4, so neither adds an entry.
    EXPECT_EQ(positions, (std::vector<std::int32_t>{4, 0, 10, 4}));
    EXPECT_EQ(e.SliderPos, 4);
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{46, 80, 56, 90}));  // snapped to the position
    EXPECT_EQ(e.ActiveArea, nullptr);
    EXPECT_EQ(skin->Captured(), nullptr);
    // A release that changes the position notifies once more.
    Run({{51, 85, true}, {80, 85, false}});
    EXPECT_EQ(positions.back(), 7);
}

TEST_F(SkinMouseTest, ClickOnTheTrackMovesThePosition) {
    skin->MakeSlider("Slide", 0, 10, 0, false, true, false);
    // A press on the track away from the thumb jumps straight to the position under the pointer
    // and notifies once.
    Run({{80, 85, true}, {80, 85, false}});
    EXPECT_EQ(Button("Slide").SliderPos, 7);
    EXPECT_EQ(Button("Slide").ThumbArea.Rect, (TRect{73, 80, 83, 90}));
    EXPECT_EQ(clicks, Names{"Slide"});
}

TEST_F(SkinMouseTest, WithoutForegroundNothingHoversOrClicks) {
    // Each step has foreground false, so the skin ignores hover, press and release alike.
    Run({{20, 20, false, false}, {20, 20, true, false}, {20, 20, false, false}});
    EXPECT_FALSE(Button("A").Area.Hover);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(skin->Dragging());
}

TEST_F(SkinMouseTest, HoverTimerResetsTheLookOnceThePointerHasLeft) {
    Run({{20, 20, false}});
    EXPECT_TRUE(Button("A").Area.Hover);
    ASSERT_TRUE(owner.timer->enabled());
    // The hover timer checks every 100 ms whether the image is still under the cursor, instead of
    // waiting for a move event that never arrives once the pointer has left.
    EXPECT_EQ(owner.timer->interval(), 100);
    owner.loop.RunFor(100);  // still over the image: nothing happens
    EXPECT_TRUE(Button("A").Area.Hover);
    EXPECT_TRUE(owner.timer->enabled());
    // The pointer leaves without another MouseState call; only the next timer tick can notice it.
    owner.image->underCursor = false;
    owner.loop.RunFor(100);
    EXPECT_FALSE(Button("A").Area.Hover);
    EXPECT_FALSE(owner.timer->enabled());
    EXPECT_EQ(owner.image->shown.Pixel(20, 20), LayerPixel(20, 20, Normal));
}

TEST_F(SkinMouseTest, HoverAndPressRedrawOnlyTheElementConcerned) {
    Run({{20, 20, false}});
    EXPECT_EQ(owner.image->shown.Pixel(20, 20), LayerPixel(20, 20, Over));
    const int presents = owner.image->presents;
    // A move within A leaves its state unchanged, so no new picture is presented.
    Run({{21, 20, false}});
    EXPECT_EQ(owner.image->presents, presents);  // nothing changed, nothing shown
    Run({{21, 20, true}});
    EXPECT_EQ(owner.image->shown.Pixel(20, 20), LayerPixel(20, 20, Down));
    EXPECT_EQ(owner.image->shown.Pixel(70, 20), LayerPixel(70, 20, Normal));
}

TEST_F(SkinMouseTest, ClickHandlerMayChangeTheSkin) {
    // The handler disables the clicked element, changes another element's caption and resets the
    // mouse, all while the release is still being handled. The skin must keep these changes and
    // not undo them when the release finishes.
    alsoOnClick = [&](TSkin* s, const TSkinButton* e) {
        s->SetEnabled(e->Name, false);
        s->SetCaption("B", u"clicked");
        s->ResetMouse();
    };
    Run({{20, 20, true}, {20, 20, false}});
    EXPECT_FALSE(Button("A").Enabled);
    EXPECT_EQ(Button("B").Caption, u"clicked");
}

}  // namespace
}  // namespace korvane
