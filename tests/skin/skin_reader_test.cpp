/*
 * Each test writes a skin folder (an ini file plus bitmaps) through the fixtures, builds a TSkin
 * with CreateSkin, and checks its parsed elements, derived colours and text rectangles, loaded
 * pictures and arrows, and what was handed to the FakeOwner. The cases cover malformed element
 * lines, missing sections, very large files, a memory budget for pictures, shared pictures, paths
 * that leave the skin folder, and drawing elements far larger than their pictures.
 */
#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// Each test gets a fresh temporary folder and owner. Create passes position (3, 4), which the
// picture test later finds on the owner's image.
class SkinReaderTest : public testing::Test {
protected:
    TSkin* Create(const std::vector<std::string>& elements, SkinFiles files = {}) {
        WriteSyntheticSkin(dir, elements, files);
        return CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 3, 4);
    }
    TempDir dir;
    FakeOwner owner;
};

// A missing ini yields nullptr, and the owner is never given an image.
TEST_F(SkinReaderTest, MissingFileBuildsNoSkinAndNoImage) {
    EXPECT_EQ(CreateSkin(dir.folder(), "nothing.ini", owner, nullptr, 0, 0), nullptr);
    EXPECT_EQ(owner.image, nullptr);
}

TEST_F(SkinReaderTest, ReadsElementsInFileOrderAndSkipsBadLines) {
    // Trace: the empty name, zero width and three-number lines are dropped. Spaces after commas
    // are accepted, and the trailing space in "OK " is kept, so four elements remain.
    const TSkin* skin = Create({"OK,10,20,30,40", ",10,20,30,40", "Bad,10,20,0,40", "Few,10,20,30",
                                "Spin Pointer Speed, 5, 5, 60, 20", "OK,1,2,3,4", "OK ,1,1,1,1"});
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->Buttons().size(), 4u);
    EXPECT_EQ(skin->Buttons()[0].Name, "OK");
    // Fields are left, top, width, height: right = 10 + 30 = 40, bottom = 20 + 40 = 60.
    EXPECT_EQ(skin->Buttons()[0].DrawRect, (TRect{10, 20, 40, 60}));
    EXPECT_EQ(skin->Buttons()[0].Area.Rect, (TRect{10, 20, 40, 60}));
    EXPECT_EQ(skin->Buttons()[1].Name, "Spin Pointer Speed");
    EXPECT_EQ(skin->Buttons()[3].Name, "OK ");
    // A lookup finds the first of two alike names.
    EXPECT_EQ(skin->FindButton("OK"), &skin->Buttons()[0]);
    // Name lookup is case-sensitive.
    EXPECT_EQ(skin->FindButton("ok"), nullptr);
}

TEST_F(SkinReaderTest, DerivesColoursFromTheCentreOfTheNormalPicture) {
    const TSkin* skin = Create({"A,10,20,31,41", "Outside,500,500,10,10"});
    const TSkinButton& a = skin->Buttons()[0];
    // The centre uses integer halves: 10 + 31 / 2 = 25, 20 + 41 / 2 = 40.
    const TColor centre = LayerPixel(10 + 15, 20 + 20, Normal);
    EXPECT_EQ(a.BackColor, centre);
    // The text colour inverts each channel of the background.
    EXPECT_EQ(a.TextColor, centre ^ 0xFFFFFF);
    for (const TSkinFont* font : {&a.NormalFont, &a.OverFont, &a.DownFont}) {
        EXPECT_EQ(font->Color, a.TextColor);
        EXPECT_EQ(font->Size, 10);
        EXPECT_EQ(font->Style, 0);
    }
    // A centre outside the picture keeps white and its inverse.
    EXPECT_EQ(skin->Buttons()[1].BackColor, 0xFFFFFF);
    EXPECT_EQ(skin->Buttons()[1].TextColor, 0);
}

TEST_F(SkinReaderTest, SkewsMoveTheTextRectangle) {
    const TSkin* skin = Create({"Tilted,100,10,80,30,12,0", "Back,10,10,50,20,-6,3"});
    const TSkinButton& tilted = skin->Buttons()[0];
    EXPECT_EQ(tilted.SkewX, 12);
    // A positive SkewX moves only the left edge: 100 + 12 = 112, while right 180 and bottom 40
    // stay as in the draw rectangle.
    EXPECT_EQ(tilted.TextRect, (TRect{112, 10, 180, 40}));
    const TSkinButton& back = skin->Buttons()[1];
    EXPECT_EQ(back.SkewY, 3);
    // A negative SkewX pulls the right edge in, 60 - 6 = 54. SkewY 3 leaves top and bottom
    // unchanged.
    EXPECT_EQ(back.TextRect, (TRect{10, 10, 54, 30}));
}

