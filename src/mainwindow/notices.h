#pragma once
// What the window tells the user when a command fails, in the words korvanectl uses.

namespace korvane {

inline constexpr const char* ApplyNotAcknowledgedNotice =
    "The receiver stopped answering: the mouse may not have every setting of the profile.";
inline constexpr const char* ApplyRefusedNotice =
    "The receiver is busy with another command: the profile was not sent.";

inline constexpr const char* FollowUpNotAcknowledgedNotice =
    "The receiver did not take the report rate: it stays at 250 Hz until the next apply.";
inline constexpr const char* ReceiverInUseNotice =
    "The receiver is in use by another running program.";
inline constexpr const char* ReceiverNoPermissionNotice =
    "The receiver cannot be opened: install the udev rule (see the README) and plug it in "
    "again.";

}  // namespace korvane
