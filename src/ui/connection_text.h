#pragma once
// Why the program cannot reach the mouse, in the words the tray shows: its tooltip and the
// line above the greyed-out Config item.

#include <string_view>

#include "device/connection.h"
#include "ui/language_lists.h"

namespace korvane {

// Empty while the receiver is connected.
std::u16string_view ConnectionStateText(Language list, ConnectionState state);

}  // namespace korvane
