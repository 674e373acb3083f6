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

// Two states alike in one piece store it once; painting one of them afterwards leaves the
// other as it was.
TEST(StatePicture, SharesPiecesThatAreAlikeUntilOneIsPainted) {
    const Raster normal = Gradient(40, 30);
    Raster over = normal;
    over.SetPixel(25, 20, 0xABCDEF);
    const std::array<TRect, 2> rects = {TRect{2, 2, 10, 10}, TRect{20, 5, 30, 25}};
    StatePicture a(normal, rects);
    StatePicture b(over, rects);
    b.ShareSamePieces(a);
    ASSERT_EQ(a.Pieces().size(), 2u);
    ASSERT_EQ(b.Pieces().size(), 2u);
    const auto shared = [&](std::size_t i) { return a.Pieces()[i].pixels == b.Pieces()[i].pixels; };
    EXPECT_TRUE(shared(0));
    EXPECT_FALSE(shared(1));
    EXPECT_EQ(b.Pixel(25, 20), 0xABCDEF);

    // Cut with the first as an example: the same sharing, without copying first.
    const StatePicture c(over, rects, std::array<const StatePicture*, 1>{&a});
    EXPECT_EQ(c.Pieces()[0].pixels, a.Pieces()[0].pixels);
    EXPECT_NE(c.Pieces()[1].pixels, a.Pieces()[1].pixels);
    // A narrower picture, alike where it reaches, has a narrower piece, never shared with a
    // wider one.
    Raster narrow(26, 30);
    CopyBlock(normal, {}, narrow, {}, {26, 30});
    const StatePicture n(narrow, rects);
    const StatePicture wide(normal, rects, std::array<const StatePicture*, 1>{&n});
    EXPECT_EQ(wide.Pieces()[0].pixels, n.Pieces()[0].pixels);
    EXPECT_EQ(wide.Pieces()[1].pixels->Width(), 10);
    EXPECT_EQ(wide.Pixel(29, 10), normal.Pixel(29, 10));

    const Raster patch = MakeRaster(4, 4, [](std::int32_t, std::int32_t) { return 0x123456; });
    b.Paint(patch, {0, 0}, {3, 3}, {4, 4});
    EXPECT_FALSE(shared(0));
    EXPECT_EQ(b.Pixel(3, 3), 0x123456);
    EXPECT_EQ(a.Pixel(3, 3), normal.Pixel(3, 3));
}

// A skin keeps a piece once for the states in which it looks the same: read so from the files,
// or made so by a picture painted alike into every state.
TEST(SkinPieces, StatesAlikeInAPieceKeepItOnce) {
    TempDir dir;
    FakeOwner owner;
    WriteSyntheticSkin(dir, {"A,10,10,40,20", "B,100,50,30,30"});
    WriteBytes(dir.path() / "over.bmp", EncodeBmp(LayerPicture(Normal), 24));
    TSkin* skin = CreateSkin(dir.folder(), "skin.ini", owner, nullptr, 0, 0);
    ASSERT_TRUE(skin);
    const auto sharing = [&](const StatePicture* state) {
        std::vector<bool> alike;
        const auto& mine = state->Pieces();
        const auto& normal = skin->NormalPicture()->Pieces();
        for (std::size_t i = 0; i < mine.size(); ++i)
            alike.push_back(mine[i].pixels == normal[i].pixels);
        return alike;
    };
    EXPECT_EQ(sharing(skin->OverPicture()), std::vector<bool>({true, true}));
    EXPECT_EQ(sharing(skin->DownPicture()), std::vector<bool>({false, false}));

    const Raster patch = MakeRaster(40, 20, [](std::int32_t, std::int32_t) { return 0x123456; });
    WriteBytes(dir.path() / "patch.bmp", EncodeBmp(patch, 24));
    skin->PaintPictures("A", dir.folder(), "patch.bmp", "patch.bmp", "patch.bmp", "patch.bmp",
                        false);
    EXPECT_EQ(sharing(skin->DownPicture()), std::vector<bool>({true, false}));
    EXPECT_EQ(skin->DownPicture()->Pixel(12, 12), 0x123456);
    EXPECT_EQ(skin->DownPicture()->Pixel(102, 52), LayerPixel(102, 52, Down));
}

// An element covered for good lets go of its pixels in every state, but not of those another
// element draws from.
TEST(SkinPieces, ACoveredElementLetsGoOfThePixelsOnlyItDrawsFrom) {
    TempDir dir;
    FakeOwner owner;
    // Place stands alone; Shared overlaps Other, so they are kept as one piece.
    TSkin* skin = MakeSyntheticSkin(
        dir, owner, {"Place,100,50,60,40", "Shared,10,10,40,20", "Other,30,20,40,20"});
    ASSERT_TRUE(skin);
    skin->CoverButton("Place");
    skin->CoverButton("Shared");
    const StatePicture* states[] = {skin->NormalPicture(), skin->OverPicture(), skin->DownPicture(),
                                    skin->DisablePicture()};
    for (const StatePicture* state : states) {
        EXPECT_EQ(state->Pixel(120, 60), std::nullopt);
        EXPECT_TRUE(state->Pixel(15, 15).has_value());
        EXPECT_EQ(state->ByteSize(), RasterBytes(60, 30));
    }
    EXPECT_FALSE(skin->FindButton("Place")->Visible);
    EXPECT_FALSE(skin->FindButton("Shared")->Visible);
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
                kept.push_back({piece.at.X, piece.at.Y, piece.at.X + piece.pixels->Width(),
                                piece.at.Y + piece.pixels->Height()});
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
