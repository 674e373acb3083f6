#pragma once
// The active application on X11: the root window's _NET_ACTIVE_WINDOW as the window manager
// keeps it (followed through its PropertyNotify events on a connection of our own, watched by
// the event loop), that window's _NET_WM_PID and the process's /proc/PID/exe.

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
    // nullptr unless Supported() and the display can be opened.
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
    bool OnThisMachine(std::uint32_t window);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    std::uint32_t activeWindowAtom_;
    std::uint32_t pidAtom_;
    std::uint32_t clientMachineAtom_;
    std::unique_ptr<QSocketNotifier> notifier_;
    Listener listener_;
};

}  // namespace korvane
