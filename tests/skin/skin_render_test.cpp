// Drawing: picture choice, slanted copies, swatch tint, captions, links, sliders, Present.

#include <gtest/gtest.h>

#include "skin/block_copy.h"
#include "skin/hit_test.h"
#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

class SkinRenderTest : public testing::Test {
protected:
    void Make(SkinFiles files = {}) {
        skin = MakeSyntheticSkin(dir, owner,
                                 {"P,10,10,40,20", "Tilted,60,10,40,30,12,0", "S,110,10,40,30",
                                  "Spin,100,50,60,20", "Slide,10,60,100,10", "Up,170,10,10,100"},
                                 nullptr, files);
        ASSERT_TRUE(skin);
    }
    TSkinButton& Button(std::string_view name) { return *skin->FindButton(name); }
    // Which layer the BackBuffer pixel came from, checking it is the same position's pixel.
    int LayerAt(std::int32_t x, std::int32_t y) {
        const TColor c = skin->BackBuffer.Pixel(x, y);
        if (RedOf(c) != std::uint8_t(x) || GreenOf(c) != std::uint8_t(y)) return -1;
        return BlueOf(c);
    }

    TempDir dir;
    FakeOwner owner;
    std::unique_ptr<TSkin> skin;
};

struct StateCase {
    bool checked, enabled, hover, down;
    bool disablePicture;
    int layer;  // the picture the element is drawn from
    int look;   // 0 normal, 1 over, 2 down
};

class PictureChoiceTest : public SkinRenderTest, public testing::WithParamInterface<StateCase> {};

TEST_P(PictureChoiceTest, StateChoosesPictureAndTextLook) {
    const StateCase& c = GetParam();
    Make({.disable = c.disablePicture});
    TSkinButton& e = Button("P");
    e.NormalFont.Size = 7;
    e.OverFont.Size = 8;
    e.DownFont.Size = 9;
    e.Checked = c.checked;
    e.Enabled = c.enabled;
    e.Area.Hover = c.hover;
    e.Area.Down = c.down;
    skin->DrawButton(e);
    EXPECT_EQ(LayerAt(10, 10), c.layer);
    EXPECT_EQ(LayerAt(49, 29), c.layer);
    EXPECT_EQ(LayerAt(50, 30), Normal);
    EXPECT_EQ(CurrentLook(e).Size, 7 + c.look);
}

INSTANTIATE_TEST_SUITE_P(States, PictureChoiceTest,
                         testing::Values(StateCase{false, true, false, false, true, Normal, 0},
                                         StateCase{false, true, true, false, true, Over, 1},
                                         StateCase{false, true, true, true, true, Down, 2},
                                         StateCase{false, true, false, true, true, Normal, 0},
                                         StateCase{true, true, false, false, true, Down, 2},
                                         StateCase{true, false, true, false, true, Down, 2},
                                         StateCase{false, false, true, true, true, Disable, 0},
                                         StateCase{false, false, true, false, false, Normal, 0}));

TEST_F(SkinRenderTest, MissingStatePictureKeepsTheOldPixels) {
    Make({.over = false});
    TSkinButton& e = Button("P");
    e.Area.Hover = true;
    skin->BackBuffer.Fill(e.DrawRect, 0x123456);
    skin->DrawButton(e);
    EXPECT_EQ(skin->BackBuffer.Pixel(20, 20), 0x123456);
}

TEST_F(SkinRenderTest, SlantedCopyShiftsRowsInProportion) {
    // 30 rows high with SkewX 12: the top row starts 12 pixels right of the left edge.
    Make();
    TSkinButton& e = Button("Tilted");
    e.Area.Hover = true;
    skin->DrawButton(e);
    for (std::int32_t row = 10; row < 40; ++row) {
        const std::int32_t start = 60 + static_cast<std::int32_t>((40 - row) * 0.4 + 0.5);
        EXPECT_EQ(LayerAt(start - 1, row), Normal) << row;
        EXPECT_EQ(LayerAt(start, row), Over) << row;
        EXPECT_EQ(LayerAt(start + 39, row), Over) << row;
        EXPECT_EQ(LayerAt(start + 40, row), Normal) << row;
    }
    EXPECT_EQ(LayerAt(72, 10), Over);
    EXPECT_EQ(LayerAt(71, 10), Normal);
    EXPECT_EQ(LayerAt(60, 39), Over);
}

