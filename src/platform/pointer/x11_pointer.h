#pragma once
// The pointer settings of an X11 session without a desktop that keeps its own: the libinput
// properties of each mouse ("libinput Accel Speed", "libinput Accel Profile Enabled"), or,
// where no device has them, the core pointer's acceleration. X11 has no desktop-wide
// double-click time.

#include <memory>
#include <vector>

#include "pointer/desktop_pointer.h"

namespace korvane {

class X11Pointer : public DesktopPointer {
public:
    // None without a display to connect to.
    static std::unique_ptr<X11Pointer> Open();
    ~X11Pointer() override;
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;

    // The X server is Xwayland (its extension, or the input devices it names after itself).
    bool onXwayland() const { return xwayland_; }

    std::string Name() const override;
    AcceptedPointerSettings Accepts() const override;
    std::size_t TargetCount() override;
    DesktopPointerValues Read(std::size_t target) override;
    void Write(std::size_t target, const DesktopPointerValues& values) override;

private:
    struct Connection;
    explicit X11Pointer(std::unique_ptr<Connection> connection);
    // The mice with libinput properties, touchpads left out (GNOME keeps those apart too).
    std::vector<int> LibinputMice();
    bool NamesXwaylandDevices();

    std::unique_ptr<Connection> connection_;
    bool libinput_ = false;
    bool xwayland_ = false;
    std::vector<int> mice_;  // of the apply under way
};

}  // namespace korvane
