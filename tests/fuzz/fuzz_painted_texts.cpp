// Fuzz target: a skin's text file parsed, and each text fitted and drawn into a small picture
// through a renderer that measures as a font does (wider for a larger size or a longer text).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "skin/painted_texts.h"

namespace {

class MeasuringRenderer : public korvane::TextRenderer {
public:
    korvane::TextSize Measure(std::u16string_view text, const korvane::TRect&, std::string_view,
                              const korvane::TSkinFont& font, unsigned) override {
        return {std::int32_t(text.size()) * font.Size / 2, font.Size};
    }
    // Fills the part of the box inside the picture.
    void Draw(korvane::Raster& target, std::int32_t, std::u16string_view, const korvane::TRect& box,
              std::string_view, const korvane::TSkinFont& font, unsigned) override {
        const korvane::TRect inside =
            korvane::Intersect(box, {0, 0, target.Width(), target.Height()});
        for (std::int32_t y = inside.Top; y < inside.Bottom; ++y) {
            for (std::int32_t x = inside.Left; x < inside.Right; ++x) {
                target.SetPixel(x, y, font.Color);
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    MeasuringRenderer renderer;
    korvane::Raster picture(64, 48);
    for (const korvane::PaintedText& text : korvane::ParsePaintedTexts(content)) {
        const std::u16string shown(text.key.begin(), text.key.end());
        korvane::DrawPaintedText(renderer, picture, 1, shown, text, "Font");
    }
    return 0;
}
