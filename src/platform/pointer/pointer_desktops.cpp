#include "platform/pointer/pointer_desktops.h"

#include <cstdlib>

#include "platform/pointer/gsettings_pointer.h"
#include "platform/pointer/x11_pointer.h"

namespace korvane {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

SessionPointerDesktop OpenSessionPointerDesktop() {
    PointerSessionFacts facts;
    // The desktop names itself; the X server is asked what it is, as the window system is
    // (korvanectl, which has no windows, decides the same way).
    facts.currentDesktop = Variable("XDG_CURRENT_DESKTOP");
    std::unique_ptr<X11Pointer> x11 = X11Pointer::Open();
    if (x11) facts.xServer = x11->onXwayland() ? XServerKind::Xwayland : XServerKind::Own;
    // GSettings is loaded only where a GNOME settings daemon would apply the settings.
    facts.gnomeMouseSchema =
        AppliesGnomeMouseSettings(facts.currentDesktop) && GSettingsPointer::SchemaInstalled();
    SessionPointerDesktop session;
    session.kind = ChoosePointerDesktop(facts);
    switch (session.kind) {
        case PointerDesktopKind::Gnome:
            session.desktop = GSettingsPointer::Open();
            break;
        case PointerDesktopKind::X11:
            session.desktop = std::move(x11);
            break;
        case PointerDesktopKind::KdePlasma:
        case PointerDesktopKind::None:
            break;
    }
    return session;
}

}  // namespace korvane
