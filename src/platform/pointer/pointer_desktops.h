#pragma once
// The desktop of this session that takes the pointer settings, as the desktop's name, the X
// server (its own or a Wayland compositor's Xwayland) and the installed schemas say.

#include <memory>

#include "pointer/desktop_pointer.h"
#include "pointer/pointer_session.h"

namespace korvane {

struct SessionPointerDesktop {
    PointerDesktopKind kind = PointerDesktopKind::None;
    std::unique_ptr<DesktopPointer> desktop;  // none where nothing can be written
};

SessionPointerDesktop OpenSessionPointerDesktop();

}  // namespace korvane