TEST(CopySlanted, SkewYMovesTheBandDownAndClipsToBothRasters) {
    const Raster src = MakeRaster(20, 20, [](std::int32_t x, std::int32_t y) {
        return RGBColor(std::uint8_t(x), std::uint8_t(y), 1);
    });
    Raster dst(20, 12);
    CopySlanted(src, dst, TRect{2, 2, 6, 6}, 0, 3);
    EXPECT_EQ(dst.Pixel(2, 4), 0);
    EXPECT_EQ(dst.Pixel(2, 5), RGBColor(2, 5, 1));
    EXPECT_EQ(dst.Pixel(5, 8), RGBColor(5, 8, 1));
    EXPECT_EQ(dst.Pixel(2, 9), 0);
    // Far outside, negative and reaching beyond both rasters: nothing breaks.
    CopySlanted(src, dst, TRect{-50, -50, 70, 70}, -30, 25);
    CopySlanted(src, dst, TRect{15, 8, 40, 40}, 30, 0);
    CopySlanted(src, dst, TRect{1000000, 1000000, 1000010, 1000010}, 5, 5);
    EXPECT_EQ(dst.Pixel(19, 11), RGBColor(19, 11, 1));
}

TEST(Raster, CopyBlockClipsEverySide) {
    const Raster src = MakeRaster(4, 4, [](std::int32_t x, std::int32_t y) {
        return RGBColor(std::uint8_t(x + 1), std::uint8_t(y + 1), 0);
    });
    Raster dst(3, 3);
    CopyBlock(src, {-1, -1}, dst, {1, 1}, {10, 10});
    EXPECT_EQ(dst.Pixel(1, 1), 0);  // from (-1, -1): outside the source
    EXPECT_EQ(dst.Pixel(2, 2), RGBColor(1, 1, 0));
    CopyBlock(src, {3, 3}, dst, {-2, -2}, {4, 4});
    EXPECT_EQ(dst.Pixel(0, 0), RGBColor(0, 0, 0));
    CopyBlock(src, {0, 0}, dst, {0, 0}, {-5, 3});
    CopyBlock(src, {2147483647, 0}, dst, {0, 0}, {2147483647, 3});
}

TEST_F(SkinRenderTest, SwatchTintsOnlyNearWhitePixels) {
    Make();
    skin->MakeSwatch("S");
    TSkinButton& e = Button("S");
    e.Color = 0x0000FF;  // red
    skin->BackBuffer.Fill(e.DrawRect, 0);
    // Near white in the normal picture: all three at 230 or more, except one with blue 229.
    skin->NormalPicture->Fill({110, 10, 120, 20}, RGBColor(255, 255, 255));
    skin->NormalPicture->Fill({120, 10, 130, 20}, RGBColor(230, 230, 230));
    skin->NormalPicture->Fill({130, 10, 140, 20}, RGBColor(255, 255, 229));
    skin->DrawButton(e);
    const std::uint8_t* p = skin->BackBuffer.Row(15) + 115 * 3;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(skin->BackBuffer.Pixel(125, 15), 0x0000FF);
    EXPECT_EQ(skin->BackBuffer.Pixel(135, 15), RGBColor(255, 255, 229));
    EXPECT_EQ(LayerAt(145, 25), Normal);
}

