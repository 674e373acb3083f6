// Redrawing one element against a plain copy of its pixels, one mouse step on a skin of 60
// elements, reading description files of growing size, and decoding one full-window state
// picture of the generated skins as PNG (as shipped) against the same picture as a 24-bit
// bitmap.

#include <benchmark/benchmark.h>

#include "skin/bmp_reader.h"
#include "skin/file_bytes.h"
#include "skin/png_reader.h"
#include "skin/raster.h"
#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

constexpr TRect Element{20, 20, 120, 60};

// Elements of 18 x 18 pixels in rows of ten.
std::vector<std::string> GridElements(std::int64_t count) {
    std::vector<std::string> lines;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t x = (i % 10) * 20;
        const std::int64_t y = (i / 10) * 20;
        lines.push_back("E" + std::to_string(i) + "," + std::to_string(x) + "," +
                        std::to_string(y) + ",18,18");
    }
    return lines;
}

// The argument is the device scale: at 2 the pictures and the BackBuffer have four times the
// pixels, and the element's logical rectangle covers twice its width and height.
void BM_PlainCopy(benchmark::State& state) {
    const auto scale = static_cast<std::int32_t>(state.range(0));
    const Raster src = scale == 2 ? LayerPicture2x(Over) : LayerPicture(Over);
    Raster dst = scale == 2 ? LayerPicture2x(Normal) : LayerPicture(Normal);
    const TRect device = ScaleRect(Element, scale);
    for (auto _ : state) {
        CopyRect(src, dst, device);
        benchmark::DoNotOptimize(dst.Data());
    }
}
BENCHMARK(BM_PlainCopy)->ArgName("scale")->Arg(1)->Arg(2);

void BM_DrawButton(benchmark::State& state) {
    const TempDir dir;
    FakeOwner owner;
    owner.scale = static_cast<std::int32_t>(state.range(0));
    SkinFiles files;
    files.doubled = true;
    TSkin* skin = MakeSyntheticSkin(dir, owner, {"E,20,20,100,40"}, nullptr, files);
    if (skin->Scale() != owner.scale) state.SkipWithError("the skin did not take the scale");
    skin->MouseState(50, 40, false, true);  // hovered: drawn from the over picture
    const TSkinButton& e = skin->Buttons()[0];
    for (auto _ : state) {
        skin->DrawButton(e);
        benchmark::DoNotOptimize(skin->BackBuffer().Data());
    }
}
BENCHMARK(BM_DrawButton)->ArgName("scale")->Arg(1)->Arg(2);

// The pointer alternates between x = 5 and the argument: 6 stays inside one element (no element
// changes, as in most steps); 25 leaves one element and enters another (two redraws and a
// present).
void BM_MouseStep60(benchmark::State& state) {
    const TempDir dir;
    FakeOwner owner;
    TSkin* skin = MakeSyntheticSkin(dir, owner, GridElements(60));
    const auto other = static_cast<std::int32_t>(state.range(0));
    std::int32_t x = 5;
    for (auto _ : state) {
        skin->MouseState(x, 5, false, true);
        x = x == 5 ? other : 5;
    }
}
BENCHMARK(BM_MouseStep60)->ArgName("otherX")->Arg(6)->Arg(25);

// Reading grows linearly with the number of elements.
void BM_ReadElements(benchmark::State& state) {
    const TempDir dir;
    WriteSyntheticSkin(dir, GridElements(state.range(0)));
    for (auto _ : state) {
        const auto skin = ReadSkin(dir.folder(), "skin.ini");
        benchmark::DoNotOptimize(skin.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadElements)
    ->ArgName("elements")
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity(benchmark::oN);

// The main window's resting picture as the build generated it, 900 x 600.
std::vector<std::uint8_t> StatePicturePng() {
    const auto bytes = ReadPictureFile(KORVANE_SKIN_FOLDER "/config_normal.png");
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

void BM_DecodeStatePicture(benchmark::State& state, bool png) {
    const std::vector<std::uint8_t> pngFile = StatePicturePng();
    const auto picture = DecodePng(pngFile);
    if (!picture) {
        state.SkipWithError("no generated state picture");
        return;
    }
    const std::vector<std::uint8_t> file = png ? pngFile : EncodeBmp(*picture, 24);
    for (auto _ : state) {
        auto decoded = png ? DecodePng(file) : DecodeBmp(file);
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK_CAPTURE(BM_DecodeStatePicture, bmp24, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeStatePicture, png, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
