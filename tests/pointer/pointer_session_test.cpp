// The desktop that takes the pointer settings is chosen from what the session says, and told
// to the user.
#include "pointer/pointer_session.h"

#include <gtest/gtest.h>

#include "fake_desktop_pointer.h"

namespace korvane {
namespace {

TEST(PointerSessionTest, TheSessionChoosesTheDesktop) {
    using enum PointerDesktopKind;
    struct Case {
        PointerSessionFacts facts;
        PointerDesktopKind kind;
    };
    const Case cases[] = {
        {{"GNOME", "wayland", false, true, true}, Gnome},
        {{"ubuntu:GNOME", "x11", true, false, true}, Gnome},
        {{"gnome", "", true, false, true}, Gnome},
        {{"GNOME", "wayland", false, true, false}, None},  // no schema, no X
        {{"GNOME", "x11", true, false, false}, X11},
        {{"KDE", "x11", true, false, true}, KdePlasma},
        {{"KDE", "wayland", false, true, false}, KdePlasma},
        {{"XFCE", "x11", true, false, true}, X11},
        {{"", "", true, false, false}, X11},
        {{"sway", "wayland", true, true, false}, None},  // XWayland devices are not the mice
        {{"", "tty", false, false, false}, None},
        {{"GNOMEish", "", false, false, true}, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoosePointerDesktop(c.facts), c.kind)
            << c.facts.currentDesktop << " " << c.facts.sessionType;
    }
}

TEST(PointerSessionTest, TheTextSaysWhatTheSessionTakes) {
    test::FakeDesktopPointer desktop;
    desktop.accepted = {true, true, false};
    EXPECT_EQ(PointerSessionText(true, PointerDesktopKind::X11, &desktop),
              "Fake (pointer speed, acceleration)");
    EXPECT_EQ(PointerSessionText(false, PointerDesktopKind::X11, &desktop),
              "off (PointerSettingsToDesktop=0 in config.ini)");
    EXPECT_EQ(PointerSessionText(true, PointerDesktopKind::KdePlasma, nullptr),
              "none (KDE Plasma is not supported yet)");
    EXPECT_EQ(PointerSessionText(true, PointerDesktopKind::None, nullptr),
              "none (this session takes none of them)");
    desktop.accepted = {};
    EXPECT_EQ(PointerSessionText(true, PointerDesktopKind::X11, &desktop),
              "none (this session takes none of them)");
}

}  // namespace
}  // namespace korvane
