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
    facts.currentDesktop = Variable("XDG_CURRENT_DESKTOP");
    facts.sessionType = Variable("XDG_SESSION_TYPE");
    facts.x11Display = !Variable("DISPLAY").empty();
    facts.waylandDisplay = !Variable("WAYLAND_DISPLAY").empty();
    facts.gnomeMouseSchema = GSettingsPointer::SchemaInstalled();
    SessionPointerDesktop session;
    session.kind = ChoosePointerDesktop(facts);
    switch (session.kind) {
        case PointerDesktopKind::Gnome:
            session.desktop = GSettingsPointer::Open();
            break;
        case PointerDesktopKind::X11:
            session.desktop = X11Pointer::Open();
            break;
        case PointerDesktopKind::KdePlasma:
        case PointerDesktopKind::None:
            break;
    }
    return session;
}

}  // namespace korvane
