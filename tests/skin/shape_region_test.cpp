#include "skin/shape_region.h"

#include <gtest/gtest.h>

#include "skin/skin_dialog.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// A 6 x 2 mask: row 0 "X..XXX" (runs 0..1 and 3..6, the last reaching the edge), row 1 "......".
Raster MaskPicture(TColor clear, TColor solid) {
    return MakeRaster(6, 2, [&](std::int32_t x, std::int32_t y) {
        return y == 0 && (x == 0 || x >= 3) ? solid : clear;
    });
}

const std::vector<TRect> ExpectedRuns{{0, 0, 1, 1}, {3, 0, 6, 1}};

class ShapeRegionDepthTest : public testing::TestWithParam<int> {};

TEST_P(ShapeRegionDepthTest, RunsOfInsidePixelsBecomeOneRowRectangles) {
    const TempDir dir;
    const TColor clear = RGBColor(248, 0, 248);  // exact in 5-6-5 too
    WriteBytes(dir.path() / "mask.bmp", EncodeBmp(MaskPicture(clear, 0x000000), GetParam()));
    const auto region = CreateShapeRegion(dir.folder() + "mask.bmp", clear);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Bounds, (TRect{0, 0, 6, 2}));
    EXPECT_EQ(region->Rects, ExpectedRuns);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShapeRegionDepthTest, testing::Values(24, 32));

TEST(ShapeRegion, SixteenBitsComparesTheStoredWordWithTheTransparentPacking) {
    // The transparent value is (red / 8) * 2048 + (green / 4) * 32 + blue / 8, compared with
    // the stored 16-bit word as it is.
    const TempDir dir;
    const TColor transparent = RGBColor(16, 8, 24);
    const std::uint16_t clearWord = 2 * 2048 + 2 * 32 + 3;
    auto file = EncodeBmp(MaskPicture(0, 0xFFFFFF), 16);
    for (std::size_t at = 54; at + 1 < file.size(); at += 2) {
        if (file[at] == 0 && file[at + 1] == 0) {
            file[at] = std::uint8_t(clearWord & 0xFF);
            file[at + 1] = std::uint8_t(clearWord >> 8);
        }
    }
    WriteBytes(dir.path() / "mask.bmp", file);
    const auto region = CreateShapeRegion(dir.folder() + "mask.bmp", transparent);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Rects, ExpectedRuns);
}

TEST(ShapeRegion, EightBitsComparesColourTableEntries) {
    const TempDir dir;
    // Entries 0 and 2 hold the transparent white; entry 1 is black.
    const std::vector<std::uint8_t> indices{1, 0, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    WriteBytes(dir.path() / "mask.bmp",
               EncodeIndexedBmp(6, 2, 8, indices, {0xFFFFFF, 0x000000, 0xFFFFFF}));
    const auto region = CreateShapeRegion(dir.folder() + "mask.bmp", 0xFFFFFF);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Rects, ExpectedRuns);
}

TEST(ShapeRegion, OtherDepthsJpegAndMissingFilesGiveNoRegion) {
    const TempDir dir;
    WriteBytes(dir.path() / "four.bmp", EncodeIndexedBmp(2, 2, 4, {0, 1, 1, 0}, {0, 0xFFFFFF}));
    WriteBytes(dir.path() / "mask.jpg", EncodeJpeg(MaskPicture(0xFFFFFF, 0)));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "four.bmp", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "mask.jpg", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "none.bmp", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder(), 0xFFFFFF));
    FakeOwner owner;
    owner.shape = ShapeRegion{};
    EXPECT_TRUE(ApplyWindowShape(owner, dir.folder() + "mask.jpg", 0xFFFFFF));
    EXPECT_FALSE(owner.shape);
}

TEST(SkinDialog, ButtonNamesGiveTheirResults) {
    EXPECT_EQ(DialogResultForElement("BUTTON_OK"), DialogResult::Ok);
    EXPECT_EQ(DialogResultForElement("BUTTON_CANCEL"), DialogResult::Cancel);
    EXPECT_EQ(DialogResultForElement("BUTTON_EXIT"), DialogResult::Cancel);
    EXPECT_EQ(DialogResultForElement("button_ok"), std::nullopt);
    EXPECT_EQ(DialogResultForElement("Picture"), std::nullopt);
}

}  // namespace
}  // namespace korvane