TEST_F(SkinReaderTest, WithoutNormalPictureKeepsDefaultsAndIgnoresSkews) {
    // No [SCREEN] section, so there is no normal picture to sample or draw into.
    WriteText(dir.path() / "bare.ini", "[BUTTONPOS]\nk=Tilted,100,10,80,30,12,4\n");
    const TSkin* skin = CreateSkin(dir.folder(), "bare.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    const TSkinButton& e = skin->Buttons()[0];
    EXPECT_EQ(e.BackColor, 0xFFFFFF);
    EXPECT_EQ(e.TextColor, 0);
    EXPECT_EQ(e.SkewX, 0);
    EXPECT_EQ(e.SkewY, 0);
    EXPECT_EQ(e.TextRect, e.DrawRect);
    EXPECT_TRUE(skin->BackBuffer().Empty());
}

TEST_F(SkinReaderTest, SectionsMayBeMissing) {
    WriteText(dir.path() / "screen.ini", "[SCREEN]\nNormal=normal.bmp\n");
    WriteText(dir.path() / "empty.ini", "");
    // Writes the picture files that screen.ini's Normal key names.
    WriteSyntheticSkin(dir, {});
    const TSkin* noElements = CreateSkin(dir.folder(), "screen.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(noElements);
    EXPECT_TRUE(noElements->Buttons().empty());
    EXPECT_EQ(noElements->BackBuffer(), LayerPicture(Normal));
    const TSkin* nothing = CreateSkin(dir.folder(), "empty.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->NormalPicture());
    // Without a Mask key the mask path is just the folder.
    EXPECT_EQ(nothing->MaskPath(), dir.folder());
}

TEST_F(SkinReaderTest, LoadsPicturesMaskPathArrowsAndShowsTheNormalPicture) {
    const TSkin* skin = Create({"A,1,1,5,5"}, {.over = true, .down = false, .disable = true});
    EXPECT_TRUE(skin->OverPicture());
    EXPECT_FALSE(skin->DownPicture());
    EXPECT_EQ(skin->MaskPath(), dir.folder() + "mask.bmp");
    EXPECT_EQ(skin->FontName(), "Liberation Sans");
    // Eight arrows: up, down, left and right, each with a normal and a _dis picture.
    for (std::size_t i = 0; i < 8; ++i) {
        ASSERT_TRUE(skin->Arrow(i));
        EXPECT_EQ(skin->ArrowKey(i), RgbColour(255, 0, 255));
    }
    ASSERT_NE(owner.image, nullptr);
    EXPECT_EQ(owner.image->position, (TPoint{3, 4}));
    EXPECT_EQ(owner.image->shown, LayerPicture(Normal));
    EXPECT_EQ(skin->BackBuffer(), LayerPicture(Normal));
}

TEST_F(SkinReaderTest, ArrowKeyColoursAreSampledOnTheTrailingEdge) {
    // Arrows whose pixels all differ: the key colour tells where it was sampled.
    const char* names[8] = {"scroll_arrow_up.bmp",    "scroll_arrow_up_dis.bmp",
                            "scroll_arrow_down.bmp",  "scroll_arrow_down_dis.bmp",
                            "scroll_arrow_left.bmp",  "scroll_arrow_left_dis.bmp",
                            "scroll_arrow_right.bmp", "scroll_arrow_right_dis.bmp"};
    WriteSyntheticSkin(dir, {}, {.arrows = false});
    // Each pixel encodes its own position, so the key colour read back tells which pixel was
    // sampled.
    const Raster arrow = MakeRaster(7, 5, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x), std::uint8_t(y), 0);
    });
    // Only the even, normal arrows are written. The _dis arrows stay absent, so they are null with
    // key 0.
    for (std::size_t i = 0; i < 8; i += 2) WriteBytes(dir.path() / names[i], EncodeBmp(arrow, 24));
    const TSkin* skin = CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 0, 0);
    // Middle indexes in a 7 x 5 picture are 7 / 2 = 3 and 5 / 2 = 2. Up samples the left edge,
    // down the right edge, left the top and right the bottom.
    const TPoint expected[4] = {{0, 2}, {6, 2}, {3, 0}, {3, 4}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(skin->ArrowKey(2 * i),
                  RgbColour(std::uint8_t(expected[i].X), std::uint8_t(expected[i].Y), 0));
        EXPECT_FALSE(skin->Arrow(2 * i + 1));
        EXPECT_EQ(skin->ArrowKey(2 * i + 1), 0);
    }
}

