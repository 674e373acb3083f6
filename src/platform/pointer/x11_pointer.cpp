/*
 * Reads and writes pointer settings over an Xlib connection, either as the libinput properties of
 * each mouse or, where no mouse has them, as the core pointer's acceleration. Open connects, looks
 * up the property atoms without creating them, and sets libinput_ from whether any mouse carries
 * the speed property and xwayland_ from the XWAYLAND extension or the device names. TargetCount
 * refreshes mice_, which Read and Write index into, so TargetCount has to come first in each
 * apply. Read, Write and the device queries run under an ErrorTrap.
 */
#include "platform/pointer/x11_pointer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace korvane {

namespace {

constexpr const char* SpeedProperty = "libinput Accel Speed";
constexpr const char* ProfileProperty = "libinput Accel Profile Enabled";
constexpr const char* TouchpadProperty = "libinput Tapping Enabled";
// The X server's own acceleration when it is on: twice as fast past 4 pixels.
constexpr int CoreAccelerationOn = 2;

// Errors of the calls below (a device unplugged meanwhile, a value the driver refuses) are
// caught instead of ending the program, as Xlib's default handler would.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Installs IgnoreXError for its lifetime. The destructor's XSync makes the server report every
// error of the requests sent meanwhile while errors are still ignored, and only then restores the
// previous handler; without the sync, late errors would reach the default handler.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display)
        : display_(display), previous_(XSetErrorHandler(IgnoreXError)) {}
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* display_;
    XErrorHandler previous_;
};

// A device property's items, when it has the expected type and format.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned char* data = nullptr;

    ~Property() {
        if (data) XFree(data);
    }
};

// Succeeds only when the request worked and returned at least one item; type and format are left
// for the caller to check, and Property's destructor frees any data either way.
bool ReadProperty(Display* display, int device, Atom name, Property& out) {
    unsigned long after = 0;
    return XIGetProperty(display, device, name, 0, 16, False, AnyPropertyType, &out.type,
                         &out.format, &out.items, &after, &out.data) == Success &&
           out.data && out.items > 0;
}

}  // namespace

struct X11Pointer::Connection {
    Display* display = nullptr;
    // The atoms are looked up without being created, so None means the server has never heard the
    // name.
    Atom speed = None, profile = None, touchpad = None, floatType = None;

    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};

std::unique_ptr<X11Pointer> X11Pointer::Open() {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (!connection->display) return nullptr;
    int opcode = 0, event = 0, error = 0;
    // XIQueryVersion takes the version the client supports, 2.0, and answers with the server's.
    int major = 2, minor = 0;
    const bool xinput =
        XQueryExtension(connection->display, "XInputExtension", &opcode, &event, &error) &&
        XIQueryVersion(connection->display, &major, &minor) == Success;
    Display* display = connection->display;
    // True keeps an unknown name at None instead of creating an atom, which lets LibinputMice skip
    // the device query when no device can have the property.
    connection->speed = XInternAtom(display, SpeedProperty, True);
    connection->profile = XInternAtom(display, ProfileProperty, True);
    connection->touchpad = XInternAtom(display, TouchpadProperty, True);
    connection->floatType = XInternAtom(display, "FLOAT", True);
    auto pointer = std::unique_ptr<X11Pointer>(new X11Pointer(std::move(connection)));
    // LibinputMice needs the connection, so it runs only once the pointer owns it; libinput_ needs
    // XInput2 and at least one such mouse.
    pointer->libinput_ = xinput && !pointer->LibinputMice().empty();
    // Device names are checked only with XInput, since NamesXwaylandDevices queries XI devices.
    pointer->xwayland_ = XQueryExtension(display, "XWAYLAND", &opcode, &event, &error) ||
                         (xinput && pointer->NamesXwaylandDevices());
    return pointer;
}

