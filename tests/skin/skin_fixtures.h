#pragma once
// Test doubles and a small synthetic skin for the skin engine tests.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "loop/virtual_event_loop.h"
#include "skin/painted_texts.h"
#include "skin/raster.h"
#include "skin/skin.h"
#include "skin/skin_owner.h"
#include "support/temp_dir.h"

namespace korvane::test {

// Bitmap files: 16, 24 or 32 bits from a raster (16 bits as 5-5-5, 32 bits with the given
// fourth byte), or 1, 4 or 8 bits from colour-table indices (one per pixel, top row first)
// and a table of 0x00RRGGBB entries.
std::vector<std::uint8_t> EncodeBmp(const Raster& raster, int bits, bool topDown = false,
                                    std::uint8_t alpha = 0);
// 16 bits as 5-6-5 with bit-field masks, channels cut to their top bits.
std::vector<std::uint8_t> EncodeBmp565(const Raster& raster);
// A black 1-bit picture of any size, cheap to write.
std::vector<std::uint8_t> EncodeBlankBmp(std::int32_t width, std::int32_t height);
std::vector<std::uint8_t> EncodeIndexedBmp(std::int32_t width, std::int32_t height, int bits,
                                           const std::vector<std::uint8_t>& indices,
                                           const std::vector<std::uint32_t>& palette);
std::vector<std::uint8_t> EncodeJpeg(const Raster& raster, bool grayscale = false);
// PNG files through libpng's writer: pixels top row first in the layout of `format` (one of
// libpng's PNG_FORMAT_*; colour-mapped formats take indices and an RGB colour map). Empty when
// libpng refuses.
std::vector<std::uint8_t> EncodePng(std::int32_t width, std::int32_t height, std::uint32_t format,
                                    const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::uint8_t>& colourMap = {});
// An 8-bit colour PNG of the raster.
std::vector<std::uint8_t> EncodePng(const Raster& raster);

// A raster filled by f(x, y) -> colour.
template <typename F>
Raster MakeRaster(std::int32_t width, std::int32_t height, F f) {
    Raster r(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) r.SetPixel(x, y, f(x, y));
    }
    return r;
}

// Records what the engine asks of the text renderer. Measure gives 6 pixels per character
// and 10 pixels per line (wrapped at the box width unless single line); Draw paints nothing.
class FakeTextRenderer : public TextRenderer {
public:
    struct Call {
        std::u16string Text;
        TRect Box;
        TSkinFont Font;
        unsigned Flags = 0;
        std::int32_t Scale = 1;  // of the target, for Draw
    };
    std::vector<Call> Measured;
    std::vector<Call> Drawn;

    TextSize Measure(std::u16string_view text, const TRect& box, std::string_view fontName,
                     const TSkinFont& font, unsigned flags) override;
    void Draw(Raster& target, std::int32_t scale, std::u16string_view text, const TRect& box,
              std::string_view fontName, const TSkinFont& font, unsigned flags) override;
};

class FakeImage : public SkinImage {
public:
    void SetPicture(const Raster& picture, std::int32_t scale) override {
        shown = picture;
        shownScale = scale;
        ++presents;
    }
    void BringToFront() override { ++raised; }
    TPoint Position() const override { return position; }
    bool UnderCursor() const override { return underCursor; }
    Raster shown;
    std::int32_t shownScale = 0;
    int presents = 0;
    int raised = 0;
    TPoint position;
    bool underCursor = true;
};

class FakeOwner : public SkinOwner {
public:
    ~FakeOwner() override { DestroySkins(); }
    std::unique_ptr<Timer> CreateTimer() override;
    TextRenderer& Text() override { return renderer ? *renderer : text; }
    std::string FontName() const override { return "Liberation Sans"; }
    const SkinTexts* PaintedTexts() const override { return paintedTexts; }
    std::int32_t DeviceScale() const override { return scale; }
    bool IsForeground() const override { return foreground; }
    TPoint CursorPos() const override { return cursor; }
    TRect Bounds() const override { return bounds; }
    void SetBounds(const TRect& b) override { bounds = b; }
    bool SetShape(const ShapeRegion* region) override;

    FakeTextRenderer text;
    TextRenderer* renderer = nullptr;  // instead of `text`
    const SkinTexts* paintedTexts = nullptr;
    std::vector<std::unique_ptr<FakeImage>> images;  // the images of the skins shown
    FakeImage* image = nullptr;                      // the last image created, while it lives
    VirtualEventLoop loop;                           // timers run on virtual time
    Timer* timer = nullptr;                          // the last timer created
    bool foreground = true;
    std::int32_t scale = 1;  // the device scale of the skins created
    TPoint cursor;
    TRect bounds{100, 100, 300, 220};
    std::optional<ShapeRegion> shape;
    int shapeCalls = 0;

private:
    SkinImage* CreateImage(TSkin& skin, TPoint position) override;
    void DestroyImage(SkinImage* image) override;
};

// The synthetic skin: 200 x 120 pictures whose pixel at (x, y) is RGB(x, y, layer), with
// layer 10 normal, 20 over, 30 down, 40 disable, so every pixel tells where it came from.
constexpr std::int32_t SkinWidth = 200;
constexpr std::int32_t SkinHeight = 120;
enum Layer : std::uint8_t { Normal = 10, Over = 20, Down = 30, Disable = 40 };
constexpr TColor LayerPixel(std::int32_t x, std::int32_t y, Layer layer) {
    return RgbColour(std::uint8_t(x), std::uint8_t(y), layer);
}
Raster LayerPicture(Layer layer);
// The layer drawn at scale 2: 400 x 240 pixels whose pixel at device (x, y) is
// RGB(x, y, layer + 1), each channel cut to a byte.
Raster LayerPicture2x(Layer layer);

// Writes the pictures (the layers chosen) and arrows of 10 x 10 pixels, and a description
// file "skin.ini" with the given BUTTONPOS values (keys e1, e2, ...).
struct SkinFiles {
    bool over = true;
    bool down = true;
    bool disable = true;
    bool arrows = true;
    // Each state picture also as name@2x.bmp (LayerPicture2x), except the one named here.
    bool doubled = false;
    std::string without2x = {};
};
void WriteSyntheticSkin(const TempDir& dir, const std::vector<std::string>& elements,
                        SkinFiles files = {});

// Writes the synthetic skin and creates it on the owner at (0, 0).
TSkin* MakeSyntheticSkin(const TempDir& dir, FakeOwner& owner,
                         const std::vector<std::string>& elements, TSkinNotify onClick = nullptr,
                         SkinFiles files = {});

// The arrow pictures: a key colour frame of magenta around a solid colour that tells the
// arrow apart (index * 20 in red).
Raster ArrowPicture(std::size_t index);

}  // namespace korvane::test
