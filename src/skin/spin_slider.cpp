/*
 * Lays out spin boxes and sliders, and converts between slider positions and pointer points.
 * LayoutSpin splits a spin element into its value field and two arrow halves. SetSpinValueInRange
 * keeps the value and the caption in step. LayoutSlider maps SliderPos onto the track,
 * SliderPositionAt maps a point back to a position, and PositionFromPoint joins the two. Both
 * mappings honour Reversed and Vertical, and they work in 64-bit integers before narrowing.
 */
#include "skin/spin_slider.h"

#include <algorithm>

namespace korvane {

void LayoutSpin(TSkinButton& spin) {
    const TRect r = spin.DrawRect;
    // middle is the last row of the increment arrow: with Top 0 and Bottom 21 (height 21), middle
    // = 21 - 10 = 11, so the increment arrow takes rows 0 to 11 and the decrement arrow starts at
    // 12.
    const std::int32_t middle = r.Bottom - r.Height() / 2;
    // The assignment replaces whole areas, so it must come before the rectangles are set; every
    // other field of the three areas then matches Area.
    spin.ValueArea = spin.IncArea = spin.DecArea = spin.Area;
    spin.ValueArea.Rect = {r.Left, r.Top, r.Right - 16, r.Bottom};
    const TRect arrows = SpinArrowsRect(r);
    spin.IncArea.Rect = {arrows.Left, r.Top, r.Right, middle};
    spin.DecArea.Rect = {arrows.Left, middle + 1, r.Right, r.Bottom};
}

TRect SpinArrowsRect(const TRect& rect) {
    return {rect.Right - 15, rect.Top, rect.Right, rect.Bottom};
}

std::int32_t ClampToRange(std::int64_t value, std::int32_t minimum, std::int32_t maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    return static_cast<std::int32_t>(value);
}

bool SetSpinValueInRange(TSkinButton& e, std::int64_t value) {
    if (value > e.SpinMax || value < e.SpinMin) return false;
    e.SpinValue = static_cast<std::int32_t>(value);
    if (e.ShowNumber) {
        const std::string digits = std::to_string(e.SpinValue);
        e.Caption.assign(digits.begin(), digits.end());
    } else {
        e.Caption.clear();
    }
    return true;
}

void LayoutSlider(TSkinButton& s) {
    TRect& thumb = s.ThumbArea.Rect;
    std::int64_t tw = thumb.Width();
    std::int64_t th = thumb.Height();
    if (tw <= 0 || th <= 0 || s.SliderMax <= s.SliderMin) {
        thumb = {};
        return;
    }
    // Reversed mirrors the position inside the range, so the thumb runs from the far end.
    const std::int64_t range = std::int64_t{s.SliderMax} - s.SliderMin;
    const std::int64_t v =
        s.Reversed ? std::int64_t{s.SliderMax} - s.SliderPos + s.SliderMin : s.SliderPos;
    if (!s.ArrowThumb) tw = th = 0;
    const TRect& track = s.TrackArea.Rect;
    const float scale = static_cast<float>(s.Vertical ? track.Height() - th : track.Width() - tw) /
                        static_cast<float>(range);
    // Example: a 110-pixel horizontal track, a 10-pixel thumb and range 0..100 give scale (110 -
    // 10) / 100 = 1.0, so v 50 gives offset 50. Adding 0.5 before the cast rounds non-negative
    // values to the nearest pixel.
    const auto offset = static_cast<std::int32_t>(double(v - s.SliderMin) * double{scale} + 0.5);
    TRect placed = thumb;
    // Vertical thumbs rise from the track's Bottom as the value grows. Only the horizontal case
    // keeps the thumb's own Top and Bottom.
    if (s.Vertical) {
        placed = {track.Left, static_cast<std::int32_t>(track.Bottom - th - offset),
                  static_cast<std::int32_t>(track.Left + tw), track.Bottom - offset};
    } else {
        placed.Left = track.Left + offset;
        placed.Right = static_cast<std::int32_t>(placed.Left + tw);
    }
    s.ThumbPos = {placed.Left, placed.Top};
    if (s.ArrowThumb) thumb = placed;
}

std::optional<std::int32_t> SliderPositionAt(const TSkinButton& s, std::int32_t x, std::int32_t y) {
    const TRect& track = s.TrackArea.Rect;
    const std::int32_t length = s.Vertical ? track.Height() : track.Width();
    if (s.SliderMax <= s.SliderMin || length <= 0) return std::nullopt;
    const std::int64_t range = std::int64_t{s.SliderMax} - s.SliderMin;
    const float scale = static_cast<float>(range) / static_cast<float>(length);
    // Points outside the track are clamped to its edges, so they give the ends of the range;
    // vertical distance is measured up from Bottom.
    const std::int64_t d = s.Vertical ? track.Bottom - std::clamp(y, track.Top, track.Bottom)
                                      : std::clamp(x, track.Left, track.Right) - track.Left;
    // Example: a 200-pixel track with range 100 gives scale 0.5; a point 150 pixels from Left
    // gives d 150 and v = int(75.5) = 75.
    const auto v = static_cast<std::int64_t>(double(d) * double{scale} + 0.5);
    return ClampToRange(s.Reversed ? s.SliderMax - v : s.SliderMin + v, s.SliderMin, s.SliderMax);
}

bool PositionFromPoint(TSkinButton& s, std::int32_t x, std::int32_t y) {
    const auto position = SliderPositionAt(s, x, y);
    if (!position || *position == s.SliderPos) return false;
    s.SliderPos = *position;
    // While the thumb is pressed, its rectangle is left where it is.
    if (!s.ThumbArea.Pressed) LayoutSlider(s);
    return true;
}

}  // namespace korvane