X11Pointer::X11Pointer(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Pointer::~X11Pointer() = default;

std::string X11Pointer::Name() const {
    return libinput_ ? "X11 (libinput)" : "X11 (core pointer)";
}

AcceptedPointerSettings X11Pointer::Accepts() const {
    // The libinput path turns on the first flag, which the core pointer leaves off.
    return libinput_ ? AcceptedPointerSettings{true, true, false}
                     : AcceptedPointerSettings{false, true, false};
}

std::vector<int> X11Pointer::LibinputMice() {
    std::vector<int> mice;
    Connection& c = *connection_;
    // Without the speed atom no device can carry the property, so the device list is not asked
    // for.
    if (c.speed == None) return mice;
    ErrorTrap trap(c.display);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(c.display, XIAllDevices, &count);
    if (!devices) return mice;
    for (int i = 0; i < count; ++i) {
        // Only enabled slave pointers count: master devices and keyboards are skipped.
        if (devices[i].use != XISlavePointer || !devices[i].enabled) continue;
        int propertyCount = 0;
        Atom* properties = XIListProperties(c.display, devices[i].deviceid, &propertyCount);
        bool speed = false, touchpad = false;
        for (int p = 0; p < propertyCount; ++p) {
            speed = speed || properties[p] == c.speed;
            // A device with both the speed and the tapping property is taken for a touchpad and
            // left out; a device with speed alone is kept.
            touchpad = touchpad || (c.touchpad != None && properties[p] == c.touchpad);
        }
        if (properties) XFree(properties);
        if (speed && !touchpad) mice.push_back(devices[i].deviceid);
    }
    XIFreeDeviceInfo(devices);
    return mice;
}

bool X11Pointer::NamesXwaylandDevices() {
    // Xwayland before 23.1 has no extension of its own; its devices are "xwayland-pointer:13",
    // "xwayland-keyboard:13" and the like.
    ErrorTrap trap(connection_->display);
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(connection_->display, XIAllDevices, &count);
    if (!devices) return false;
    bool named = false;
    // Stops at the first device whose name starts with the 9 characters "xwayland-".
    for (int i = 0; i < count && !named; ++i) {
        named = devices[i].name && std::strncmp(devices[i].name, "xwayland-", 9) == 0;
    }
    XIFreeDeviceInfo(devices);
    return named;
}

std::size_t X11Pointer::TargetCount() {
    // The core pointer is a single target; with libinput the list is rebuilt, so mice plugged or
    // unplugged since the last apply are counted.
    if (!libinput_) return 1;
    mice_ = LibinputMice();
    return mice_.size();
}

DesktopPointerValues X11Pointer::Read(std::size_t target) {
    Connection& c = *connection_;
    DesktopPointerValues values;
    ErrorTrap trap(c.display);
    if (!libinput_) {
        int numerator = 0, denominator = 0, threshold = 0;
        XGetPointerControl(c.display, &numerator, &denominator, &threshold);
        // On when numerator/denominator exceeds 1, e.g. 2/1 on, 1/1 off; a zero denominator leaves
        // acceleration unset.
        if (denominator > 0) values.acceleration = numerator > denominator;
        return values;
    }
    // An index past the list from TargetCount yields empty values.
    if (target >= mice_.size()) return values;
    const int device = mice_[target];
    Property speed;
    // Speed is taken only from a 32-bit FLOAT property, and only its first item.
    if (ReadProperty(c.display, device, c.speed, speed) && speed.type == c.floatType &&
        speed.format == 32) {
        // Device properties keep 32-bit items as 4 bytes each (unlike window properties).
        float value = 0;
        std::memcpy(&value, speed.data, sizeof value);
        values.speed = value;
    }
    Property profile;
    // Needs at least the adaptive and flat flags as 8-bit integers; acceleration reads as on
    // exactly when the adaptive flag is set.
    if (c.profile != None && ReadProperty(c.display, device, c.profile, profile) &&
        profile.type == XA_INTEGER && profile.format == 8 && profile.items >= 2) {
        // Adaptive, flat (and custom in newer drivers): one of them is on.
        values.acceleration = profile.data[0] != 0;
    }
    return values;
}

void X11Pointer::Write(std::size_t target, const DesktopPointerValues& values) {
    Connection& c = *connection_;
    ErrorTrap trap(c.display);
    if (!libinput_) {
        // Without an acceleration value the core pointer is left as it is.
        if (!values.acceleration) return;
        int numerator = 0, denominator = 0, threshold = 0;
        // The current control is read only for its threshold; acceleration becomes
        // CoreAccelerationOn/1 when on and 1/1 when off.
        XGetPointerControl(c.display, &numerator, &denominator, &threshold);
        // The threshold stays as it was.
        XChangePointerControl(c.display, True, False, *values.acceleration ? CoreAccelerationOn : 1,
                              1, threshold);
        return;
    }
    // As in Read, a target past the list is ignored.
    if (target >= mice_.size()) return;
    const int device = mice_[target];
    // Speed is written only when the server knows the FLOAT atom, as one 32-bit item holding the
    // float's bytes.
    if (values.speed && c.floatType != None) {
        const float speed = static_cast<float>(*values.speed);
        std::array<unsigned char, sizeof speed> item{};
        std::memcpy(item.data(), &speed, sizeof speed);
        XIChangeProperty(c.display, device, c.speed, c.floatType, 32, PropModeReplace, item.data(),
                         1);
    }
    Property profile;
    // The profile is read first to learn how many flags the driver has.
    if (values.acceleration && c.profile != None &&
        ReadProperty(c.display, device, c.profile, profile) && profile.format == 8 &&
        profile.items >= 2) {
        std::array<unsigned char, 16> flags{};
        // Writes as many flags as were read, at most 16, all zero but one: index 0 (adaptive) for
        // on, 1 (flat) for off; e.g. three flags with acceleration off become 0, 1, 0.
        const std::size_t items = std::min<std::size_t>(profile.items, flags.size());
        flags[*values.acceleration ? 0 : 1] = 1;
        XIChangeProperty(c.display, device, c.profile, XA_INTEGER, 8, PropModeReplace, flags.data(),
                         static_cast<int>(items));
    }
}

}  // namespace korvane
