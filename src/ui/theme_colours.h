#pragma once
// The colours the program's own drawing shares with the generated skins: the accent that marks
// what is chosen or pointed at, the warning colour of notes, and the text and hairlines of the
// program's own drawings on the skins' cards.

#include "skin/colour.h"

namespace korvane {

inline constexpr TColor AccentColour = RgbColour(28, 168, 204);
inline constexpr TColor WarningColour = RgbColour(236, 178, 64);
inline constexpr TColor TextColour = RgbColour(232, 236, 241);
inline constexpr TColor SecondaryTextColour = RgbColour(151, 161, 174);
inline constexpr TColor HairlineColour = RgbColour(56, 64, 76);

}  // namespace korvane