TEST_F(SkinRenderTest, CaptionBoxesFollowAlignmentAndLines) {
    Make();
    TSkinButton& e = Button("P");  // (10, 10, 50, 30)
    using namespace text_flags;
    struct Case {
        std::int32_t alignment;
        bool multiLine;
        TRect box;
        unsigned flags;
    };
    const unsigned oneLine = VCenter | SingleLine | NoPrefix | EndEllipsis;
    const unsigned wrapped = EditControl | NoPrefix | WordBreak | VCenter;
    const Case cases[] = {
        {0, false, {10, 10, 50, 30}, Center | oneLine},
        {-1, false, {14, 10, 50, 30}, oneLine},
        {1, false, {10, 10, 46, 30}, Right | oneLine},
        // Twelve characters wrap to two lines of 10 pixels in a box 20 high: no shift.
        {0, true, {10, 10, 50, 30}, Center | wrapped},
    };
    for (const Case& c : cases) {
        owner.text.Drawn.clear();
        e.Alignment = c.alignment;
        e.MultiLine = c.multiLine;
        e.Caption = c.multiLine ? u"abcdefghijkl" : u"abc";
        skin->DrawButton(e);
        ASSERT_EQ(owner.text.Drawn.size(), 1u);
        EXPECT_EQ(owner.text.Drawn[0].Box, c.box);
        EXPECT_EQ(owner.text.Drawn[0].Flags, c.flags);
    }
    e.Caption.clear();
    owner.text.Drawn.clear();
    skin->DrawButton(e);
    EXPECT_TRUE(owner.text.Drawn.empty());
}

TEST_F(SkinRenderTest, MultiLineBlockIsCentredVertically) {
    Make();
    TSkinButton& e = Button("Up");  // (170, 10, 180, 110): two lines of text in a box 100 high
    e.MultiLine = true;
    e.Alignment = 0;
    e.Caption = u"ab";
    e.TextRect = {170, 10, 176, 50};  // 40 high, 6 wide: two characters give two lines
    skin->DrawButton(e);
    ASSERT_EQ(owner.text.Drawn.size(), 1u);
    EXPECT_EQ(owner.text.Drawn[0].Box, (TRect{170, 20, 176, 50}));
}

TEST_F(SkinRenderTest, LinkDrawsPartnerRectangleAndCaptionWithHostLook) {
    Make();
    skin->LinkButtons("P", "S", true);
    TSkinButton& host = Button("P");
    TSkinButton& partner = Button("S");
    partner.Caption = u"partner";
    partner.NormalFont = {11, 0, 0x111111};
    host.OverFont = {14, FontItalic, 0x222222};
    host.Area.Hover = true;
    skin->DrawButton(host);
    EXPECT_EQ(LayerAt(115, 15), Over);
    ASSERT_EQ(owner.text.Drawn.size(), 1u);
    EXPECT_EQ(owner.text.Drawn[0].Text, u"partner");
    EXPECT_EQ(owner.text.Drawn[0].Font.Size, 11);
    EXPECT_EQ(owner.text.Drawn[0].Font.Color, 0x222222);
    EXPECT_EQ(owner.text.Drawn[0].Font.Style, FontItalic);
    // A disabled host shows the link from the normal picture, never the disable picture.
    host.Enabled = false;
    skin->DrawButton(host);
    EXPECT_EQ(LayerAt(115, 15), Normal);
}

TEST_F(SkinRenderTest, PresentShowsOnlyWhenDirtyOrForced) {
    Make();
    const int start = owner.image->presents;
    skin->Present(false);
    EXPECT_EQ(owner.image->presents, start);
    skin->DrawButton(Button("P"));
    EXPECT_TRUE(skin->Dirty);
    skin->Present(false);
    skin->Present(false);
    EXPECT_EQ(owner.image->presents, start + 1);
    EXPECT_FALSE(skin->Dirty);
    skin->Present(true);
    EXPECT_EQ(owner.image->presents, start + 2);
    skin->SetVisible("P", false);
    const int hidden = owner.image->presents;
    skin->DrawButton(Button("P"));
    EXPECT_FALSE(skin->Dirty);
    EXPECT_EQ(owner.image->presents, hidden);
}

