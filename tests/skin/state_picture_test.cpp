#include "skin/state_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

std::vector<TRect> Sorted(std::vector<TRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const TRect& a, const TRect& b) {
        return std::tie(a.Left, a.Top, a.Right, a.Bottom) <
               std::tie(b.Left, b.Top, b.Right, b.Bottom);
    });
    return rects;
}

TEST(MergedRects, OverlappingRectanglesBecomeOneBoxAndTheRestStayApart) {
    const TRect bounds{0, 0, 100, 100};
    struct Case {
        const char* what;
        std::vector<TRect> rects;
        std::vector<TRect> merged;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"touching edges only",
         {{0, 0, 10, 10}, {10, 0, 20, 10}},
         {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        {"inside another", {{0, 0, 20, 20}, {5, 5, 10, 10}}, {{0, 0, 20, 20}}},
        {"the same twice", {{3, 3, 9, 9}, {3, 3, 9, 9}}, {{3, 3, 9, 9}}},
        {"joined by a later one",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {8, 0, 22, 5}},
         {{0, 0, 30, 10}}},
        // The third joins the second, and their box reaches the first, which neither reached.
        {"a grown box reaches another",
         {{30, 0, 40, 10}, {0, 0, 10, 30}, {5, 20, 35, 25}},
         {{0, 0, 40, 30}}},
        {"clipped, empty ones dropped",
         {{-5, -5, 5, 5}, {95, 95, 120, 120}, {3, 3, 3, 9}, {200, 0, 210, 10}},
         {{0, 0, 5, 5}, {95, 95, 100, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Sorted(MergedRects(c.rects, bounds)), Sorted(c.merged));
    }
}

Raster Gradient(std::int32_t width, std::int32_t height) {
    return MakeRaster(width, height, [](std::int32_t x, std::int32_t y) {
        return RgbColour(std::uint8_t(x), std::uint8_t(y), 7);
    });
}

TEST(StatePicture, KeepsCopiesAndPaintsOnlyThePixelsOfItsPieces) {
    const Raster whole = Gradient(40, 30);
    const std::array<TRect, 3> rects = {TRect{2, 2, 10, 10}, TRect{20, 5, 30, 25},
                                        TRect{25, 20, 35, 28}};
    StatePicture picture(whole, rects);
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 30);
    // The last two overlap: stored once, as their bounding box.
    EXPECT_EQ(picture.Pieces().size(), 2u);
    EXPECT_EQ(picture.ByteSize(), RasterBytes(8, 8) + RasterBytes(15, 23));

    EXPECT_EQ(picture.Pixel(2, 2), whole.Pixel(2, 2));
    EXPECT_EQ(picture.Pixel(34, 27), whole.Pixel(34, 27));
    EXPECT_EQ(picture.Pixel(10, 10), std::nullopt);
    EXPECT_EQ(picture.Pixel(-1, 5), std::nullopt);

    // A copy of everything brings the pieces' pixels and leaves the rest of the target alone.
    Raster target(40, 30);
    picture.CopyRect(target, whole.Bounds());
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            const bool kept = picture.Pixel(x, y).has_value();
            ASSERT_EQ(target.Pixel(x, y), kept ? whole.Pixel(x, y) : 0) << x << "," << y;
        }
    }
    // A block copied elsewhere, reaching past a piece.
    Raster moved(6, 6);
    picture.CopyBlock({6, 6}, moved, {0, 0}, {6, 6});
    EXPECT_EQ(moved.Pixel(0, 0), whole.Pixel(6, 6));
    EXPECT_EQ(moved.Pixel(3, 3), whole.Pixel(9, 9));
    EXPECT_EQ(moved.Pixel(4, 4), 0);

    // Painting reaches the pieces only.
    const Raster patch = MakeRaster(40, 30, [](std::int32_t, std::int32_t) { return 0x123456; });
    picture.Paint(patch, {0, 0}, {5, 5}, {40, 30});
    EXPECT_EQ(picture.Pixel(4, 4), whole.Pixel(4, 4));
    EXPECT_EQ(picture.Pixel(5, 5), 0x123456);
    EXPECT_EQ(picture.Pixel(34, 27), 0x123456);
    EXPECT_EQ(picture.Pixel(10, 10), std::nullopt);
    EXPECT_EQ(picture.ByteSize(), RasterBytes(8, 8) + RasterBytes(15, 23));
}

