// Drawing: picture choice, slanted copies, swatch tint, captions, links, sliders, Present.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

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
        skin = MakeSyntheticSkin(
            dir, owner,
            {"P,10,10,40,20", "Tilted,60,10,40,30,12,0", "S,110,10,40,30", "Spin,100,50,60,20",
             "Slide,10,60,100,10", "Up,170,10,10,100", "Thin,10,100,100,5"},
            nullptr, files);
        ASSERT_TRUE(skin);
    }
    const TSkinButton& Button(std::string_view name) { return *skin->FindButton(name); }
    // Which layer the BackBuffer pixel came from, checking it is the same position's pixel.
    int LayerAt(std::int32_t x, std::int32_t y) {
        const TColor c = skin->BackBuffer().Pixel(x, y);
        if (RedOf(c) != std::uint8_t(x) || GreenOf(c) != std::uint8_t(y)) return -1;
        return BlueOf(c);
    }

    // Paints a picture file into the element's rectangle of the normal and disable pictures:
    // colourAt(x, y) in skin coordinates, or the normal layer where it gives nothing.
    void PaintNormal(
        std::string_view name,
        const std::function<std::optional<TColor>(std::int32_t, std::int32_t)>& colourAt) {
        const TRect r = Button(name).DrawRect;
        const Raster patch = MakeRaster(r.Width(), r.Height(), [&](std::int32_t x, std::int32_t y) {
            return colourAt(r.Left + x, r.Top + y)
                .value_or(LayerPixel(r.Left + x, r.Top + y, Normal));
        });
        WriteBytes(dir.path() / "patch.bmp", EncodeBmp(patch, 24));
        skin->PaintPictures(name, dir.folder(), "patch.bmp", "", "", "", false);
    }

    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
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
    const TSkinButton& e = Button("P");
    skin->SetTextStyles("P", u"", -1, TSkinFont{7, 0, -1}, TSkinFont{8, 0, -1}, TSkinFont{9, 0, -1},
                        false, false, TRect{}, false);
    if (c.checked) skin->SetChecked("P", true);
    if (!c.enabled) skin->SetEnabled("P", false);
    if (c.hover) skin->MouseState(20, 20, c.down, true);  // a press holds the element down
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
                                         StateCase{true, true, false, false, true, Down, 2},
                                         StateCase{true, false, true, false, true, Down, 2},
                                         StateCase{false, false, true, true, true, Disable, 0},
                                         StateCase{false, false, true, false, false, Normal, 0}));

TEST_F(SkinRenderTest, MissingStatePictureKeepsTheOldPixels) {
    Make({.over = false});
    // Checked, the element shows the down picture; unchecked under the pointer it would show
    // the missing over picture, so the down pixels stay.
    skin->SetChecked("P", true);
    skin->MouseState(20, 20, false, true);
    skin->SetChecked("P", false);
    EXPECT_EQ(LayerAt(20, 20), Down);
}

TEST_F(SkinRenderTest, SlantedCopyShiftsRowsInProportion) {
    // 30 rows high with SkewX 12: the top row starts 12 pixels right of the left edge.
    Make();
    skin->MouseState(80, 25, false, true);  // hovers the element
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
    const Raster whole = MakeRaster(20, 20, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x), std::uint8_t(y), 1);
    });
    const StatePicture src(whole, std::array{whole.Bounds()});
    Raster dst(20, 12);
    CopySlanted(src, dst, TRect{2, 2, 6, 6}, 0, 3);
    EXPECT_EQ(dst.Pixel(2, 4), 0);
    EXPECT_EQ(dst.Pixel(2, 5), RgbColour(2, 5, 1));
    EXPECT_EQ(dst.Pixel(5, 8), RgbColour(5, 8, 1));
    EXPECT_EQ(dst.Pixel(2, 9), 0);
    // Far outside, negative and reaching beyond both rasters: nothing breaks.
    CopySlanted(src, dst, TRect{-50, -50, 70, 70}, -30, 25);
    CopySlanted(src, dst, TRect{15, 8, 40, 40}, 30, 0);
    CopySlanted(src, dst, TRect{1000000, 1000000, 1000010, 1000010}, 5, 5);
    EXPECT_EQ(dst.Pixel(19, 11), RgbColour(19, 11, 1));
}

