#pragma once
// The desktop's pointer settings as the apply writes them: the values in the desktop's own
// terms, and the interface each desktop's implementation offers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// Values of the desktop's pointer settings; an empty one is not read, not known or not
// written.
struct DesktopPointerValues {
    std::optional<double> speed;       // -1 slowest, 0 the desktop's default, 1 fastest
    std::optional<bool> acceleration;  // adaptive (true) or flat (false)
    std::optional<std::int32_t> doubleClickMs;

    bool empty() const { return !speed && !acceleration && !doubleClickMs; }
};

// Which settings a desktop takes.
struct AcceptedPointerSettings {
    bool speed = false;
    bool acceleration = false;
    bool doubleClick = false;

    bool any() const { return speed || acceleration || doubleClick; }
};

class DesktopPointer {
public:
    virtual ~DesktopPointer() = default;
    // How the settings reach this desktop, for the user ("GNOME", "X11 (libinput)").
    virtual std::string Name() const = 0;
    virtual AcceptedPointerSettings Accepts() const = 0;
    // Where the settings live: one store for the desktop, or one per mouse where each device
    // keeps its own. Asked afresh at each apply, since mice come and go.
    virtual std::size_t TargetCount() = 0;
    // The target's values now; a value that cannot be read stays empty.
    virtual DesktopPointerValues Read(std::size_t target) = 0;
    // Writes the values that are set, and only those.
    virtual void Write(std::size_t target, const DesktopPointerValues& values) = 0;
};

}  // namespace korvane
