/*
 * Shrinks the font one size at a time until the measured text fits the box or the smallest size is
 * reached. The text is measured at least once, even when the size starts at or below the smallest.
 */
#include "skin/text_fit.h"

namespace korvane {

FittedFont ShrinkToFit(TextRenderer& renderer, std::u16string_view text, const TRect& box,
                       std::string_view fontName, TSkinFont font, unsigned flags,
                       std::int32_t smallest) {
    const bool oneLine = (flags & text_flags::SingleLine) != 0;
    for (;; --font.Size) {
        const TextSize size = renderer.Measure(text, box, fontName, font, flags);
        const bool fits = size.Width <= box.Width() && (oneLine || size.Height <= box.Height());
        if (fits || font.Size <= smallest) return {font, size, fits};
    }
}

}  // namespace korvane
