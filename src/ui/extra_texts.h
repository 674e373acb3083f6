#pragma once
// Texts of this program that the four language lists do not have, in the same four languages.

#include <string_view>

#include "ui/language_lists.h"

namespace korvane {

enum class ExtraText : int {
    NoMacrosYet,                  // macro selection opened with an empty macro table
    WaylandShortcutsNotCaptured,  // a key edit on Wayland, where the compositor keeps them
    // The sensitivity page's help line on where the pointer settings go.
    PointerSettingsToDesktop,  // followed by the settings the desktop takes
    PointerSettingsNotTaken,   // a session whose desktop takes none of them
    PointerSettingsKeptOff,    // PointerSettingsToDesktop=0 in config.ini
    PointerSpeedName,
    PointerAccelerationName,
    DoubleClickTimeName,
    ListSeparator,
    BatteryNoReadingYet,         // the tray's tooltip before the first battery reading
    BatteryLow,                  // the desktop notification, followed by ": N%"
    WaylandNoActiveApplication,  // the profile editor on Wayland: profiles cannot follow
    MacroFileChangedOnDisk,      // saving the macros over a macro file changed by another program
};

std::u16string_view ExtraLocalText(Language list, ExtraText text);

}  // namespace korvane
