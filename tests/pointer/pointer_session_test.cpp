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
    constexpr XServerKind NoX = XServerKind::None, OwnX = XServerKind::Own,
                          Xwayland = XServerKind::Xwayland;
    const Case cases[] = {
        {{"GNOME", NoX, true}, Gnome},
        {{"ubuntu:GNOME", OwnX, true}, Gnome},
        {{"gnome", Xwayland, true}, Gnome},
        {{"GNOME", Xwayland, false}, None},  // no schema, Xwayland's stand-ins
        {{"GNOME", OwnX, false}, X11},
        {{"KDE", OwnX, true}, KdePlasma},
        {{"KDE", NoX, false}, KdePlasma},
        {{"XFCE", OwnX, true}, X11},
        {{"", OwnX, false}, X11},
        // Xwayland's devices are not the mice, also for an X client without WAYLAND_DISPLAY
        // or XDG_SESSION_TYPE in its environment.
        {{"sway", Xwayland, false}, None},
        {{"", Xwayland, false}, None},
        {{"", NoX, false}, None},
        {{"GNOMEish", NoX, true}, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoosePointerDesktop(c.facts), c.kind)
            << c.facts.currentDesktop << " " << static_cast<int>(c.facts.xServer);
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
