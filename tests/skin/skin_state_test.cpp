// By-name operations of TSkin: roles, states, captions, pictures and placement.

#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// The fixture skin has seven elements, each given as name,left,top,width,height. Buttons() keeps
// list order: 0 and 1 are the two A entries, 2 is R1, 3 is R2, 4 is R3, 5 is C and 6 is Text at
// (10, 70, 110, 100).
class SkinStateTest : public testing::Test {
protected:
    void SetUp() override {
        skin =
            MakeSyntheticSkin(dir, owner,
                              {"A,10,10,40,20", "A,60,10,40,20", "R1,10,40,20,20", "R2,40,40,20,20",
                               "R3,70,40,20,20", "C,100,40,20,20", "Text,10,70,100,30"});
        // A fatal failure here ends the test before its body uses a null skin.
        ASSERT_TRUE(skin);
        // The count is taken after loading, so the presents of the first drawing stay out of
        // NewPresents.
        presents = owner.image->presents;
    }
    // This is the number of presents since SetUp.
    int NewPresents() { return owner.image->presents - presents; }
    const TSkinButton& Button(std::size_t i) { return skin->Buttons()[i]; }

    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
    int presents = 0;
};

// A by-name call with a name no element has changes nothing and presents nothing, and IsChecked
// answers false for it.
TEST_F(SkinStateTest, UnknownNamesDoNothing) {
    skin->SetEnabled("none", false);
    skin->SetChecked("none", true);
    skin->SetColor("none", 5);
    skin->SetCaption("none", u"x");
    skin->MakeCheck("none", 1);
    skin->PaintPictures("none", dir.folder(), "normal.bmp", "", "", "", false);
    EXPECT_FALSE(skin->IsChecked("none"));
    EXPECT_EQ(NewPresents(), 0);
}

// Lookup by name stops at the first match. Of the two A entries only index 0 is disabled and made
// a swatch; index 1 stays enabled and plain.
TEST_F(SkinStateTest, AlikeNamesAffectOnlyTheFirst) {
    skin->SetEnabled("A", false);
    skin->MakeSwatch("A");
    EXPECT_FALSE(Button(0).Enabled);
    EXPECT_TRUE(Button(1).Enabled);
    EXPECT_EQ(Button(1).Kind, TSkinButtonKind::sbkPlain);
}

// Matching is exact and case-sensitive, and the first of two equal entries wins (1, not 2). No
// match, or an empty list, gives -1.
TEST_F(SkinStateTest, IndexOfNameFindsTheFirstExactEntry) {
    const std::string_view names[] = {"Profile1", "Profile2", "Profile2"};
    EXPECT_EQ(IndexOfName("Profile2", names), 1);
    EXPECT_EQ(IndexOfName("profile2", names), -1);
    EXPECT_EQ(IndexOfName("Profile1", {}), -1);
}

// R1 and R2 share group 2 and R3 has group 3, so checking R2 unchecks only R1 and leaves R3
// checked.
TEST_F(SkinStateTest, RadioGroupsUncheckOnlyTheirOwnMembers) {
    skin->MakeChecks(std::vector<std::string_view>{"R1", "R2"}, 2);
    skin->MakeCheck("R3", 3);
    skin->MakeCheck("C", -1);
    skin->SetChecked("R1", true);
    skin->SetChecked("R3", true);
    skin->SetChecked("R2", true);
    EXPECT_FALSE(skin->IsChecked("R1"));
    EXPECT_TRUE(skin->IsChecked("R2"));
    EXPECT_TRUE(skin->IsChecked("R3"));
    EXPECT_TRUE(Button(3).Area.Down);  // checking also holds the area down
    // R1, unchecked by its group, lets its area up again.
    EXPECT_FALSE(Button(2).Area.Down);
    // Unchecking clears any other checked member too. R1 is checked outside the group first,
    // so that two members of group 2 are checked.
    skin->MakeCheck("R1", 5);
    // Group 5 has no other member, so checking R1 here leaves R2 checked. Moving R1 back to group
    // 2 unchecks nothing, and the group then has two checked members.
    skin->SetChecked("R1", true);
    skin->MakeCheck("R1", 2);
    ASSERT_TRUE(skin->IsChecked("R2"));
    // Unchecking R2 also clears R1 (index 2), while R3 in group 3 stays checked.
    skin->SetChecked("R2", false);
    EXPECT_FALSE(Button(2).Checked);
    EXPECT_TRUE(skin->IsChecked("R3"));
}

