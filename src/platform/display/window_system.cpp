#include "platform/display/window_system.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace korvane {

namespace {

// Xwayland announces itself with an extension of that name (since version 23.1) and names
// its RandR outputs XWAYLAND0, XWAYLAND1 and so on (also before).
constexpr const char* XwaylandExtension = "XWAYLAND";

bool ServerIsXwayland() {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->name().startsWith(QLatin1String(XwaylandExtension))) return true;
    }
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    const xcb_query_extension_cookie_t cookie = xcb_query_extension(
        connection, std::uint16_t(std::strlen(XwaylandExtension)), XwaylandExtension);
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, nullptr), &std::free);
    return reply && reply->present;
}

}  // namespace

WindowSystem ClassifyWindowSystem(std::string_view platform, bool xwaylandServer) {
    // Qt names its Wayland platforms "wayland", "wayland-egl", "wayland-brcm" and so on.
    if (platform.starts_with("wayland")) return WindowSystem::Wayland;
    if (platform == "xcb") return xwaylandServer ? WindowSystem::XWayland : WindowSystem::X11;
    return WindowSystem::Other;
}

WindowSystem CurrentWindowSystem() {
    static const WindowSystem system = [] {
        const QByteArray platform = QGuiApplication::platformName().toUtf8();
        const std::string_view name(platform.constData(), std::size_t(platform.size()));
        return ClassifyWindowSystem(name, name == "xcb" && ServerIsXwayland());
    }();
    return system;
}

}  // namespace korvane