// What a skin keeps of its state pictures: the pixels of its element rectangles, each
// overlap once, at scale 1 and 2.
TEST(SkinPieces, StatePicturesKeepTheElementRectanglesOnly) {
    for (const std::int32_t scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TempDir dir;
        FakeOwner owner;
        owner.scale = scale;
        SkinFiles files;
        files.doubled = true;
        // A and C overlap; B stands apart; Edge reaches past the picture.
        const TSkin* skin = MakeSyntheticSkin(
            dir, owner, {"A,10,10,40,20", "B,100,50,30,30", "C,30,20,40,20", "Edge,180,100,40,40"},
            nullptr, files);
        ASSERT_TRUE(skin);
        ASSERT_EQ(skin->Scale(), scale);
        const std::vector<TRect> expected = {ScaleRect({10, 10, 70, 40}, scale),
                                             ScaleRect({100, 50, 130, 80}, scale),
                                             ScaleRect({180, 100, 200, 120}, scale)};
        std::uint64_t bytes = 0;
        for (const TRect& r : expected) bytes += RasterBytes(r.Width(), r.Height());
        const StatePicture* pictures[] = {skin->NormalPicture(), skin->OverPicture(),
                                          skin->DownPicture(), skin->DisablePicture()};
        for (const StatePicture* picture : pictures) {
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->Width(), SkinWidth * scale);
            EXPECT_EQ(picture->Height(), SkinHeight * scale);
            EXPECT_EQ(picture->ByteSize(), bytes);
            std::vector<TRect> kept;
            for (const auto& piece : picture->Pieces()) {
                kept.push_back({piece.at.X, piece.at.Y, piece.at.X + piece.pixels.Width(),
                                piece.at.Y + piece.pixels.Height()});
            }
            EXPECT_EQ(Sorted(kept), Sorted(expected));
        }
        EXPECT_LT(bytes * 4, RasterBytes(SkinWidth * scale, SkinHeight * scale));
    }
}

// Every element state drawn from the kept pieces gives the BackBuffer that drawing from the
// whole pictures gives: the same skin with a hidden element over the whole picture keeps
// everything. The slant reaches right of its element and down, and a narrow spin box's arrows
// left of it.
TEST(SkinPieces, DrawingFromThePiecesMatchesDrawingFromTheWholePictures) {
    const std::vector<std::string> elements = {"Plain,10,10,40,20", "Tilted,60,10,40,30,12,3",
                                               "Spin,110,50,12,20", "Slide,10,60,80,10"};
    struct State {
        const char* what;
        std::function<void(TSkin&, const TSkinButton&)> set;
    };
    const auto pointer = [](bool down) {
        return [down](TSkin& skin, const TSkinButton& e) {
            const TRect& r = e.Kind == TSkinButtonKind::sbkSpin ? e.IncArea.Rect : e.Area.Rect;
            skin.MouseState((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, down, true);
        };
    };
    const State states[] = {
        {"at rest", [](TSkin&, const TSkinButton&) {}},
        {"hovered", pointer(false)},
        {"pressed", pointer(true)},
        {"disabled", [](TSkin& skin, const TSkinButton& e) { skin.SetEnabled(e.Name, false); }},
        {"checked",
         [](TSkin& skin, const TSkinButton& e) {
             if (e.Kind != TSkinButtonKind::sbkPlain) return;
             skin.MakeCheck(e.Name, -1);
             skin.SetChecked(e.Name, true);
         }},
    };
    const auto make = [&](const TempDir& dir, FakeOwner& owner, bool whole) {
        std::vector<std::string> lines = elements;
        if (whole) lines.insert(lines.begin(), "Whole,0,0,200,120");
        SkinFiles files;
        files.doubled = true;
        TSkin* skin = MakeSyntheticSkin(dir, owner, lines, nullptr, files);
        if (!skin) return skin;
        skin->HideButton("Whole");
        skin->MakeSpin("Spin", 0, 9, 4, true, u"");
        skin->MakeSlider("Slide", 0, 100, 40, false, false, false);
        return skin;
    };
    for (const std::int32_t scale : {1, 2}) {
        for (const State& state : states) {
            for (const std::string& line : elements) {
                const std::string name = line.substr(0, line.find(','));
                SCOPED_TRACE(std::to_string(scale) + " " + state.what + " " + name);
                TempDir cutDir;
                TempDir wholeDir;
                FakeOwner owner;
                owner.scale = scale;
                TSkin* cut = make(cutDir, owner, false);
                TSkin* reference = make(wholeDir, owner, true);
                ASSERT_TRUE(cut && reference);
                ASSERT_EQ(cut->Scale(), scale);
                ASSERT_LT(cut->OverPicture()->ByteSize(), reference->OverPicture()->ByteSize());
                for (TSkin* skin : {cut, reference}) {
                    const TSkinButton& e = *skin->FindButton(name);
                    state.set(*skin, e);
                    skin->DrawButton(e);
                }
                EXPECT_TRUE(cut->BackBuffer() == reference->BackBuffer());
            }
        }
    }
}

}  // namespace
}  // namespace korvane