TEST(Raster, CopyBlockClipsEverySide) {
    const Raster src = MakeRaster(4, 4, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x + 1), std::uint8_t(y + 1), 0);
    });
    Raster dst(3, 3);
    CopyBlock(src, {-1, -1}, dst, {1, 1}, {10, 10});
    EXPECT_EQ(dst.Pixel(1, 1), 0);  // from (-1, -1): outside the source
    EXPECT_EQ(dst.Pixel(2, 2), RgbColour(1, 1, 0));
    CopyBlock(src, {3, 3}, dst, {-2, -2}, {4, 4});
    EXPECT_EQ(dst.Pixel(0, 0), RgbColour(0, 0, 0));
    CopyBlock(src, {0, 0}, dst, {0, 0}, {-5, 3});
    CopyBlock(src, {2147483647, 0}, dst, {0, 0}, {2147483647, 3});
}

TEST_F(SkinRenderTest, SwatchTintsOnlyNearWhitePixels) {
    Make();
    skin->MakeSwatch("S");
    // Near white in the normal picture: all three at 230 or more, except one with blue 229.
    PaintNormal("S", [](std::int32_t x, std::int32_t y) -> std::optional<TColor> {
        if (y >= 20 || x >= 140) return std::nullopt;
        if (x < 120) return RgbColour(255, 255, 255);
        return x < 130 ? RgbColour(230, 230, 230) : RgbColour(255, 255, 229);
    });
    skin->SetColor("S", 0x0000FF);  // red
    const std::uint8_t* p = skin->BackBuffer().Row(15) + 115 * 3;
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(skin->BackBuffer().Pixel(125, 15), 0x0000FF);
    EXPECT_EQ(skin->BackBuffer().Pixel(135, 15), RgbColour(255, 255, 229));
    EXPECT_EQ(LayerAt(145, 25), Normal);
}

TEST_F(SkinRenderTest, CaptionBoxesFollowAlignmentAndLines) {
    Make();
    const TSkinButton& e = Button("P");  // (10, 10, 50, 30)
    using namespace text_flags;
    struct Case {
        std::int32_t alignment;
        bool multiLine;
        TRect box;
        unsigned flags;
    };
    const unsigned oneLine = VCenter | SingleLine | NoPrefix | EndEllipsis;
    const unsigned wrapped = NoPrefix | WordBreak | VCenter | EndEllipsis;
    const Case cases[] = {
        {0, false, {10, 10, 50, 30}, Center | oneLine},
        {-1, false, {14, 10, 50, 30}, oneLine},
        {1, false, {10, 10, 46, 30}, Right | oneLine},
        // Twelve characters wrap to two lines of 10 pixels in a box 20 high: no shift.
        {0, true, {10, 10, 50, 30}, Center | wrapped},
    };
    for (const Case& c : cases) {
        skin->SetTextStyle("P", c.multiLine ? u"abcdefghijkl" : u"abc", c.alignment, TSkinFont{},
                           false, c.multiLine, TRect{}, false);
        owner.text.Drawn.clear();
        skin->DrawButton(e);
        ASSERT_EQ(owner.text.Drawn.size(), 1u);
        EXPECT_EQ(owner.text.Drawn[0].Box, c.box);
        EXPECT_EQ(owner.text.Drawn[0].Flags, c.flags);
    }
    skin->SetCaption("P", u"");
    owner.text.Drawn.clear();
    skin->DrawButton(e);
    EXPECT_TRUE(owner.text.Drawn.empty());
}

