#pragma once
// Font sizes in points become pixel sizes at the classic 96 dots per inch, so captions take
// the same room on every screen.

namespace korvane {

inline int PointsToPixels(int points) {
    const int pixels = (points * 96 + 36) / 72;
    return pixels < 1 ? 1 : (pixels > 1000 ? 1000 : pixels);
}

}  // namespace korvane
