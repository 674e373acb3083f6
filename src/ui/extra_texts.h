#pragma once
// Texts of this program that the four language lists do not have, in the same four languages.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "configuration/file_notices.h"
#include "configuration/profile_files.h"
#include "files/file_error.h"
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
    // What the window tells the user when a command fails.
    ApplyNotAcknowledged,
    ApplyRefused,
    FollowUpNotAcknowledged,
    ReceiverInUse,
    ReceiverNoPermission,
    // Files: %1 is the quoted file name, %2 the system's reason.
    WriteFailure,
    ProfileUnreadable,
    ProfileInvalid,
    MacroImportInvalid,
    // File dialogs: titles, and the names of the file types in their filters.
    LoadProfileTitle,
    SaveProfileTitle,
    ProfileFileType,
    ImportMacrosTitle,
    ExportMacrosTitle,
    MacroFileType,
    ChooseProgramTitle,
    ProgramFileType,
    // The macro manager's entry menu.
    RecordBefore,
    RecordAfter,
    InsertMouseEvent,
    MouseLeft,
    MouseRight,
    MouseMiddle,
    MouseForward,
    MouseBackward,
    MouseDown,
    MouseUp,
    MouseClick,
    DeleteEntry,
    MacroFileChangedOnDisk,  // saving the macros over a macro file changed by another program
    // How long the battery lasts (%1 the number): days, hours, whole minutes; one of each.
    TimeLeftDays,
    TimeLeftDay,
    TimeLeftHours,
    TimeLeftHour,
    TimeLeftMinutes,
    TimeLeftMinute,
    // The file notices (FileNoticeKind): %1 is the quoted file name, %2 the system's reason
    // or the quoted name a damaged file was kept as, %3 the profile's number.
    MacroFileUnreadable,
    MacroFileNotKeptAside,
    MacroFileKeptAside,
    ProfileFileUnreadable,
    ProfileFileNotKeptAside,
    ProfileFileKeptAside,
    SettingsFileTooLarge,  // %2 is the size limit in MiB
    SettingsFileUnreadable,
    ColourFileUnreadable,
    // The battery history's file notices: %1 the quoted file name, %2 the system's reason or
    // the quoted name the damaged file was kept as.
    BatteryHistoryFileUnreadable,
    BatteryHistoryFileNotKeptAside,
    BatteryHistoryFileKeptAside,
    // The help page's battery chart, as it reads and as screen readers read it: %1 is the
    // level, %2 the time left.
    BatteryChartLevel,
    BatteryChartTimeLeft,
    BatteryChartNoReading,
    // What the window says when a command worked; %1 is the profile's number.
    ProfileSent,
    ProfileSentNext,  // another send was running: this apply follows it
    MacrosSaved,
    ReceiverNotPluggedIn,  // the tray while no receiver is there
    AddressNotOpened,      // %1 is the link's address
    NewMacroName,          // the macro name field's placeholder
    // The Macro page's Loop box, which stays ticked: where a macro's playback is chosen.
    MacroLoopChosenPerButton,
};

inline constexpr int ExtraTextCount = static_cast<int>(ExtraText::MacroLoopChosenPerButton) + 1;

std::u16string_view ExtraLocalText(Language list, ExtraText text);

// `text` with each %1, %2 ... replaced by the argument of that number, in one pass, so that an
// argument holding "%2" stays as it is.
std::u16string FillText(std::u16string_view text,
                        std::initializer_list<std::u16string_view> arguments);

// How long the battery lasts, "about 4 days left": in days from two days on, in hours from an
// hour on, in whole minutes below (at least one).
std::u16string TimeLeftText(Language list, std::int64_t ms);

// The window's words for a file that could not be written: WriteFailure with the printable,
// quoted file name and the system's reason.
std::u16string LocalWriteFailureText(Language list, const FileError& error);
// The window's words for a file notice; in English they are FileNoticeText's.
std::u16string LocalFileNoticeText(Language list, const FileNotice& notice);
// The window's words for a profile file that could not be imported.
std::u16string LocalImportFailureText(Language list, const std::filesystem::path& path,
                                      const ImportResult& result);

}  // namespace korvane
