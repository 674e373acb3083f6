#pragma once
// TextRenderer with Qt: paints captions into a Raster through a QImage over its memory.

#include "skin/text_renderer.h"

namespace korvane {

class QtTextRenderer : public TextRenderer {
public:
    TextSize Measure(std::u16string_view text, const TRect& box, std::string_view fontName,
                     const TSkinFont& font, unsigned flags) override;
    void Draw(Raster& target, std::int32_t scale, std::u16string_view text, const TRect& box,
              std::string_view fontName, const TSkinFont& font, unsigned flags) override;
};

}  // namespace korvane
