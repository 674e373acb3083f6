#pragma once
// The colour the program's own drawing shares with the generated skins: the accent that marks
// what is chosen or pointed at.

#include "skin/colour.h"

namespace korvane {

inline constexpr TColor AccentColour = RgbColour(28, 168, 204);

}  // namespace korvane
