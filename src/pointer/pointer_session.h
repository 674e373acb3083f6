#pragma once
// Which desktop takes the pointer settings in this session, from what the session says about
// itself, and how that is told to the user.

#include <string>
#include <string_view>

#include "pointer/desktop_pointer.h"

namespace korvane {

enum class PointerDesktopKind {
    None,       // no desktop this program can write to (Wayland without GNOME, no display)
    Gnome,      // GSettings, org.gnome.desktop.peripherals.mouse
    X11,        // the X server's input devices
    KdePlasma,  // recognised, not supported yet: left alone
};

// The X server the session's programs reach.
enum class XServerKind {
    None,      // none answers
    Own,       // an X server of its own: its input devices are the mice
    Xwayland,  // a Wayland compositor's: its input devices are stand-ins the compositor feeds
};

struct PointerSessionFacts {
    std::string currentDesktop;  // XDG_CURRENT_DESKTOP, names separated by ':'
    XServerKind xServer = XServerKind::None;
    bool gnomeMouseSchema = false;  // the GNOME mouse settings schema is installed
};

// The desktop's settings daemon applies GNOME's mouse settings (`currentDesktop` as in the facts).
bool AppliesGnomeMouseSettings(std::string_view currentDesktop);
PointerDesktopKind ChoosePointerDesktop(const PointerSessionFacts& facts);

// "GNOME (pointer speed, acceleration, double-click time)"; why nothing is written otherwise.
// `desktop` is the opened desktop of `kind`, or none.
std::string PointerSessionText(bool enabled, PointerDesktopKind kind,
                               const DesktopPointer* desktop);

}  // namespace korvane
