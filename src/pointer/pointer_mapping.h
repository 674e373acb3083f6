#pragma once
// From a profile's pointer settings to the desktop's: the ranges mapped, values the profile
// does not validly hold left out.

#include <cstdint>
#include <optional>
#include <string>

#include "configuration/profile_record.h"
#include "pointer/desktop_pointer.h"

namespace korvane {

// Speed 1 to 20 to the desktop's -1 to 1, with the middle speed 10 at the desktop's default
// 0; none outside 1 to 20.
std::optional<double> DesktopSpeedOf(std::int32_t pointerSpeed);
// "Enhance pointer precision" is adaptive acceleration; none for a value other than 0 or 1.
std::optional<bool> DesktopAccelerationOf(std::uint8_t enhancePrecision);
// 200 to 900 ms as it is; none outside.
std::optional<std::int32_t> DesktopDoubleClickOf(std::int32_t doubleClickTime);

// What the apply asks of a desktop that takes `accepted`.
DesktopPointerValues WantedDesktopValues(const PointerSettings& settings,
                                         const AcceptedPointerSettings& accepted);
// The wanted values that differ from what was read; a value that could not be read is left
// alone.
DesktopPointerValues ChangedDesktopValues(const DesktopPointerValues& wanted,
                                          const DesktopPointerValues& current);

// Reads each target of the desktop, compares, and writes only what differs.
void ApplyPointerSettingsTo(DesktopPointer& desktop, const PointerSettings& settings);

// The settings a desktop takes, in words: "pointer speed, acceleration".
std::string AcceptedSettingsText(const AcceptedPointerSettings& accepted);

}  // namespace korvane