TEST_F(SkinRenderTest, FlatSliderWithoutArrowFillsUpToThePosition) {
    Make();
    skin->MakeSlider("Slide", 0, 10, 0, false, false, false);  // track (10, 60, 110, 70)
    skin->DrawAll();
    EXPECT_EQ(LayerAt(10, 65), Normal);
    skin->SetSliderPos("Slide", 10);
    EXPECT_EQ(LayerAt(10, 65), Down);
    EXPECT_EQ(LayerAt(109, 69), Down);
    skin->SetSliderPos("Slide", 5);
    EXPECT_EQ(LayerAt(59, 65), Down);
    EXPECT_EQ(LayerAt(60, 65), Normal);
}

TEST_F(SkinRenderTest, ArrowThumbIsDrawnWithItsKeyColourTransparent) {
    Make();
    skin->MakeSlider("Slide", 0, 9, 0, false, true, false);  // flat, up arrow (index 0)
    TSkinButton& e = Button("Slide");
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{10, 60, 20, 70}));
    skin->DrawButton(e);
    // The key-coloured frame lets the track show through: filled up to the thumb's centre.
    EXPECT_EQ(LayerAt(10, 60), Down);
    EXPECT_EQ(LayerAt(15, 60), Normal);
    EXPECT_EQ(skin->BackBuffer.Pixel(15, 65), ArrowPicture(0).Pixel(5, 5));
    skin->SetEnabled("Slide", false);
    EXPECT_EQ(skin->BackBuffer.Pixel(15, 65), ArrowPicture(1).Pixel(5, 5));
    // The fill reaches the thumb's centre.
    skin->SetSliderPos("Slide", 9);
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{100, 60, 110, 70}));
    EXPECT_EQ(LayerAt(104, 60), Down);
    EXPECT_EQ(LayerAt(105, 60), Normal);
}

TEST_F(SkinRenderTest, SpinDrawsValueFromNormalAndArrowsByTheirOwnFlags) {
    Make();
    skin->MakeSpin("Spin", 0, 9, 4, true, u"");  // (100, 50, 160, 70)
    TSkinButton& e = Button("Spin");
    e.IncArea.Hover = true;
    e.ValueArea.Hover = true;
    e.DecArea.Hover = e.DecArea.Down = true;
    skin->DrawButton(e);
    EXPECT_EQ(LayerAt(120, 55), Normal);
    EXPECT_EQ(LayerAt(150, 55), Over);
    EXPECT_EQ(LayerAt(150, 65), Down);
    ASSERT_EQ(owner.text.Drawn.size(), 1u);
    EXPECT_EQ(owner.text.Drawn[0].Text, u"4");
    EXPECT_EQ(owner.text.Drawn[0].Box, (TRect{100, 50, 144, 70}));
}

// The whole synthetic skin drawn in one go, against a picture composed here.
TEST_F(SkinRenderTest, DrawAllMatchesTheComposedGoldenRaster) {
    Make();
    skin->MakeCheck("P", -1);
    skin->SetChecked("P", true);
    skin->MakeSwatch("S");
    skin->SetColor("S", 0x00FF00);
    skin->NormalPicture->Fill({112, 12, 118, 18}, 0xFFFFFF);
    skin->SetEnabled("Tilted", false);
    skin->DrawAll();

    // In list order: P from Down, Tilted slanted from Disable, then S over its right end.
    Raster golden = LayerPicture(Normal);
    CopyRect(*skin->DownPicture, golden, {10, 10, 50, 30});
    CopySlanted(*skin->DisablePicture, golden, {60, 10, 100, 40}, 12, 0);
    CopyRect(LayerPicture(Normal), golden, {110, 10, 150, 40});
    golden.Fill({112, 12, 118, 18}, 0x00FF00);
    for (std::int32_t y = 0; y < SkinHeight; ++y) {
        for (std::int32_t x = 0; x < SkinWidth; ++x) {
            ASSERT_EQ(skin->BackBuffer.Pixel(x, y), golden.Pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(owner.image->shown, golden);
}

}  // namespace
}  // namespace korvane
