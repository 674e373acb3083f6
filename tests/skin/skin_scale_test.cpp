// Skins at device scale 2: which pictures a skin takes, and that logical rectangles are drawn
// from and into device pixels.

#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

TEST(ScaledPictureNameTest, InsertsTheScaleBeforeTheFileNamesExtension) {
    const struct {
        const char* name;
        std::int32_t scale;
        const char* scaled;
    } cases[] = {
        {"normal.bmp", 1, "normal.bmp"},          {"normal.bmp", 2, "normal@2x.bmp"},
        {"VX14_Hint.png", 2, "VX14_Hint@2x.png"}, {"pictures.d/hint", 2, "pictures.d/hint@2x"},
        {"sub/.hidden", 2, "sub/.hidden@2x"},     {"a.b.jpg", 2, "a.b@2x.jpg"}};
    for (const auto& c : cases) EXPECT_EQ(ScaledPictureName(c.name, c.scale), c.scaled) << c.name;
}

TEST(DoubledTest, EveryPixelBecomesATwoByTwoBlock) {
    const Raster small = MakeRaster(3, 2, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x), 0, std::uint8_t(y));
    });
    const Raster big = Doubled(small);
    ASSERT_EQ(big.Width(), 6);
    ASSERT_EQ(big.Height(), 4);
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(big.Pixel(x, y), small.Pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
}

class SkinScaleTest : public testing::Test {
protected:
    void Make(std::int32_t ownerScale, SkinFiles files) {
        owner.scale = ownerScale;
        skin =
            MakeSyntheticSkin(dir, owner, {"P,10,10,40,20", "Slide,10,60,100,10"}, nullptr, files);
        ASSERT_TRUE(skin);
    }
    void MakeDoubled() {
        SkinFiles files;
        files.doubled = true;
        Make(2, files);
    }
    // The layer of the 2x picture the BackBuffer's device pixel came from, checking that it
    // is the same device position's pixel; -1 otherwise.
    int LayerAt2x(std::int32_t x, std::int32_t y) {
        const TColor c = skin->BackBuffer().Pixel(x, y);
        if (RedOf(c) != std::uint8_t(x) || GreenOf(c) != std::uint8_t(y)) return -1;
        return BlueOf(c) - 1;
    }

    TempDir dir;
    FakeOwner owner;
    TSkin* skin = nullptr;
};

TEST_F(SkinScaleTest, TheSkinTakesScale2OnlyWhereEveryStatePictureHasIts2xFile) {
    const struct {
        const char* what;
        std::int32_t ownerScale;
        bool doubled;
        bool disable;
        const char* without2x;
        const char* broken2x;  // a file that is no picture
        std::int32_t scale;
    } cases[] = {
        {"every 2x file", 2, true, true, "", "", 2},
        {"no 2x files", 2, false, true, "", "", 1},
        {"over@2x missing", 2, true, true, "over@2x.bmp", "", 1},
        {"disable@2x missing", 2, true, true, "disable@2x.bmp", "", 1},
        {"normal@2x no picture", 2, true, true, "", "normal@2x.bmp", 1},
        {"no disable picture at all", 2, true, false, "", "", 2},
        {"a window at ratio 1", 1, true, true, "", "", 1},
    };
    for (const auto& c : cases) {
        TempDir folder;
        FakeOwner window;
        window.scale = c.ownerScale;
        SkinFiles files;
        files.doubled = c.doubled;
        files.disable = c.disable;
        files.without2x = c.without2x;
        WriteSyntheticSkin(folder, {"P,10,10,40,20"}, files);
        if (*c.broken2x) WriteText(folder.path() / c.broken2x, "not a picture");
        TSkin* made = CreateSkin(folder.folder(), "skin.ini", window, nullptr, 0, 0);
        ASSERT_TRUE(made) << c.what;
        EXPECT_EQ(made->Scale(), c.scale) << c.what;
        const Raster& back = made->BackBuffer();
        EXPECT_EQ(back.Width(), SkinWidth * c.scale) << c.what;
        EXPECT_EQ(back.Height(), SkinHeight * c.scale) << c.what;
        ASSERT_TRUE(window.image) << c.what;
        EXPECT_EQ(window.image->shownScale, c.scale) << c.what;
        // The window keeps its logical size.
        made->PlaceWindow(0, 0, 0, 0, 0);
        EXPECT_EQ(window.bounds.Right - window.bounds.Left, SkinWidth) << c.what;
        EXPECT_EQ(window.bounds.Bottom - window.bounds.Top, SkinHeight) << c.what;
    }
}

