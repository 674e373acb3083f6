/*
 * Constructs an element whose rectangles all start at the given one.
 */
#include "skin/skin_button.h"

#include <utility>

namespace korvane {

TSkinButton::TSkinButton(std::string name, const TRect& rect)
    : Name(std::move(name)), TextRect(rect), DrawRect(rect) {
    Area.Rect = rect;
    // Copied after Area.Rect is set, so each sub-area starts there.
    ValueArea = IncArea = DecArea = ThumbArea = TrackArea = Area;
}

}  // namespace korvane
