/*
 * Pixel work on element rectangles of 3-byte-per-pixel rasters: a row-by-row slanted copy from a
 * state picture, the source rectangle that copy reads, a tint of near-white pixels and a
 * colour-keyed picture copy. Each routine bounds its loops by the rasters before touching pixels.
 */
#include "skin/block_copy.h"

#include <algorithm>

namespace korvane {

void CopySlanted(const StatePicture& src, Raster& dst, const TRect& rect, std::int32_t skewX,
                 std::int32_t skewY) {
    // Without a slant the whole rectangle goes in one CopyRect call.
    if (skewX == 0 && skewY == 0) {
        src.CopyRect(dst, rect);
        return;
    }
    const std::int32_t top = rect.Top + skewY;
    const std::int32_t bottom = rect.Bottom + skewY;
    // A band without height copies nothing, and the step below never divides by zero.
    if (bottom <= top) return;
    const float step = static_cast<float>(skewX) / static_cast<float>(bottom - top);
    const std::int32_t firstRow = std::max(top, 0);
    // Rows above 0 or past either picture's height are skipped.
    const std::int32_t endRow = std::min({bottom, src.Height(), dst.Height()});
    for (std::int32_t row = firstRow; row < endRow; ++row) {
        // Example: Left 10, band rows 0 to 3, skewX 8 gives step 2; row 0 starts at 4 * 2 + 0.5 +
        // 10 = 18.5, cut to 18, and row 3 at 12.
        const std::int32_t column =
            skewX == 0 ? rect.Left
                       : static_cast<std::int32_t>((bottom - row) * double{step} + 0.5 + rect.Left);
        src.CopyBlock({column, row}, dst, {column, row}, {rect.Width(), 1});
    }
}

TRect SlantedSource(const TRect& rect, std::int32_t skewX, std::int32_t skewY) {
    // Each row starts between left and left + skewX; the band moves down by skewY.
    const auto shifted = [](std::int32_t v, std::int32_t by) {
        // Summed in 64 bits and clamped, so coordinates near the int32 limits cannot overflow.
        return std::int32_t(std::clamp<std::int64_t>(std::int64_t{v} + by, INT32_MIN, INT32_MAX));
    };
    return {shifted(rect.Left, std::min(skewX, 0)), shifted(rect.Top, skewY),
            shifted(rect.Right, std::max(skewX, 0)), shifted(rect.Bottom, skewY)};
}

void TintNearWhite(Raster& dst, const TRect& rect, TColor color) {
    const TRect clip = Intersect(rect, dst.Bounds());
    for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
        // Three bytes per pixel, blue first, as the writes below show.
        std::uint8_t* p = dst.Row(y) + clip.Left * 3;
        for (std::int32_t x = clip.Left; x < clip.Right; ++x, p += 3) {
            if (p[0] >= 230 && p[1] >= 230 && p[2] >= 230) {
                p[0] = BlueOf(color);
                p[1] = GreenOf(color);
                p[2] = RedOf(color);
            }
        }
    }
}

void CopyKeyed(const Raster& picture, TColor key, Raster& dst, const TRect& rect) {
    const TRect onPicture{rect.Left, rect.Top, rect.Left + picture.Width(),
                          rect.Top + picture.Height()};
    // The picture sits at the rectangle's corner; only the overlap of rectangle, picture and
    // destination is visited.
    const TRect clip = Intersect(Intersect(rect, onPicture), dst.Bounds());
    for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
        for (std::int32_t x = clip.Left; x < clip.Right; ++x) {
            const TColor c = picture.Pixel(x - rect.Left, y - rect.Top);
            if (c != key) dst.SetPixel(x, y, c);
        }
    }
}

}  // namespace korvane