TEST_F(SkinRenderTest, MultiLineBlockIsCentredVertically) {
    Make();
    // Element (170, 10, 180, 110); a box 40 high and 6 wide: two characters give two lines.
    skin->SetTextStyle("Up", u"ab", 0, TSkinFont{}, false, true, TRect{170, 10, 176, 50}, false);
    ASSERT_EQ(owner.text.Drawn.size(), 1u);
    EXPECT_EQ(owner.text.Drawn[0].Box, (TRect{170, 20, 176, 50}));
}

TEST_F(SkinRenderTest, LinkDrawsPartnerRectangleAndCaptionWithHostLook) {
    Make();
    skin->LinkButtons("P", "S", true);
    const TSkinFont partnerLook{11, 0, 0x111111};
    skin->SetTextStyles("S", u"partner", -1, partnerLook, partnerLook, partnerLook, false, false,
                        TRect{}, false);
    skin->SetTextStyles("P", u"", -1, TSkinFont{}, TSkinFont{14, FontItalic, 0x222222}, TSkinFont{},
                        false, false, TRect{}, false);
    owner.text.Drawn.clear();
    skin->MouseState(20, 20, false, true);  // hovers the host
    EXPECT_EQ(LayerAt(115, 15), Over);
    ASSERT_EQ(owner.text.Drawn.size(), 1u);
    EXPECT_EQ(owner.text.Drawn[0].Text, u"partner");
    EXPECT_EQ(owner.text.Drawn[0].Font.Size, 11);
    EXPECT_EQ(owner.text.Drawn[0].Font.Color, 0x222222);
    EXPECT_EQ(owner.text.Drawn[0].Font.Style, FontItalic);
    // A disabled host shows the link from the normal picture, never the disable picture.
    skin->SetEnabled("P", false);
    EXPECT_EQ(LayerAt(115, 15), Normal);
}

TEST_F(SkinRenderTest, PresentShowsOnlyWhenDirtyOrForced) {
    Make();
    const int start = owner.image->presents;
    skin->Present(false);
    EXPECT_EQ(owner.image->presents, start);
    skin->DrawButton(Button("P"));
    EXPECT_TRUE(skin->Dirty());
    skin->Present(false);
    skin->Present(false);
    EXPECT_EQ(owner.image->presents, start + 1);
    EXPECT_FALSE(skin->Dirty());
    skin->Present(true);
    EXPECT_EQ(owner.image->presents, start + 2);
    skin->SetVisible("P", false);
    const int hidden = owner.image->presents;
    skin->DrawButton(Button("P"));
    EXPECT_FALSE(skin->Dirty());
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

// An upright slider fills from the bottom, where its minimum is, up to the fill edge: the
// position's edge without an arrow, the thumb's centre with one. Column 170 shows the track
// through the arrow's transparent frame.
TEST_F(SkinRenderTest, UprightSliderFillsFromTheBottom) {
    Make();
    struct Case {
        bool arrowThumb;
        std::int32_t position;
        std::int32_t firstFilledRow;  // rows from here to the track's bottom (109) are filled
    };
    const Case cases[] = {{false, 0, 110}, {false, 5, 60}, {false, 10, 10},
                          {true, 0, 105},  {true, 5, 60},  {true, 10, 15}};
    for (const Case& c : cases) {
        skin->MakeSlider("Up", 0, 10, c.position, false, c.arrowThumb, false);
        skin->DrawAll();  // track (170, 10, 180, 110)
        for (std::int32_t row = 10; row < 110; ++row) {
            ASSERT_EQ(LayerAt(170, row), row >= c.firstFilledRow ? Down : Normal)
                << "arrow " << c.arrowThumb << " position " << c.position << " row " << row;
        }
    }
}

// A slider whose arrow picture is missing, or too large for its track, shows its value as a
// slider without an arrow does: filled up to the position.
TEST_F(SkinRenderTest, SliderWithoutAUsableArrowFillsUpToThePosition) {
    struct Case {
        bool arrows;
        const char* slider;  // Slide (10, 60, 110, 70), Thin (10, 100, 110, 105)
    };
    for (const Case c : {Case{false, "Slide"}, Case{true, "Thin"}}) {
        Make({.arrows = c.arrows});
        skin->MakeSlider(c.slider, 0, 10, 5, false, true, false);
        const std::int32_t top = Button(c.slider).DrawRect.Top;
        EXPECT_EQ(LayerAt(10, top), Normal);
        skin->DrawAll();
        EXPECT_EQ(LayerAt(10, top), Down) << c.slider;
        EXPECT_EQ(LayerAt(59, top), Down) << c.slider;
        EXPECT_EQ(LayerAt(60, top), Normal) << c.slider;
        skin->SetSliderPos(c.slider, 10);
        EXPECT_EQ(LayerAt(109, top), Down) << c.slider;
    }
}

TEST_F(SkinRenderTest, ArrowThumbIsDrawnWithItsKeyColourTransparent) {
    Make();
    skin->MakeSlider("Slide", 0, 9, 0, false, true, false);  // flat, up arrow (index 0)
    const TSkinButton& e = Button("Slide");
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{10, 60, 20, 70}));
    skin->DrawButton(e);
    // The key-coloured frame lets the track show through: filled up to the thumb's centre.
    EXPECT_EQ(LayerAt(10, 60), Down);
    EXPECT_EQ(LayerAt(15, 60), Normal);
    EXPECT_EQ(skin->BackBuffer().Pixel(15, 65), ArrowPicture(0).Pixel(5, 5));
    skin->SetEnabled("Slide", false);
    EXPECT_EQ(skin->BackBuffer().Pixel(15, 65), ArrowPicture(1).Pixel(5, 5));
    // The fill reaches the thumb's centre.
    skin->SetSliderPos("Slide", 9);
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{100, 60, 110, 70}));
    EXPECT_EQ(LayerAt(104, 60), Down);
    EXPECT_EQ(LayerAt(105, 60), Normal);
}