// The count goes as follows: equal values give 0, checking C gives 1, and a colour equal to the
// current one still presents, giving 2. The list then checks two unchecked elements, one present
// each, giving 4.
TEST_F(SkinStateTest, ChangesRedrawOnlyWhenTheValueChangesExceptColour) {
    skin->SetChecked("C", false);
    skin->SetEnabled("C", true);
    skin->SetVisible("C", true);
    EXPECT_EQ(NewPresents(), 0);
    skin->SetChecked("C", true);
    EXPECT_EQ(NewPresents(), 1);
    skin->SetColor("C", Button(5).Color);
    EXPECT_EQ(NewPresents(), 2);
    skin->SetCheckedList(std::vector<std::string_view>{"R1", "R2"}, true);
    EXPECT_EQ(NewPresents(), 4);
}

// (105, 45) lies inside C (100, 40, 120, 60). Once hidden, C keeps the checked pixels of the down
// layer: neither the uncheck nor DrawAll draws over them.
TEST_F(SkinStateTest, HidingKeepsThePixelsAndStopsDrawing) {
    skin->SetChecked("C", true);
    const Raster before = skin->BackBuffer();
    skin->SetVisible("C", false);
    skin->SetChecked("C", false);
    skin->DrawAll();
    EXPECT_EQ(skin->BackBuffer().Pixel(105, 45), before.Pixel(105, 45));
    EXPECT_EQ(before.Pixel(105, 45), LayerPixel(105, 45, Down));
}

// The first element takes the second's rectangle as LinkRect. With the flag true it also takes the
// second's name and the second stays visible; with false the name is empty and the second is
// hidden.
TEST_F(SkinStateTest, LinkButtonsSharesRectangleAndCaption) {
    skin->LinkButtons("R1", "R2", true);
    EXPECT_EQ(Button(2).LinkRect, Button(3).Area.Rect);
    EXPECT_EQ(Button(2).LinkName, "R2");
    EXPECT_TRUE(Button(3).Visible);
    skin->LinkButtons("R3", "C", false);
    EXPECT_EQ(Button(4).LinkName, "");
    EXPECT_FALSE(Button(5).Visible);
    // An unknown second name changes nothing, so R3 keeps C's rectangle from the link before.
    skin->LinkButtons("R3", "none", true);
    EXPECT_EQ(Button(4).LinkRect, Button(5).Area.Rect);
}

// A font colour of -1 keeps the colour sampled from the skin, and the one font goes to all three
// states. A rectangle of zero width (5 to 5) makes TextRect the element's DrawRect.
TEST_F(SkinStateTest, TextStyleKeepsColourOnMinusOneAndRectOnZeroWidth) {
    // This is a reference into Buttons(), so the checks below read what each call leaves behind.
    const TSkinButton& text = Button(6);
    const TColor sampled = text.TextColor;
    skin->SetTextStyle("Text", u"Hi", 1, TSkinFont{12, FontBold, -1}, false, true,
                       TRect{5, 5, 5, 9}, false);
    EXPECT_EQ(text.NormalFont.Color, sampled);
    EXPECT_EQ(text.DownFont.Size, 12);
    EXPECT_EQ(text.OverFont.Style, FontBold);
    EXPECT_EQ(text.TextRect, text.DrawRect);
    EXPECT_EQ(text.Alignment, 1);
    EXPECT_TRUE(text.MultiLine);
    EXPECT_TRUE(text.Enabled);
    EXPECT_EQ(text.Caption, u"Hi");
    // The three fonts go to normal, over and down in that order, and a rectangle with width is
    // kept as given.
    skin->SetTextStyles("Text", u"Hi", 0, TSkinFont{9, 0, 0x0000FF}, TSkinFont{9, 0, 0x00FF00},
                        TSkinFont{9, 0, 0xFF0000}, true, false, TRect{20, 72, 90, 98}, false);
    EXPECT_EQ(text.NormalFont.Color, 0x0000FF);
    EXPECT_EQ(text.OverFont.Color, 0x00FF00);
    EXPECT_EQ(text.DownFont.Color, 0xFF0000);
    EXPECT_EQ(text.TextRect, (TRect{20, 72, 90, 98}));
    EXPECT_FALSE(text.Enabled);
}

