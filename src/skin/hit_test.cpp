#include "skin/hit_test.h"

#include <algorithm>

namespace korvane {

namespace {

bool Between(std::int64_t v, std::int64_t low, std::int64_t high) {
    return low <= v && v <= high;
}

}  // namespace

bool HitTest(const TRect& r, std::int32_t sx, std::int32_t sy, std::int32_t x, std::int32_t y) {
    if (r.Right == r.Left || r.Bottom == r.Top) return false;
    if (sx == 0 && sy == 0) return Between(x, r.Left, r.Right) && Between(y, r.Top, r.Bottom);
    if (sy == 0 && !Between(y, r.Top, r.Bottom)) return false;
    if (sx == 0 && !Between(x, r.Left, r.Right)) return false;
    if (!Between(x, std::min(r.Left, r.Left + sx), std::max(r.Right, r.Right + sx)) ||
        !Between(y, std::min(r.Top, r.Top + sy), std::max(r.Bottom, r.Bottom + sy))) {
        return false;
    }
    // The row's left edge (and the column's top edge) on the slanted shape; the ratios are
    // kept in single precision as the shape is drawn.
    std::int64_t px = r.Left;
    std::int64_t py = r.Top;
    if (sx != 0) {
        const float ratio = static_cast<float>(sx) / static_cast<float>(r.Height());
        px = static_cast<std::int64_t>((r.Bottom - y) * double{ratio} + 0.5 + r.Left);
    }
    if (sy != 0) {
        const float ratio = static_cast<float>(sy) / static_cast<float>(r.Width());
        py = static_cast<std::int64_t>((r.Right - x) * double{ratio} + 0.5 + r.Top);
    }
    return Between(x, px, px + r.Width()) && Between(y, py, py + r.Height());
}

}  // namespace korvane
