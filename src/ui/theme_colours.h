#pragma once
// The colours the program's own drawing shares with the generated skins: the accent that marks
// what is chosen or pointed at, and the warning colour of notes.

#include "skin/colour.h"

namespace korvane {

inline constexpr TColor AccentColour = RgbColour(28, 168, 204);
inline constexpr TColor WarningColour = RgbColour(236, 178, 64);

}  // namespace korvane