struct FitCase {
    std::int32_t alignment;
    bool multiLine;
    const char16_t* text;
    TRect area;
};

class CaptionFitTest : public SkinStateTest, public testing::WithParamInterface<FitCase> {};

// Each text line is 10 high, and four characters are 24 wide. Centred, they start at 10 + (100 -
// 24) / 2 = 48; left-aligned, at 10 + 4 = 14; right-aligned, they end at 110 - 4 = 106. One line
// sits at 70 + (30 - 10) / 2 = 80. Seventeen characters are 102 wide, more than the element's 100,
// so the whole element is kept. Twenty-six characters wrap to two lines, rows 75 to 95, and empty
// text gives an empty rectangle.
TEST_P(CaptionFitTest, AreaShrinksToTheLaidOutText) {
    // Text element: rectangle (10, 70, 110, 100); the fake measures 6 pixels a character.
    const FitCase& c = GetParam();
    skin->SetTextStyle("Text", c.text, c.alignment, TSkinFont{}, false, c.multiLine, TRect{}, true);
    EXPECT_EQ(Button(6).Area.Rect, c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionFitTest,
    testing::Values(
        FitCase{0, false, u"abcd", TRect{48, 80, 72, 90}},
        FitCase{-1, false, u"abcd", TRect{14, 80, 38, 90}},
        FitCase{1, false, u"abcd", TRect{82, 80, 106, 90}},
        // Too wide for the element: the whole element stays hittable.
        FitCase{-1, false, u"abcdefghijklmnopq", TRect{10, 70, 110, 100}},
        // Taller than the element: top and bottom are cut to it.
        FitCase{0, true,
                u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
                TRect{10, 70, 110, 100}},
        FitCase{0, true, u"abcdefghijklmnopqrstuvwxyz", TRect{10, 75, 110, 95}},
        // Wrapped to the full box width and moved 4 pixels right: too wide.
        FitCase{-1, true, u"abcdefghijklmnopqrstuvwxyz", TRect{10, 70, 110, 100}},
        FitCase{0, false, u"", TRect{0, 0, 0, 0}}));

// An empty fitted caption gets an empty rectangle, so the pointer at (50, 80), inside the element,
// does not hover it. SetCaption then fits again with the left alignment of the last call: 24 wide
// from 14.
TEST_F(SkinStateTest, EmptyFittedCaptionIsUnhittableAndSameTextDoesNotRedraw) {
    const TSkinButton& text = Button(6);
    skin->SetTextStyle("Text", u"", -1, TSkinFont{}, false, false, TRect{}, true);
    EXPECT_EQ(text.Area.Rect, (TRect{}));
    skin->MouseState(50, 80, false, true);
    EXPECT_FALSE(text.Area.Hover);
    skin->SetCaption("Text", u"abcd");
    EXPECT_EQ(text.Area.Rect, (TRect{14, 80, 38, 90}));
    // The same text again, now right-aligned: the area moves, nothing is redrawn.
    const int redraws = NewPresents();
    skin->SetTextStyle("Text", u"abcd", 1, TSkinFont{}, false, false, TRect{}, true);
    EXPECT_EQ(text.Area.Rect, (TRect{82, 80, 106, 90}));
    EXPECT_EQ(NewPresents(), redraws);
    // Without fitting, the area goes back to the element's DrawRect.
    skin->SetTextStyle("Text", u"abcd", 1, TSkinFont{}, false, false, TRect{}, false);
    EXPECT_EQ(text.Area.Rect, text.DrawRect);
}

// The file arguments go to normal, over, down and disabled. An empty name leaves that state alone,
// and a missing file falls back to the normal file.
TEST_F(SkinStateTest, PaintPicturesCopiesBlocksIntoTheStatePictures) {
    // Each pixel holds its own coordinates plus 100, which stays under 256 in a 60 by 60 raster,
    // so every read shows where the pixel came from.
    const Raster patch = MakeRaster(60, 60, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x + 100), std::uint8_t(y + 100), 99);
    });
    WriteBytes(dir.path() / "patch.bmp", EncodeBmp(patch, 24));
    // Element C is (100, 40, 120, 60). Without keep position the block starts at (0, 0).
    skin->PaintPictures("C", dir.folder(), "patch.bmp", "", "patch.bmp", "missing.bmp", false);
    EXPECT_EQ(skin->NormalPicture()->Pixel(100, 40), patch.Pixel(0, 0));
    EXPECT_EQ(skin->NormalPicture()->Pixel(119, 59), patch.Pixel(19, 19));
    EXPECT_EQ(skin->DisablePicture()->Pixel(100, 40), patch.Pixel(0, 0));  // the normal file again
    EXPECT_EQ(skin->OverPicture()->Pixel(100, 40), LayerPixel(100, 40, Over));
    EXPECT_EQ(skin->DownPicture()->Pixel(119, 59), patch.Pixel(19, 19));
    // The back buffer is redrawn from the painted state; (110, 50) is 10 pixels into C.
    EXPECT_EQ(skin->BackBuffer().Pixel(110, 50), patch.Pixel(10, 10));
    // With keep position the block comes from the element's own place, clipped to the file.
    skin->PaintPictures("R1", dir.folder(), "patch.bmp", "", "", "", true);
    EXPECT_EQ(skin->NormalPicture()->Pixel(10, 40), patch.Pixel(10, 40));
    EXPECT_EQ(skin->NormalPicture()->Pixel(29, 59), patch.Pixel(29, 59));
    // Painting stays inside R1's rectangle (10, 40, 30, 60), so (40, 40) keeps the skin's normal
    // layer.
    EXPECT_EQ(skin->NormalPicture()->Pixel(40, 40), LayerPixel(40, 40, Normal));  // R2's
}

