#pragma once
// Where the executable of the active application comes from: the X11 root window's
// _NET_ACTIVE_WINDOW, or nothing (Wayland has no common way to tell it). A KWin script over
// D-Bus, for one, could be another source behind the same interface.

#include <filesystem>
#include <functional>

namespace korvane {

class ActiveApplicationSource {
public:
    using Listener = std::function<void(const std::filesystem::path& executable)>;
    virtual ~ActiveApplicationSource() = default;
    // `listener` gets the executable of the application whose window became active, each
    // time the active window changes; an empty path when it cannot be told (no window, a
    // window without a process id, a process of another machine or user).
    virtual void setListener(Listener listener) = 0;
};

}  // namespace korvane