// Every element of a description file near the size limit is read, in file order. A key
// repeated in any case reads the value of its first line, as the ini reader always has.
TEST_F(SkinReaderTest, ReadsEveryElementOfALargeDescriptionFile) {
    WriteSyntheticSkin(dir, {});
    constexpr int Count = 100000;
    // K and k are one key in different case, so both lines read "First", which gives Count + 2
    // elements.
    std::string ini =
        "[SCREEN]\nNormal=normal.bmp\n[BUTTONPOS]\nK=First,1,1,2,2\nk=Second,1,1,2,2\n";
    for (int i = 0; i < Count; ++i) {
        ini += "e" + std::to_string(i) + "=E" + std::to_string(i) + "," + std::to_string(i % 190) +
               ",1,2,2\n";
    }
    WriteText(dir.path() / "large.ini", ini);
    const TSkin* skin = CreateSkin(dir.folder(), "large.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    ASSERT_EQ(skin->Buttons().size(), std::size_t{Count + 2});
    EXPECT_EQ(skin->Buttons()[0].Name, "First");
    EXPECT_EQ(skin->Buttons()[1].Name, "First");
    EXPECT_EQ(skin->Buttons()[2].Name, "E0");
    EXPECT_EQ(skin->Buttons()[Count + 1].Name, "E" + std::to_string(Count - 1));
    // Left is 99999 % 190 = 59.
    EXPECT_EQ(skin->Buttons()[Count + 1].DrawRect.Left, (Count - 1) % 190);
}

// JPEG bytes whose frame header claims another size; the decoder pads the missing data.
std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height) {
    // The encoded normal layer is rewritten so its header claims another width and height.
    auto bytes = EncodeJpeg(LayerPicture(Normal));
    // Searches for the first FF C0 frame marker. After it come two length bytes and a precision
    // byte, then height and width as big-endian pairs. The bound keeps i + 8 inside the buffer,
    // and if there is no marker the bytes are returned unchanged.
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            // For 5000 = 0x1388 this writes 0x13 then 0x88.
            bytes[i + 5] = std::uint8_t(height >> 8);
            bytes[i + 6] = std::uint8_t(height & 0xFF);
            bytes[i + 7] = std::uint8_t(width >> 8);
            bytes[i + 8] = std::uint8_t(width & 0xFF);
            break;
        }
    }
    return bytes;
}

// One memory budget covers the pictures a skin keeps. A picture beyond what is left of it is
// refused as a missing one, before it is decoded; a file named twice is decoded once.
TEST_F(SkinReaderTest, PicturesBeyondTheMemoryBudgetAreMissing) {
    WriteSyntheticSkin(dir, {});
    WriteBytes(dir.path() / "huge.jpg", JpegClaiming(5000, 5000));    // 75 MB decoded
    WriteBytes(dir.path() / "big1.bmp", EncodeBlankBmp(4000, 3000));  // 36 MB each
    WriteBytes(dir.path() / "big2.bmp", EncodeBlankBmp(4000, 3000));
    // A 5000 x 5000 up arrow, also beyond the budget.
    WriteBytes(dir.path() / "scroll_arrow_up.bmp", EncodeBlankBmp(5000, 5000));
    WriteText(dir.path() / "skin.ini",
              "[SCREEN]\nNormal=huge.jpg\nOver=big1.bmp\nDown=big2.bmp\nDisable=big1.bmp\n");
    const TSkin* skin = CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    // The claimed 5000 x 5000 JPEG is refused on its header size, before decoding.
    EXPECT_FALSE(skin->NormalPicture());
    ASSERT_TRUE(skin->OverPicture());
    EXPECT_FALSE(skin->DownPicture());  // beyond what big1 left
    // Disable names big1 again, so it reuses Over's decoded picture instead of spending budget.
    EXPECT_EQ(skin->DisablePicture(), skin->OverPicture());
    EXPECT_FALSE(skin->Arrow(0));
    // Only the refused up arrow is missing. Its _dis picture from the synthetic skin still loads.
    EXPECT_TRUE(skin->Arrow(1));
}

