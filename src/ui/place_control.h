#pragma once
// Lays a Qt widget over a skin element: the element hides and the widget takes its place,
// size of text and colours.

#include <QColor>
#include <QWidget>
#include <string_view>

#include "skin/skin.h"

namespace korvane {

// A skin colour as Qt takes it.
QColor ToQColor(TColor colour);

// Font colour or back colour -1 takes the element's TextColor or BackColor. Edit boxes get
// the font's pixel height + 4, centred vertically, in the element's normal text colour.
// Returns false and hides the widget when the skin or the element is missing.
bool PlaceControl(TSkin* skin, std::string_view name, QWidget* control, TColor fontColour,
                  TColor backColour);

// PlaceControl with the back colour read from the BackBuffer at (left + dx, top + dy).
bool PlaceControlSampled(TSkin* skin, std::string_view name, QWidget* control, std::int32_t dx,
                         std::int32_t dy);

}  // namespace korvane
