#pragma once
// The active application on X11: the root window's _NET_ACTIVE_WINDOW as the window manager
// keeps it (followed through its PropertyNotify events on a connection of our own, watched by
// the event loop), the process of the client that made that window as the X server knows it
// (X Resource extension; _NET_WM_PID is not trusted, any client can set it to any number)
// and the process's /proc/PID/exe.

#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/active_application.h"

struct xcb_connection_t;

namespace korvane {

class X11ActiveWindow : public QObject, public ActiveApplicationSource {
public:
    // Whether the program runs on X11 in an X11 session. Inside a Wayland session (XWayland)
    // the windows of Wayland programs would go unseen, so the active application is unknown.
    static bool Supported();
    // nullptr unless Supported(), the display can be opened and its server tells the
    // processes of its local clients (X Resource extension 1.2).
    static std::unique_ptr<X11ActiveWindow> Open();
    ~X11ActiveWindow() override;

    // Also tells the application active right now.
    void setListener(Listener listener) override;

private:
    X11ActiveWindow(xcb_connection_t* connection, std::uint32_t root);
    void ReadEvents();
    std::filesystem::path ActiveExecutable();
    std::uint32_t Atom(const char* name);
    // The first 32-bit item of a window's property of that type, or 0.
    std::uint32_t Cardinal(std::uint32_t window, std::uint32_t property, std::uint32_t type);
    // The process of the local client that made the window, or 0 when the server cannot say.
    std::uint32_t ClientProcess(std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t activeWindowAtom_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Listener listener_;
};

}  // namespace korvane
