#pragma once
// Which window system the program's windows live on, told from the Qt platform in use and, on
// xcb, from the X server itself: under a Wayland compositor (natively or through Xwayland) the
// compositor keeps its shortcuts, places and moves the windows, and only X clients' windows can
// be seen as active.

#include <string_view>

namespace korvane {

enum class WindowSystem {
    X11,       // an X server of its own
    XWayland,  // the xcb platform on Xwayland, inside a Wayland session
    Wayland,   // the Wayland platform
    Other,     // offscreen, minimal and the like: no desktop around the windows
};

// `platform` is the Qt platform's name; `xwaylandServer` whether the X server is Xwayland.
WindowSystem ClassifyWindowSystem(std::string_view platform, bool xwaylandServer);

// The window system of this process, asked once; needs the QGuiApplication.
WindowSystem CurrentWindowSystem();

// A Wayland compositor rules the windows: natively or through Xwayland.
inline bool UnderWaylandCompositor(WindowSystem system) {
    return system == WindowSystem::Wayland || system == WindowSystem::XWayland;
}

}  // namespace korvane
