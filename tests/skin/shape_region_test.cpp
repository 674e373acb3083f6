/*
 * Builds window shape regions from mask bitmaps. The same 6 x 2 mask is written in each supported
 * depth, read back by CreateShapeRegion, and its runs of non-transparent pixels are compared with
 * ExpectedRuns. A 4-bit bitmap, a JPEG, a missing file or a folder give no region, and
 * ApplyWindowShape then still returns true but leaves the owner with no shape. The last test maps
 * dialog button names to results.
 */
#include "skin/shape_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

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

// Runs exclude their right edge, so {3, 0, 6, 1} covers x = 3, 4 and 5 on row 0. The empty second
// row adds no run but still counts in Bounds.
const std::vector<TRect> ExpectedRuns{{0, 0, 1, 1}, {3, 0, 6, 1}};

// Mask files as image tools write them, each with a colour that is transparent in it.
struct MaskCase {
    const char* format;
    TColor transparent;
    // Turns a mask raster into file bytes in the case's format.
    std::vector<std::uint8_t> (*encode)(const Raster& mask);
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.format;
}

// The colour of a pixel counts, read at the file's precision, never its stored word or its
// fourth byte.
class MaskFormatTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskFormatTest, PixelsOfTheTransparentColourAreOutside) {
    const MaskCase& c = GetParam();
    const TempDir dir;
    // Solid pixels are black and all others take the case's transparent colour, so each pixel is
    // one or the other.
    WriteBytes(dir.path() / "mask.bmp", c.encode(MaskPicture(c.transparent, 0x000000)));
    const auto region = CreateShapeRegion(dir.folder() + "mask.bmp", c.transparent);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->Bounds, (TRect{0, 0, 6, 2}));
    EXPECT_EQ(region->Rects, ExpectedRuns);
}

std::vector<std::uint8_t> Rgb555(const Raster& r) {
    return EncodeBmp(r, 16);
}
std::vector<std::uint8_t> Rgb24(const Raster& r) {
    return EncodeBmp(r, 24);
}
std::vector<std::uint8_t> Xrgb32(const Raster& r) {
    return EncodeBmp(r, 32);
}
std::vector<std::uint8_t> Argb32(const Raster& r) {
    return EncodeBmp(r, 32, false, 0xFF);
}
// An 8-bit picture whose colour table holds the transparent colour twice.
std::vector<std::uint8_t> Indexed8(const Raster& r) {
    std::vector<std::uint8_t> indices;
    for (std::int32_t y = 0; y < r.Height(); ++y) {
        for (std::int32_t x = 0; x < r.Width(); ++x) {
            // Black pixels use index 1. Clear pixels alternate between indices 0 and 2 by column,
            // and both entries hold the transparent colour, so a pixel must match by colour rather
            // than by index.
            indices.push_back(r.Pixel(x, y) == 0 ? 1 : std::uint8_t(x % 2 == 0 ? 0 : 2));
        }
    }
    // (1, 1) lies in the all-clear second row, so it always holds the transparent colour.
    const TColor clear = r.Pixel(1, 1);
    const std::uint32_t entry =
        std::uint32_t(RedOf(clear)) << 16 | GreenOf(clear) << 8 | BlueOf(clear);
    return EncodeIndexedBmp(r.Width(), r.Height(), 8, indices, {entry, 0x000000, entry});
}

// A 1-bit picture with a two-entry colour table, as the generated skins' masks are.
std::vector<std::uint8_t> Indexed1(const Raster& r) {
    std::vector<std::uint8_t> indices;
    for (std::int32_t y = 0; y < r.Height(); ++y) {
        // Index 0 holds black and index 1 the clear colour.
        for (std::int32_t x = 0; x < r.Width(); ++x) indices.push_back(r.Pixel(x, y) == 0 ? 0 : 1);
    }
    const TColor clear = r.Pixel(1, 1);
    const std::uint32_t entry =
        std::uint32_t(RedOf(clear)) << 16 | GreenOf(clear) << 8 | BlueOf(clear);
    return EncodeIndexedBmp(r.Width(), r.Height(), 1, indices, {0x000000, entry});
}

// In the pink cases, five bits per channel keep 248 of 250 and turn 4 into 0. The six green bits
// of 5-6-5 turn 6 into 4. Cut this way, the wanted colour equals the stored one.
INSTANTIATE_TEST_SUITE_P(
    Formats, MaskFormatTest,
    testing::Values(MaskCase{"white 5-5-5", 0xFFFFFF, Rgb555},
                    MaskCase{"white 5-6-5", 0xFFFFFF, EncodeBmp565},
                    MaskCase{"white 1-bit", 0xFFFFFF, Indexed1},
                    MaskCase{"pink 1-bit", RgbColour(250, 4, 250), Indexed1},
                    MaskCase{"white 8-bit", 0xFFFFFF, Indexed8},
                    MaskCase{"white 24-bit", 0xFFFFFF, Rgb24},
                    MaskCase{"white 32-bit", 0xFFFFFF, Xrgb32},
                    MaskCase{"white 32-bit with alpha", 0xFFFFFF, Argb32},
                    // Channels of the transparent colour beyond the file's precision are cut.
                    MaskCase{"pink 5-5-5", RgbColour(250, 4, 250), Rgb555},
                    MaskCase{"pink 5-6-5", RgbColour(250, 6, 250), EncodeBmp565},
                    MaskCase{"pink 32-bit with alpha", RgbColour(250, 4, 250), Argb32}),
    [](const testing::TestParamInfo<MaskCase>& param) {
        std::string name = param.param.format;
        // A label such as "white 5-5-5" becomes "white_5_5_5".
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

TEST(ShapeRegion, OtherDepthsJpegAndMissingFilesGiveNoRegion) {
    const TempDir dir;
    // A 4-bit bitmap is a depth the mask reader refuses, even though it is a valid bitmap.
    WriteBytes(dir.path() / "four.bmp", EncodeIndexedBmp(2, 2, 4, {0, 1, 1, 0}, {0, 0xFFFFFF}));
    WriteBytes(dir.path() / "mask.jpg", EncodeJpeg(MaskPicture(0xFFFFFF, 0)));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "four.bmp", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "mask.jpg", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder() + "none.bmp", 0xFFFFFF));
    EXPECT_FALSE(CreateShapeRegion(dir.folder(), 0xFFFFFF));
    FakeOwner owner;
    // A shape is set beforehand so the test can see that the failed mask clears it, while the call
    // itself still reports true.
    owner.shape = ShapeRegion{};
    EXPECT_TRUE(ApplyWindowShape(owner, dir.folder() + "mask.jpg", 0xFFFFFF));
    EXPECT_FALSE(owner.shape);
}

TEST(SkinDialog, ButtonNamesGiveTheirResults) {
    // Only the exact upper-case names map to a result; BUTTON_EXIT gives Cancel, and lower-case or
    // other names give none.
    EXPECT_EQ(DialogResultForElement("BUTTON_OK"), DialogResult::Ok);
    EXPECT_EQ(DialogResultForElement("BUTTON_CANCEL"), DialogResult::Cancel);
    EXPECT_EQ(DialogResultForElement("BUTTON_EXIT"), DialogResult::Cancel);
    EXPECT_EQ(DialogResultForElement("button_ok"), std::nullopt);
    EXPECT_EQ(DialogResultForElement("Picture"), std::nullopt);
}

}  // namespace
}  // namespace korvane
