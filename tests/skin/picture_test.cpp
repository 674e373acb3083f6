#include <gtest/gtest.h>

#include "skin/bmp_reader.h"
#include "skin/jpeg_reader.h"
#include "skin/skin_picture.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using test::EncodeBmp;
using test::EncodeIndexedBmp;
using test::MakeRaster;

Raster Gradient(std::int32_t w, std::int32_t h) {
    return MakeRaster(w, h, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x * 40), std::uint8_t(y * 50), std::uint8_t(x * 8 + y * 16));
    });
}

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

INSTANTIATE_TEST_SUITE_P(Depths, DirectBmpTest,
                         testing::Values(DirectCase{16, false}, DirectCase{24, false},
                                         DirectCase{24, true}, DirectCase{32, false},
                                         DirectCase{32, true}));

class IndexedBmpTest : public testing::TestWithParam<int> {};

TEST_P(IndexedBmpTest, LooksPixelsUpInTheColourTable) {
    const int bits = GetParam();
    const std::vector<std::uint32_t> palette{0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::int32_t w = 11;
    const std::int32_t h = 2;
    std::vector<std::uint8_t> indices;
    for (std::int32_t i = 0; i < w * h; ++i)
        indices.push_back(std::uint8_t(i % (bits == 1 ? 2 : 4)));
    const auto decoded = DecodeBmp(EncodeIndexedBmp(w, h, bits, indices, palette));
    ASSERT_TRUE(decoded);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t rgb = palette[indices[std::size_t(y * w + x)]];
            EXPECT_EQ(decoded->Pixel(x, y), RgbColour(std::uint8_t(rgb >> 16),
                                                      std::uint8_t(rgb >> 8), std::uint8_t(rgb)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, IndexedBmpTest, testing::Values(1, 4, 8));

TEST(BmpReader, IndexBeyondTheColourTableIsBlack) {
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
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(DecodeBmp(bad[i])) << i;
}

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
    for (std::size_t i = damaged.size() / 2; i < damaged.size() - 2; i += 7) damaged[i] ^= 0xFF;
    const auto result = DecodeJpeg(damaged);
    if (result) {
        EXPECT_EQ(result->Width(), 16);
    }
}

TEST(LoadSkinPicture, ChoosesTheDecoderByTheLowerCaseExtension) {
    const test::TempDir dir;
    const Raster picture = Gradient(4, 4);
    const auto jpeg = test::EncodeJpeg(picture);
    const auto bmp = EncodeBmp(picture, 24);
    test::WriteBytes(dir.path() / "a.jpg", jpeg);
    test::WriteBytes(dir.path() / "a.jpeg", jpeg);
    test::WriteBytes(dir.path() / "a.JPG", jpeg);
    test::WriteBytes(dir.path() / "a.bmp", bmp);
    test::WriteBytes(dir.path() / "bmp.jpg", bmp);
    test::WriteBytes(dir.path() / "a.png", bmp);
    const std::string folder = dir.folder();
    EXPECT_TRUE(LoadSkinPicture(folder + "a.jpg"));
    EXPECT_TRUE(LoadSkinPicture(folder + "a.jpeg"));
    EXPECT_FALSE(LoadSkinPicture(folder + "a.JPG"));  // decoded as a bitmap, which it is not
    EXPECT_EQ(LoadSkinPicture(folder + "a.bmp"), picture);
    EXPECT_FALSE(LoadSkinPicture(folder + "bmp.jpg"));
    EXPECT_TRUE(LoadSkinPicture(folder + "a.png"));  // any other extension reads as a bitmap
    EXPECT_FALSE(LoadSkinPicture(folder + "missing.bmp"));
    EXPECT_FALSE(LoadSkinPicture(folder));
    EXPECT_FALSE(LoadSkinPicture(""));
}

}  // namespace
}  // namespace korvane