// The white columns, x < 5, match the colour passed to PlaceWindow and are cut from the shape. The
// shape has one rectangle per row, and row 0 runs from 5 to the skin's width.
TEST_F(SkinStateTest, PlaceWindowCentresTheOwnerAndShapesIt) {
    const Raster mask = MakeRaster(SkinWidth, SkinHeight, [](std::int32_t x, std::int32_t) {
        return x < 5 ? TColor{0xFFFFFF} : TColor{0};
    });
    WriteBytes(dir.path() / "mask.bmp", EncodeBmp(mask, 24));
    // Without a target the window keeps its place and takes the skin's size.
    owner.bounds = {100, 100, 740, 580};
    EXPECT_TRUE(skin->PlaceWindow(0, 0, 0, 0, 0xFFFFFF));
    // The skin is 200 by 120, so the window keeps its top-left at (100, 100) and ends at (300,
    // 220).
    EXPECT_EQ(owner.bounds, (TRect{100, 100, 300, 220}));
    ASSERT_TRUE(owner.shape);
    EXPECT_EQ(owner.shape->Rects.size(), std::size_t(SkinHeight));
    EXPECT_EQ(owner.shape->Rects[0], (TRect{5, 0, SkinWidth, 1}));
    // The window is centred in a 401 by 401 target: 1000 + (401 - 200) / 2 = 1100 and 500 + (401 -
    // 120) / 2 = 640, with halves rounded down.
    EXPECT_TRUE(skin->PlaceWindow(1000, 500, 1401, 901, 0xFFFFFF));
    EXPECT_EQ(owner.bounds, (TRect{1100, 640, 1300, 760}));
    // Without the mask file the shape is cleared, and each of the three calls sets the shape once.
    std::filesystem::remove(dir.path() / "mask.bmp");
    EXPECT_TRUE(skin->PlaceWindow(0, 0, 0, 0, 0xFFFFFF));
    EXPECT_FALSE(owner.shape);
    EXPECT_EQ(owner.shapeCalls, 3);
    skin->BringToFront();
    EXPECT_EQ(owner.image->raised, 1);
}

// A skin from ReadSkin has no owner: it cannot place a window, has no image and ignores the
// pointer. An ini file that does not exist gives no skin.
TEST(SkinWithoutOwner, PlaceWindowAnswersFalseAndMouseInputIsIgnored) {
    TempDir dir;
    WriteSyntheticSkin(dir, {"A,10,10,40,20"});
    const auto skin = ReadSkin(dir.folder(), "skin.ini");
    ASSERT_TRUE(skin);
    EXPECT_FALSE(skin->PlaceWindow(0, 0, 100, 100, 0));
    skin->MouseInput(20, 20, false);
    EXPECT_FALSE(skin->Buttons()[0].Area.Hover);
    EXPECT_EQ(skin->Image(), nullptr);
    EXPECT_FALSE(ReadSkin(dir.folder(), "missing.ini"));
}

}  // namespace
}  // namespace korvane