// Keys naming one file share its one decoded picture; painting into one state picture leaves
// the others that shared it as they were.
TEST_F(SkinReaderTest, KeysNamingOneFileShareItsPicture) {
    WriteSyntheticSkin(dir, {});
    WriteText(dir.path() / "skin.ini",
              "[SCREEN]\nNormal=normal.bmp\nOver=normal.bmp\nDown=./normal.bmp\n"
              "Disable=scroll_arrow_up.bmp\n[BUTTONPOS]\ne=A,0,0,20,20\n");
    TSkin* skin = CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin && skin->NormalPicture());
    EXPECT_EQ(skin->OverPicture(), skin->NormalPicture());
    EXPECT_EQ(skin->DownPicture(), skin->NormalPicture());
    EXPECT_EQ(skin->DisablePicture()->Pixel(5, 5), ArrowPicture(0).Pixel(5, 5));

    const Raster patch = MakeRaster(20, 20, [](std::int32_t, std::int32_t) { return 0x123456; });
    WriteBytes(dir.path() / "patch.bmp", EncodeBmp(patch, 24));
    // Only the normal-picture argument is given, so only that state is painted, at element A's
    // rectangle.
    skin->PaintPictures("A", dir.folder(), "patch.bmp", "", "", "", false);
    EXPECT_EQ(skin->NormalPicture()->Pixel(10, 10), 0x123456);
    // Painting separates Normal from the picture it shared, so Over keeps the original pixels.
    EXPECT_EQ(skin->OverPicture()->Pixel(10, 10), LayerPixel(10, 10, Normal));
    EXPECT_EQ(skin->DownPicture(), skin->OverPicture());
    // The Disable state shared the up arrow's file, yet the arrow picture is unchanged.
    EXPECT_EQ(*skin->Arrow(0), ArrowPicture(0));
}

// Picture keys name files inside the skin folder only: a value that leaves it, by a parent
// step or an absolute path, reads as an empty one.
TEST_F(SkinReaderTest, PictureKeysNameOnlyFilesInsideTheSkinFolder) {
    WriteSyntheticSkin(dir, {});
    const auto folder = dir.path() / "skin";
    std::filesystem::create_directories(folder / "sub");
    // A subfolder picture stays inside the skin folder and is accepted.
    std::filesystem::copy_file(dir.path() / "normal.bmp", folder / "sub" / "normal.bmp");
    // over.bmp, down.bmp, disable.bmp and mask.bmp exist one level up from the fixtures. So each
    // refusal comes from the path rule, not from a missing file.
    WriteText(folder / "skin.ini", "[SCREEN]\nNormal=sub/normal.bmp\nOver=../over.bmp\nDown=" +
                                       (dir.path() / "down.bmp").string() +
                                       "\nDisable=sub/../../disable.bmp\nMask=../mask.bmp\n");
    const TSkin* skin = CreateSkin(folder.string() + "/", "skin.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->NormalPicture());
    EXPECT_FALSE(skin->OverPicture());
    EXPECT_FALSE(skin->DownPicture());
    EXPECT_FALSE(skin->DisablePicture());
    // The refused Mask value falls back to the folder itself, with its trailing slash.
    EXPECT_EQ(skin->MaskPath(), folder.string() + "/");
}

TEST_F(SkinReaderTest, PicturesOfAnotherSizeAndHugeElementsDrawSafely) {
    // Coordinates of ±1048576 and skews of the same size reach far past every raster. Part also
    // carries both skews.
    WriteSyntheticSkin(dir, {"Huge,-1048576,-1048576,1048576,1048576,1048576,-1048576",
                             "Far,1048576,1048576,1048576,1048576", "Part,190,110,40,40,7,9"});
    WriteBytes(
        dir.path() / "over.bmp",
        EncodeBmp(MakeRaster(3, 400, [](std::int32_t, std::int32_t) { return TColor{0x123456}; }),
                  24));
    TSkin* skin = CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 0, 0);
    ASSERT_EQ(skin->Buttons().size(), 3u);
    // Each element drawn hovered, from the over picture that is too small for it.
    for (const TSkinButton& e : skin->Buttons()) {
        skin->MakeSwatch(e.Name);
        const TRect& r = e.DrawRect;
        // Pointing at each centre makes DrawButton choose the over picture.
        skin->MouseState(r.Left + r.Width() / 2, r.Top + r.Height() / 2, false, true);
        skin->DrawButton(e);
    }
    skin->DrawAll();
    for (std::int32_t step = 0; step < 4; ++step)
        skin->MouseState(step * 60, step * 40, step % 2 == 0, true);
    // Part and Far are turned into a slider and a spin so their drawing paths run with the same
    // out-of-range rectangles.
    skin->MakeSlider("Part", 0, 10, 5, false, true, false);
    skin->MakeSpin("Far", 0, 10, 5, true, u"");
    skin->DrawAll();
    // Nothing crashes, and the back buffer keeps the skin's width.
    EXPECT_EQ(skin->BackBuffer().Width(), SkinWidth);
}

}  // namespace
}  // namespace korvane
