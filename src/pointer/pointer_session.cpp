/*
 * Chooses which desktop implementation receives the pointer settings, from the session's
 * ':'-separated desktop names, the kind of X server it reaches and whether the GNOME mouse schema
 * is installed. It also builds the status line that tells the user which settings are written, or
 * why none are.
 */
#include "pointer/pointer_session.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "pointer/pointer_mapping.h"

namespace korvane {

namespace {

// The four-iterator std::equal also requires equal lengths. Each character is lowered through
// unsigned char, so only single-byte case differences are ignored.
bool SameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Splits the list at each ':' and compares every piece with each candidate. For example,
// "ubuntu:GNOME" tries "ubuntu" and then matches on "GNOME". An empty list gives false.
bool NamesDesktop(std::string_view list, std::initializer_list<std::string_view> desktops) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view name = list.substr(0, colon);
        for (const std::string_view desktop : desktops) {
            if (SameWord(name, desktop)) return true;
        }
        // The last piece has no colon after it, so the loop ends here; a trailing colon leaves an
        // empty list, which also ends it.
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

bool AppliesGnomeMouseSettings(std::string_view currentDesktop) {
    return NamesDesktop(currentDesktop,
                        {"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity", "Budgie"});
}

// The order matters. A session naming GNOME with the schema present is Gnome even if it also names
// KDE. A KDE session never falls through to X11. Otherwise only an X server of the session's own
// yields X11, and Xwayland or no X server yields None.
PointerDesktopKind ChoosePointerDesktop(const PointerSessionFacts& facts) {
    if (facts.gnomeMouseSchema && AppliesGnomeMouseSettings(facts.currentDesktop)) {
        return PointerDesktopKind::Gnome;
    }
    // Plasma keeps its own mouse settings and would undo device properties.
    if (NamesDesktop(facts.currentDesktop, {"KDE"})) return PointerDesktopKind::KdePlasma;
    // Under a Wayland compositor the compositor keeps the mice's settings, also where X
    // clients run on its Xwayland.
    return facts.xServer == XServerKind::Own ? PointerDesktopKind::X11 : PointerDesktopKind::None;
}

// The checks run in a fixed order. Disabled comes first, then the unsupported Plasma case, then a
// missing desktop or one that accepts nothing. Only after all three does the line name the desktop
// with its accepted settings.
std::string PointerSessionText(bool enabled, PointerDesktopKind kind,
                               const DesktopPointer* desktop) {
    if (!enabled) return "off (PointerSettingsToDesktop=0 in config.ini)";
    if (kind == PointerDesktopKind::KdePlasma) return "none (KDE Plasma is not supported yet)";
    if (!desktop || !desktop->Accepts().any()) return "none (this session takes none of them)";
    return desktop->Name() + " (" + AcceptedSettingsText(desktop->Accepts()) + ")";
}

}  // namespace korvane