TEST_F(SkinScaleTest, AnElementsStateIsCopiedFromThe2xPictureInDevicePixels) {
    MakeDoubled();
    // P covers logical (10, 10)-(50, 30): device (20, 20)-(100, 60).
    skin->SetEnabled("P", false);
    for (const auto& [x, y] : {std::pair{20, 20}, {99, 59}, {55, 41}}) {
        EXPECT_EQ(LayerAt2x(x, y), Disable) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{19, 20}, {100, 59}, {20, 60}, {99, 19}}) {
        EXPECT_EQ(LayerAt2x(x, y), Normal) << x << "," << y;
    }
    // The mouse stays logical: a press at logical (11, 11) is on P.
    skin->SetEnabled("P", true);
    skin->MouseInput(11, 11, true);
    EXPECT_EQ(LayerAt2x(21, 21), Down);
    EXPECT_EQ(LayerAt2x(99, 59), Down);
    EXPECT_EQ(LayerAt2x(100, 60), Normal);
    // The colour shown at a logical point is the device pixel there.
    EXPECT_EQ(skin->ShownColor({30, 20}, 0x123456), skin->BackBuffer().Pixel(60, 40));
    EXPECT_EQ(skin->ShownColor({200, 20}, 0x123456), 0x123456);
    EXPECT_EQ(owner.image->shown, skin->BackBuffer());
}

TEST_F(SkinScaleTest, ArrowsAndPaintedPicturesWithout2xFilesAreDoubled) {
    MakeDoubled();
    skin->MakeSlider("Slide", 0, 9, 0, false, true, false);
    const TSkinButton& e = *skin->FindButton("Slide");
    // The 20 x 20 doubled arrow is a thumb of 10 x 10 logical pixels.
    EXPECT_EQ(e.ThumbArea.Rect, (TRect{10, 60, 20, 70}));
    skin->DrawButton(e);
    const Raster arrow = ArrowPicture(0);
    // Inside the key-coloured frame (device 2..17) the arrow's colour; the frame shows the
    // track.
    EXPECT_EQ(skin->BackBuffer().Pixel(20 + 2, 120 + 2), arrow.Pixel(1, 1));
    EXPECT_EQ(skin->BackBuffer().Pixel(20 + 17, 120 + 17), arrow.Pixel(8, 8));
    EXPECT_EQ(LayerAt2x(20 + 1, 120 + 1), Down);

    // A picture painted into P that has only its 1x file.
    const Raster patch = MakeRaster(40, 20, [](std::int32_t x, std::int32_t y) {
        return RgbColour(250, std::uint8_t(x * 5), std::uint8_t(y * 10));
    });
    WriteBytes(dir.path() / "patch.bmp", EncodeBmp(patch, 24));
    skin->PaintPictures("P", dir.folder(), "patch.bmp", "", "", "", false);
    for (const auto& [x, y] : {std::pair{20, 20}, {21, 21}, {99, 59}, {57, 34}}) {
        EXPECT_EQ(skin->BackBuffer().Pixel(x, y), patch.Pixel(x / 2 - 10, y / 2 - 10))
            << x << "," << y;
    }
    EXPECT_EQ(LayerAt2x(100, 59), Normal);
}

TEST_F(SkinScaleTest, CaptionsAreDrawnInLogicalBoxesAtTheSkinsScale) {
    for (const std::int32_t scale : {1, 2}) {
        TempDir folder;
        FakeOwner window;
        window.scale = scale;
        SkinFiles files;
        files.doubled = true;
        WriteSyntheticSkin(folder, {"P,10,10,40,20"}, files);
        TSkin* made = CreateSkin(folder.folder(), "skin.ini", window, nullptr, 0, 0);
        ASSERT_TRUE(made);
        made->SetCaption("P", u"Go");
        ASSERT_FALSE(window.text.Drawn.empty());
        const FakeTextRenderer::Call& drawn = window.text.Drawn.back();
        EXPECT_EQ(drawn.Text, u"Go");
        EXPECT_EQ(drawn.Scale, scale);
        // Left-aligned by default: four pixels in from the element's logical left edge.
        EXPECT_EQ(drawn.Box, (TRect{14, 10, 50, 30})) << scale;
    }
}

}  // namespace
}  // namespace korvane
