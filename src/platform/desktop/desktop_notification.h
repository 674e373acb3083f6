#pragma once
// A notice through the desktop's notification service (org.freedesktop.Notifications on the
// session bus). Nothing happens where there is no session bus or no such service.

#include <QString>

namespace korvane {

// `icon` is a name of the freedesktop icon theme ("battery-caution").
void NotifyDesktop(const QString& summary, const QString& body, const QString& icon);

}  // namespace korvane