TEST_F(SkinRenderTest, SpinDrawsValueFromNormalAndArrowsByTheirOwnFlags) {
    Make();
    skin->MakeSpin("Spin", 0, 9, 4, true, u"");  // (100, 50, 160, 70)
    skin->MouseState(120, 55, false, true);      // the value field never changes look
    EXPECT_EQ(LayerAt(120, 55), Normal);
    skin->MouseState(150, 55, false, true);  // over the increment arrow
    EXPECT_EQ(LayerAt(150, 55), Over);
    EXPECT_EQ(LayerAt(150, 65), Normal);
    owner.text.Drawn.clear();
    skin->MouseState(150, 65, true, true);  // pressing the decrement arrow
    EXPECT_EQ(LayerAt(150, 65), Down);
    EXPECT_EQ(LayerAt(150, 55), Normal);
    EXPECT_EQ(LayerAt(120, 55), Normal);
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
    PaintNormal("S", [](std::int32_t x, std::int32_t y) -> std::optional<TColor> {
        if (x >= 112 && x < 118 && y >= 12 && y < 18) return 0xFFFFFF;
        return std::nullopt;
    });
    skin->SetEnabled("Tilted", false);
    skin->DrawAll();

    // In list order: P from Down, Tilted slanted from Disable, then S over its right end.
    Raster golden = LayerPicture(Normal);
    const Raster disable = LayerPicture(Disable);
    CopyRect(LayerPicture(Down), golden, {10, 10, 50, 30});
    CopySlanted(StatePicture(disable, std::array{disable.Bounds()}), golden, {60, 10, 100, 40}, 12,
                0);
    CopyRect(LayerPicture(Normal), golden, {110, 10, 150, 40});
    golden.Fill({112, 12, 118, 18}, 0x00FF00);
    for (std::int32_t y = 0; y < SkinHeight; ++y) {
        for (std::int32_t x = 0; x < SkinWidth; ++x) {
            ASSERT_EQ(skin->BackBuffer().Pixel(x, y), golden.Pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(owner.image->shown, golden);
}

}  // namespace
}  // namespace korvane
