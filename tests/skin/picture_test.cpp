/*
 * Checks the BMP, JPEG and PNG decoders and the loader that picks one of them by file extension.
 * Most tests encode a small known raster with the fixture encoders, decode the bytes again and
 * compare every pixel with the source. Other tests patch single header fields or cut files short,
 * and expect no picture rather than a crash. The loader test alone writes files to a temporary
 * folder, including pictures saved under a misleading extension.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "skin/bmp_reader.h"
#include "skin/jpeg_reader.h"
#include "skin/png_reader.h"
#include "skin/skin_picture.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using test::EncodeBmp;
using test::EncodeIndexedBmp;
using test::MakeRaster;

// At the 5 x 3 size, red depends only on x and green only on y, so a swapped channel or a flipped
// row changes the result. The uint8 casts wrap larger coordinates, as in the 40 x 30 picture,
// which needs only valid content.
Raster Gradient(std::int32_t w, std::int32_t h) {
    return MakeRaster(w, h, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x * 40), std::uint8_t(y * 50), std::uint8_t(x * 8 + y * 16));
    });
}

// Bits per pixel, and whether rows are stored top row first rather than bottom row first.
struct DirectCase {
    int bits;
    bool topDown;
};

class DirectBmpTest : public testing::TestWithParam<DirectCase> {};

TEST_P(DirectBmpTest, DecodesEveryPixelInOrder) {
    const auto [bits, topDown] = GetParam();
    const Raster source = Gradient(5, 3);
    const auto decoded = DecodeBmp(EncodeBmp(source, bits, topDown));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 5);
    ASSERT_EQ(decoded->Height(), 3);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            TColor expected = source.Pixel(x, y);
            // At 16 bits each channel keeps only its top five bits. A red of 160 becomes 20 and is
            // read back as 20 × 255 / 31 = 164.
            if (bits == 16) {
                // 5 bits per channel, scaled back to the full range.
                const auto five = [](std::uint8_t v) { return std::uint8_t((v >> 3) * 255 / 31); };
                expected = RgbColour(five(RedOf(expected)), five(GreenOf(expected)),
                                     five(BlueOf(expected)));
            }
            EXPECT_EQ(decoded->Pixel(x, y), expected) << x << "," << y;
        }
    }
}

// Bottom-up storage is tested at every depth, top-down only at 24 and 32 bits.
INSTANTIATE_TEST_SUITE_P(Depths, DirectBmpTest,
                         testing::Values(DirectCase{16, false}, DirectCase{24, false},
                                         DirectCase{24, true}, DirectCase{32, false},
                                         DirectCase{32, true}));

class IndexedBmpTest : public testing::TestWithParam<int> {};

TEST_P(IndexedBmpTest, LooksPixelsUpInTheColourTable) {
    const int bits = GetParam();
    const std::vector<std::uint32_t> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // Eleven pixels per row end part-way through a byte at 1 and 4 bits, and need padding to the
    // row's four-byte boundary at every depth.
    const std::int32_t w = 11;
    const std::int32_t h = 2;
    std::vector<std::uint8_t> indices;
    for (std::int32_t i = 0; i < w * h; ++i)
        indices.push_back(std::uint8_t(i % (bits == 1 ? 2 : 4)));
    const auto decoded = DecodeBmp(EncodeIndexedBmp(w, h, bits, indices, palette));
    ASSERT_TRUE(decoded);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            // Colour table entries are 0xRRGGBB and are split here into red, green and blue.
            const std::uint32_t rgb = palette[indices[std::size_t(y * w + x)]];
            EXPECT_EQ(decoded->Pixel(x, y), RgbColour(std::uint8_t(rgb >> 16),
                                                      std::uint8_t(rgb >> 8), std::uint8_t(rgb)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, IndexedBmpTest, testing::Values(1, 4, 8));

TEST(BmpReader, IndexBeyondTheColourTableIsBlack) {
    // Index 7 points past the one-entry colour table. It decodes as black instead of making the
    // whole file fail.
    const auto decoded = DecodeBmp(EncodeIndexedBmp(2, 1, 8, {0, 7}, {0xFFFFFF}));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(decoded->Pixel(1, 0), 0);
}

TEST(BmpReader, ReadsCoreHeaderFiles) {
    // 2 x 1 at 24 bits with the 12-byte header of the oldest format.
    const std::vector<std::uint8_t> file{'B', 'M', 32, 0, 0, 0, 0, 0,  0, 0, 26, 0, 0, 0, 12, 0, 0,
                                         0,   2,   0,  1, 0, 1, 0, 24, 0, 1, 2,  3, 4, 5, 6,  0, 0};
    const auto decoded = DecodeBmp(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixel(0, 0), RgbColour(3, 2, 1));
    EXPECT_EQ(decoded->Pixel(1, 0), RgbColour(6, 5, 4));
}

TEST(BmpReader, ReadsBitFieldMasks) {
    // One 16-bit pixel in 5-6-5 with explicit masks.
    std::vector<std::uint8_t> file = EncodeBmp(Gradient(1, 1), 16);
    file[30] = 3;  // compression: bit fields
    const std::uint8_t masks[12] = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    // The three masks follow the 54-byte file and info headers. The pixel offset stored at byte 10
    // therefore moves on by 12, and the pixel now starts at byte 66.
    file.insert(file.begin() + 54, std::begin(masks), std::end(masks));
    file[10] = 54 + 12;
    file[54 + 12] = 0xFF;  // pixel 0xFFFF: white
    file[54 + 13] = 0xFF;
    const auto decoded = DecodeBmp(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Pixel(0, 0), 0xFFFFFF);
}

TEST(BmpReader, RejectsMalformedFiles) {
    const auto good = EncodeBmp(Gradient(4, 4), 24);
    // Overwrites bytes of a good 4 x 4 24-bit file at a given offset, so each case breaks a single
    // field.
    const auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        auto file = good;
        std::copy(bytes.begin(), bytes.end(), file.begin() + std::ptrdiff_t(at));
        return file;
    };
    const std::vector<std::vector<std::uint8_t>> bad{
        {},
        {'B', 'M'},
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),  // truncated pixels
        patched(0, {'X'}),                                        // signature
        patched(18, {0, 0, 0, 0}),                                // width 0
        patched(22, {0, 0, 0, 0}),                                // height 0
        patched(18, {0xFF, 0xFF, 0xFF, 0x7F}),                    // width beyond the limit
        patched(22, {0, 0, 0, 0x80}),                             // height -2^31
        patched(28, {7, 0}),                                      // 7 bits per pixel
        patched(30, {1, 0, 0, 0}),                                // run-length compression
        patched(10, {0xF0, 0xFF, 0, 0}),                          // pixels beyond the end
        patched(14, {0xFF, 0xFF, 0, 0}),                          // header beyond the end
        patched(14, {20, 0, 0, 0}),                               // unknown header size
    };
    // The index in the failure message tells which case still decoded.
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(DecodeBmp(bad[i])) << i;
}

// A flat colour keeps lossy compression error small, and the tolerance of 3 covers what is left.
// In the gray case red and blue are both expected near 50.
TEST(JpegReader, DecodesColourAndGrayPictures) {
    const Raster flat =
        MakeRaster(16, 8, [](std::int32_t, std::int32_t) { return RgbColour(200, 100, 50); });
    for (const bool gray : {false, true}) {
        const auto decoded = DecodeJpeg(test::EncodeJpeg(flat, gray));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), 16);
        EXPECT_EQ(decoded->Height(), 8);
        const TColor c = decoded->Pixel(7, 3);
        const int expectedRed = gray ? 50 : 200;
        EXPECT_NEAR(RedOf(c), expectedRed, 3);
        EXPECT_NEAR(BlueOf(c), 50, 3);
    }
}

TEST(JpegReader, CorruptOrTruncatedFilesGiveNothingOrAPicture) {
    const Raster source = Gradient(16, 16);
    const auto good = test::EncodeJpeg(source);
    EXPECT_FALSE(DecodeJpeg({}));
    EXPECT_FALSE(DecodeJpeg(std::vector<std::uint8_t>(good.begin(), good.begin() + 20)));
    std::vector<std::uint8_t> garbage(200, 0x5A);
    EXPECT_FALSE(DecodeJpeg(garbage));
    // Damaged entropy data decodes with warnings; it must simply not crash.
    auto damaged = good;
    // Every seventh byte from the middle on is inverted. The loop stops two bytes short, which
    // keeps the end-of-image marker in place.
    for (std::size_t i = damaged.size() / 2; i < damaged.size() - 2; i += 7) damaged[i] ^= 0xFF;
    const auto result = DecodeJpeg(damaged);
    // A damaged file may decode or not; only a decoded picture's width is checked.
    if (result) {
        EXPECT_EQ(result->Width(), 16);
    }
}

// PNG files of each colour type, 3 x 2 pixels, and the colours they decode to.
struct PngCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::vector<TColor> expected;  // top row first
};

// Names a case by its label in test output instead of printing its bytes.
void PrintTo(const PngCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<PngCase> PngCases() {
    using test::EncodePng;
    const Raster source = Gradient(3, 2);
    std::vector<TColor> colours;
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) colours.push_back(source.Pixel(x, y));
    }
    // Four colour map entries of three bytes each, matching red, green, blue and other below.
    const std::vector<std::uint8_t> map{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
    const TColor red = RgbColour(255, 0, 0);
    const TColor green = RgbColour(0, 255, 0);
    const TColor blue = RgbColour(0, 0, 255);
    const TColor other = RgbColour(9, 8, 7);
    return {
        {"colour", EncodePng(source), colours},
        {"grey",
         EncodePng(3, 2, PNG_FORMAT_GRAY, {0, 17, 128, 200, 254, 255}),
         {0x000000, 0x111111, 0x808080, 0xC8C8C8, 0xFEFEFE, 0xFFFFFF}},
        {"palette",
         EncodePng(3, 2, PNG_FORMAT_RGB_COLORMAP, {0, 1, 2, 3, 3, 0}, map),
         {red, green, blue, other, other, red}},
        // Transparency is laid over black: opaque pixels keep their colour exactly, fully
        // transparent ones are black whatever colour they store.
        {"colour with alpha",
         EncodePng(3, 2, PNG_FORMAT_RGBA, {255, 0, 0, 255, 0, 255, 0,   0,   1,   2,   3,  255,
                                           9,   9, 9, 0,   0, 0,   255, 255, 200, 100, 50, 255}),
         {red, 0x000000, RgbColour(1, 2, 3), 0x000000, blue, RgbColour(200, 100, 50)}},
        {"grey with alpha",
         EncodePng(3, 2, PNG_FORMAT_GA, {10, 255, 20, 0, 30, 255, 40, 255, 50, 0, 60, 255}),
         {0x0A0A0A, 0x000000, 0x1E1E1E, 0x282828, 0x000000, 0x3C3C3C}},
    };
}

class PngFormatTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngFormatTest, DecodesToTheStoredColours) {
    const PngCase& c = GetParam();
    ASSERT_FALSE(c.file.empty());
    const auto decoded = DecodePng(c.file);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Width(), 3);
    ASSERT_EQ(decoded->Height(), 2);
    for (std::int32_t y = 0; y < 2; ++y) {
        for (std::int32_t x = 0; x < 3; ++x) {
            EXPECT_EQ(decoded->Pixel(x, y), c.expected[std::size_t(y * 3 + x)]) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, PngFormatTest, testing::ValuesIn(PngCases()),
                         [](const testing::TestParamInfo<PngCase>& param) {
                             // Blanks become underscores because gtest accepts only letters,
                             // digits and underscores in test names.
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The file with its header's width and height replaced, the header's checksum made good.
std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> file, std::uint32_t width,
                                   std::uint32_t height) {
    const auto put = [&](std::size_t at, std::uint32_t v) {
        // PNG stores its numbers big-endian, so the most significant byte is written first.
        for (int i = 0; i < 4; ++i) file[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
    };
    // Width and height sit at offsets 16 and 20, after the 8-byte signature, the 4-byte chunk
    // length and the 4-byte "IHDR" type.
    put(16, width);
    put(20, height);
    // The checksum starts at offset 12 + 4 + 13 = 29, right after the type and the 13 header bytes
    // it covers.
    put(29, std::uint32_t(crc32(0, file.data() + 12, 17)));  // over "IHDR" and its 13 bytes
    return file;
}

TEST(PngReader, BrokenTruncatedAndOversizedFilesGiveNothing) {
    const auto good = test::EncodePng(Gradient(40, 30));
    ASSERT_TRUE(DecodePng(good));
    const auto cut = [&](std::size_t size) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(size));
    };
    auto badChecksum = good;
    badChecksum[good.size() - 20] ^= 0x55;  // inside the pixel data
    auto badSignature = good;
    badSignature[1] = 'X';
    // Both sides at MaxPictureSide pass the side check, so that case only fails on the total pixel
    // count.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> bad{
        {"empty", {}},
        {"signature only", cut(8)},
        {"header cut", cut(20)},
        {"pixels cut", cut(good.size() / 2)},
        {"signature", badSignature},
        {"pixel data checksum", badChecksum},
        {"garbage", std::vector<std::uint8_t>(300, 0x5A)},
        {"width 0", WithSize(good, 0, 30)},
        {"side beyond the limit", WithSize(good, MaxPictureSide + 1, 1)},
        {"pixels beyond the limit", WithSize(good, MaxPictureSide, MaxPictureSide)},
        // The header promises more rows than the data holds.
        {"more rows than stored", WithSize(good, 40, 3000)},
    };
    for (const auto& [name, file] : bad) EXPECT_FALSE(DecodePng(file)) << name;
}

TEST(PngReader, APictureBeyondTheBudgetGivesNothing) {
    const auto file = test::EncodePng(Gradient(40, 30));
    // The second argument is a byte budget: exactly RasterBytes(40, 30) is enough, and one byte
    // less rejects the picture.
    EXPECT_TRUE(DecodePng(file, RasterBytes(40, 30)));
    EXPECT_FALSE(DecodePng(file, RasterBytes(40, 30) - 1));
}

// Only lower-case ".jpg" and ".jpeg" choose JPEG, and ".png" chooses PNG; every other extension
// goes to the bitmap reader. A file whose content does not match the reader picked for it fails.
TEST(LoadSkinPicture, ChoosesTheDecoderByTheLowerCaseExtension) {
    const test::TempDir dir;
    const Raster picture = Gradient(4, 4);
    const auto jpeg = test::EncodeJpeg(picture);
    const auto bmp = EncodeBmp(picture, 24);
    const auto png = test::EncodePng(picture);
    test::WriteBytes(dir.path() / "a.jpg", jpeg);
    test::WriteBytes(dir.path() / "a.jpeg", jpeg);
    test::WriteBytes(dir.path() / "a.JPG", jpeg);
    test::WriteBytes(dir.path() / "a.bmp", bmp);
    test::WriteBytes(dir.path() / "bmp.jpg", bmp);
    test::WriteBytes(dir.path() / "a.png", png);
    test::WriteBytes(dir.path() / "bmp.png", bmp);
    test::WriteBytes(dir.path() / "a.PNG", bmp);
    const std::string folder = dir.folder();
    EXPECT_TRUE(LoadSkinPicture(folder + "a.jpg"));
    EXPECT_TRUE(LoadSkinPicture(folder + "a.jpeg"));
    EXPECT_FALSE(LoadSkinPicture(folder + "a.JPG"));  // decoded as a bitmap, which it is not
    EXPECT_EQ(LoadSkinPicture(folder + "a.bmp"), picture);
    EXPECT_FALSE(LoadSkinPicture(folder + "bmp.jpg"));
    EXPECT_EQ(LoadSkinPicture(folder + "a.png"), picture);
    EXPECT_FALSE(LoadSkinPicture(folder + "bmp.png"));
    EXPECT_EQ(LoadSkinPicture(folder + "a.PNG"), picture);  // any other extension: a bitmap
    EXPECT_FALSE(LoadSkinPicture(folder + "missing.bmp"));
    // A folder path and an empty path both give no picture.
    EXPECT_FALSE(LoadSkinPicture(folder));
    EXPECT_FALSE(LoadSkinPicture(""));
}

}  // namespace
}  // namespace korvane
