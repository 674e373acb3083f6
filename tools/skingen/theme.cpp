/*
 * Builds theme fonts with full hinting and antialiasing, converts point sizes to pixels at 96 dpi,
 * and blends colours channel by channel.
 */
#include "theme.h"

#include <cmath>

namespace skingen::theme {

QFont font(int pixelSize, QFont::Weight weight) {
    QFont f(FontFamily);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int pixelsOfPoints(int pointSize) {
    // Adding 36, half of 72, rounds to the nearest pixel: 10 pt gives (960 + 36) / 72 = 13 px.
    return (pointSize * 96 + 36) / 72;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // The result is built from red, green and blue only, so it is opaque whatever the inputs'
    // alpha.
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue())};
}

}  // namespace skingen::theme
