#pragma once
// Geometry and value rules of spin boxes and sliders.

#include <cstdint>
#include <optional>
#include <string>

#include "skin/skin_button.h"

namespace korvane {

// Splits the element's rectangle into the value field and the two arrows at its right.
void LayoutSpin(TSkinButton& spin);
// The column the two spin arrows take at the right of the rectangle; it reaches left of a
// rectangle narrower than the column.
TRect SpinArrowsRect(const TRect& rect);

// The value clamped to the range: below the minimum gives the minimum, otherwise above the
// maximum gives the maximum.
std::int32_t ClampToRange(std::int64_t value, std::int32_t minimum, std::int32_t maximum);

// Sets the spin box's value when it lies in the range, as its arrows do: the caption becomes
// the number with ShowNumber, else empty. False, changing nothing, outside the range.
bool SetSpinValueInRange(TSkinButton& spin, std::int64_t value);

// Places the thumb (or, without an arrow thumb, the fill edge ThumbPos) for SliderPos.
void LayoutSlider(TSkinButton& slider);

// The position a pointer point stands for, or nothing when the range or track is empty.
std::optional<std::int32_t> SliderPositionAt(const TSkinButton& slider, std::int32_t x,
                                             std::int32_t y);

// Stores the position of the point when it differs and lays the slider out unless its thumb
// is held. Returns whether SliderPos changed.
bool PositionFromPoint(TSkinButton& slider, std::int32_t x, std::int32_t y);

}  // namespace korvane
