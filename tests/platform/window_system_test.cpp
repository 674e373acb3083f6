// The window system told from the Qt platform's name and whether the X server is Xwayland.

#include "platform/display/window_system.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// Each row pairs a Qt platform name and the Xwayland flag with the expected window system and
// whether it runs under a Wayland compositor; in these rows the flag changes the result only for
// "xcb", so "minimal" on Xwayland is still Other.
TEST(WindowSystem, FollowsThePlatformAndTheXServer) {
    struct Case {
        std::string_view platform;
        bool xwayland;
        WindowSystem expected;
        bool underCompositor;
    };
    const Case cases[] = {
        {"xcb", false, WindowSystem::X11, false},
        {"xcb", true, WindowSystem::XWayland, true},
        {"wayland", false, WindowSystem::Wayland, true},
        {"wayland-egl", false, WindowSystem::Wayland, true},
        {"offscreen", false, WindowSystem::Other, false},
        {"minimal", true, WindowSystem::Other, false},
    };
    for (const Case& c : cases) {
        // Names the failing row in the output, for example "xcb on Xwayland".
        SCOPED_TRACE(std::string(c.platform) + (c.xwayland ? " on Xwayland" : ""));
        const WindowSystem system = ClassifyWindowSystem(c.platform, c.xwayland);
        EXPECT_EQ(system, c.expected);
        EXPECT_EQ(UnderWaylandCompositor(system), c.underCompositor);
    }
}

}  // namespace
}  // namespace korvane
