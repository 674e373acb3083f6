// The painted texts: the text file beside a description file, fitting a text to its box, and
// drawing each text into the state pictures it belongs to.

#include "skin/painted_texts.h"

#include <gtest/gtest.h>

#include <map>

#include "skin_fixtures.h"
#include "support/temp_dir.h"

namespace korvane::test {
namespace {

namespace states = painted_states;

// Only two lines survive. The comment and blank lines are skipped, and every line after the second
// breaks exactly one rule: a bad placement word, zero width, a negative coordinate, a too small
// font, a bad style letter, a short or non-hex colour, a bad state letter, an empty key, a doubled
// blank, a coordinate past the limit, or a key one character longer than MaxPaintedTextKey.
TEST(PaintedTextsTest, ValidLinesAreReadAndBrokenOnesSkipped) {
    // Fields in order: left, top, width, height, placement, font size, style letters, colour as
    // six hex digits, state letters and the key, which may contain blanks.
    const std::string good = "10 20 100 16 centre 13 bu 1CA8CC nd Apply now";
    const std::vector<PaintedText> texts = ParsePaintedTexts(
        "# comment\r\n\n" + good + "\r\n" +
        "0 0 5 5 paragraph 12 - FFFFFF nodx Wrapped text\n"
        // Each of these breaks one rule.
        "10 20 100 16 middle 13 - FFFFFF n Placement\n"
        "10 20 0 16 left 13 - FFFFFF n No width\n"
        "-1 20 10 16 left 13 - FFFFFF n Negative\n"
        "10 20 10 16 left 3 - FFFFFF n Too small a font\n"
        "10 20 10 16 left 13 k FFFFFF n Style\n"
        "10 20 10 16 left 13 - FFFFF n Short colour\n"
        "10 20 10 16 left 13 - GGGGGG n Colour\n"
        "10 20 10 16 left 13 - FFFFFF q States\n"
        "10 20 10 16 left 13 - FFFFFF n\n"
        "10 20 10 16 left 13 - FFFFFF n \n"
        "10  20 10 16 left 13 - FFFFFF n Two spaces\n"
        "99999 20 10 16 left 13 - FFFFFF n Far away\n" +
        "10 20 10 16 left 13 - FFFFFF n " + std::string(MaxPaintedTextKey + 1, 'k'));
    ASSERT_EQ(texts.size(), 2u);
    // Width and height become the right and bottom edges, so 10 + 100 gives 110 and 20 + 16 gives
    // 36. The letters "bu" set bold and underline, and "nd" selects the Normal and Down states.
    const PaintedText expected{{10, 20, 110, 36},
                               TextPlacement::Centre,
                               13,
                               std::uint8_t(FontBold | FontUnderline),
                               false,
                               RgbColour(0x1C, 0xA8, 0xCC),
                               states::Normal | states::Down,
                               "Apply now"};
    EXPECT_EQ(texts[0], expected);
    EXPECT_EQ(texts[1].placement, TextPlacement::Paragraph);
    // The state letters n, o, d and x stand for the Normal, Over, Down and Disable pictures, so
    // "nodx" puts a text into all four.
    EXPECT_EQ(texts[1].states, states::Normal | states::Over | states::Down | states::Disable);
    EXPECT_EQ(texts[1].key, "Wrapped text");
}

// Lines past MaxPaintedTexts are dropped instead of failing the whole file, and a missing file
// gives an empty list.
TEST(PaintedTextsTest, AFileOfManyLinesGivesAtMostTheLimit) {
    std::string content;
    for (std::size_t i = 0; i < MaxPaintedTexts + 5; ++i)
        content += "1 1 9 9 left 9 c 000000 n k\n";
    EXPECT_EQ(ParsePaintedTexts(content).size(), MaxPaintedTexts);
    EXPECT_TRUE(ReadPaintedTexts("/nonexistent/skin.texts").empty());
    // The text file's name replaces the last extension with ".texts", or appends it when there is
    // none. In "pictures.d/hint" the only dot lies in a folder name, so the suffix is appended.
    EXPECT_EQ(PaintedTextsFile("skin_config.ini"), "skin_config.texts");
    EXPECT_EQ(PaintedTextsFile("VX14_Hint.jpg"), "VX14_Hint.texts");
    EXPECT_EQ(PaintedTextsFile("pictures.d/hint"), "pictures.d/hint.texts");
}

// Measures half the font's pixel size per character, so that a smaller font fits more.
class ScalingRenderer : public FakeTextRenderer {
public:
    TextSize Measure(std::u16string_view text, const TRect&, std::string_view,
                     const TSkinFont& font, unsigned) override {
        // Ten characters at 20 pixels measure 10 × 20 / 2 = 100, exactly the width of the box in
        // the fitting test.
        return {std::int32_t(text.size()) * font.Size / 2, font.Size};
    }
    // Fills the box with the text's colour.
    void Draw(Raster& target, std::int32_t scale, std::u16string_view text, const TRect& box,
              std::string_view name, const TSkinFont& font, unsigned flags) override {
        FakeTextRenderer::Draw(target, scale, text, box, name, font, flags);
        // Filling the whole box with the font colour lets a test find a text by sampling any
        // single pixel inside its box.
        for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
            for (std::int32_t x = box.Left; x < box.Right; ++x) target.SetPixel(x, y, font.Color);
        }
    }
};

// With 11 characters, 19 pixels gives 11 × 19 / 2 = 104, which is too wide, and 18 gives 99, which
// fits. Fifteen is the smallest size reached here: 14 characters measure 14 × 15 / 2 = 105 at that
// size, so the size stays at 15 and fits is false.
TEST(PaintedTextsTest, ATextTooLongGetsASmallerFontAndOnlyThenAnEllipsis) {
    struct Case {
        std::u16string text;
        std::int32_t size;
        bool fits;
    };
    // A box 100 pixels wide and a 20-pixel font: 10 characters fit, 13 at 15 pixels.
    const Case cases[] = {{u"abcdefghij", 20, true},
                          {u"abcdefghijk", 18, true},
                          {u"abcdefghijklm", 15, true},
                          {u"abcdefghijklmn", 15, false}};
    ScalingRenderer renderer;
    PaintedText painted{{0, 0, 100, 30}, TextPlacement::Left, 20, 0, false, 0, states::Normal, "k"};
    for (const Case& c : cases) {
        const FittedText fitted = FitPaintedText(renderer, c.text, painted, "Font");
        EXPECT_EQ(fitted.font.Size, c.size) << c.text.size();
        EXPECT_EQ(fitted.fits, c.fits) << c.text.size();
        // The end-ellipsis and pixel-size flags are set whether or not the text fits.
        EXPECT_NE(fitted.flags & text_flags::EndEllipsis, 0u);
        EXPECT_NE(fitted.flags & text_flags::PixelSize, 0u);
    }
}

// Window texts looked up by key. A key missing from the map yields an empty string, which is how
// "Unknown key" below ends up with no text.
class Texts : public SkinTexts {
public:
    std::u16string Text(std::string_view key) const override {
        const auto it = texts.find(std::string(key));
        return it == texts.end() ? std::u16string() : it->second;
    }
    std::map<std::string, std::u16string> texts;
};

class PaintedSkinTest : public ::testing::Test {
protected:
    // The renderer goes into the owner before any skin is made, because the texts are drawn while
    // MakeSyntheticSkin builds the pictures.
    void SetUp() override {
        texts.texts = {{"Hover", u"Schweben"}, {"Rest", u"Ruhe"}};
        owner.renderer = &renderer;
    }
    // Hover appears only in the Over picture ("o"), and Rest in Normal and Disable ("nx").
    // "Unknown key" asks for all four pictures but has no entry in texts.
    void WriteTextFile() {
        WriteText(dir.path() / "skin.texts",
                  "10 10 20 10 left 13 - 0000FF o Hover\n"
                  "40 10 20 10 centre 13 - 00FF00 nx Rest\n"
                  "70 10 20 10 left 13 - FF0000 nodx Unknown key\n");
    }
    // Which of the skin's pictures show the colour at the point.
    static std::string PicturesWith(const TSkin& skin, TPoint at, TColor colour) {
        std::string shown;
        const StatePicture* pictures[] = {skin.NormalPicture(), skin.OverPicture(),
                                          skin.DownPicture(), skin.DisablePicture()};
        for (std::size_t i = 0; i < 4; ++i) {
            // Each picture showing the colour adds its state letter, in the same n, o, d, x order
            // the text file's state field uses.
            if (pictures[i]->Pixel(at.X, at.Y) == colour) shown += "nodx"[i];
        }
        return shown;
    }
    TempDir dir;
    FakeOwner owner;
    Texts texts;
    ScalingRenderer renderer;
};

TEST_F(PaintedSkinTest, EachTextIsDrawnIntoTheStatePicturesItBelongsTo) {
    owner.paintedTexts = &texts;
    WriteTextFile();
    TSkin* skin = MakeSyntheticSkin(dir, owner, {"b,0,0,100,50"});
    ASSERT_TRUE(skin);
    // The point (15, 15) lies inside Hover's box, which runs from 10 to 30 across and 10 to 20
    // down.
    EXPECT_EQ(PicturesWith(*skin, {15, 15}, RgbColour(0, 0, 0xFF)), "o");
    EXPECT_EQ(PicturesWith(*skin, {45, 15}, RgbColour(0, 0xFF, 0)), "nx");
    EXPECT_EQ(PicturesWith(*skin, {75, 15}, RgbColour(0xFF, 0, 0)), "");  // a key without text
    // The window starts from the Normal picture with its texts.
    ASSERT_TRUE(owner.image);
    // The image shown at start already carries Rest's green. At (15, 15) it keeps the plain Normal
    // layer, because Hover does not belong to Normal.
    EXPECT_EQ(owner.image->shown.Pixel(45, 15), RgbColour(0, 0xFF, 0));
    EXPECT_EQ(owner.image->shown.Pixel(15, 15), LayerPixel(15, 15, Normal));
    // One draw per text per picture: Hover once, Rest twice, and nothing for the key without text,
    // three in all.
    ASSERT_EQ(renderer.Drawn.size(), 3u);
    for (const auto& drawn : renderer.Drawn) {
        // Only Rest's line asks for centre placement, so only its draws carry the Center flag.
        EXPECT_EQ(drawn.Text == u"Ruhe", (drawn.Flags & text_flags::Center) != 0);
    }
}

// Drawing needs both the text file and the window's texts. The loop tries each one missing in
// turn: texts without a file, then a file without texts.
TEST_F(PaintedSkinTest, NoTextsAreDrawnWithoutTheFileOrWithoutTheWindowsTexts) {
    for (const bool file : {false, true}) {
        TempDir folder;
        if (file) {
            WriteText(folder.path() / "skin.texts", "10 10 20 10 left 13 - 0000FF nodx Hover\n");
        }
        // Only the run without a file gets the texts, so neither run has both.
        owner.paintedTexts = file ? nullptr : &texts;
        TSkin* skin = MakeSyntheticSkin(folder, owner, {"b,0,0,100,50"});
        ASSERT_TRUE(skin);
        EXPECT_EQ(skin->NormalPicture()->Pixel(15, 15), LayerPixel(15, 15, Normal));
        EXPECT_EQ(skin->OverPicture()->Pixel(15, 15), LayerPixel(15, 15, Over));
        EXPECT_TRUE(renderer.Drawn.empty());
    }
}

// Element b spans 50 to 80 across and 20 to 40 down. Painting hint.bmp into it also draws
// hint.texts, shifted by the element's corner.
TEST_F(PaintedSkinTest, APicturePaintedIntoAnElementBringsItsTextsAlong) {
    owner.paintedTexts = &texts;
    TSkin* skin = MakeSyntheticSkin(dir, owner, {"b,50,20,30,20"});
    ASSERT_TRUE(skin);
    WriteBytes(
        dir.path() / "hint.bmp",
        EncodeBmp(MakeRaster(30, 20, [](std::int32_t, std::int32_t) { return 0x808080; }), 24));
    // The second text reaches past the picture's right edge, so past the element's.
    WriteText(dir.path() / "hint.texts",
              "2 2 6 4 left 13 - 00FF00 nodx Rest\n"
              "20 10 40 4 left 13 - 0000FF nodx Hover\n");
    // The same picture is named for all four states, so the texts are expected in every state
    // picture.
    skin->PaintPictures("b", dir.folder(), "hint.bmp", "hint.bmp", "hint.bmp", "hint.bmp", false);
    // Rest starts at (2, 2) in the picture, which is (52, 22) in the window, so (53, 23) lies
    // inside it.
    EXPECT_EQ(PicturesWith(*skin, {53, 23}, RgbColour(0, 0xFF, 0)), "nodx");
    // Hover starts at (20, 10), which is (70, 30) in the window, and is 40 wide. The element ends
    // at 80, so the pixel at 75 is coloured and the pixel at 80 is not.
    EXPECT_EQ(PicturesWith(*skin, {75, 31}, RgbColour(0, 0, 0xFF)), "nodx");
    EXPECT_EQ(PicturesWith(*skin, {80, 31}, RgbColour(0, 0, 0xFF)), "");
}

}  // namespace
}  // namespace korvane::test
