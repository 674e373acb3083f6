#pragma once
// What the windows follow of the device link; the link never calls them. The main window shows
// on the first arrival and closes on an unplug by the connection state; the windows, the tray
// and the pop-up take no input while a profile is being sent; the pages showing the active DPI
// level refresh when the mouse changes it.

#include <functional>

#include "device/connection.h"
#include "device/notifier.h"

namespace korvane {

class LinkStates {
public:
    virtual ~LinkStates() = default;

    virtual ConnectionState connectionState() const = 0;
    [[nodiscard]] virtual Subscription SubscribeConnectionState(
        std::function<void(const ConnectionState& state)> listener) = 0;
    // True from before the first byte of an apply or a switch until after its last; the
    // listeners are called synchronously, since a send runs the event loop and a click
    // handled in between must find the windows already closed to input.
    virtual bool sending() const = 0;
    [[nodiscard]] virtual Subscription SubscribeSending(
        std::function<void(const bool& sending)> listener) = 0;
    // The mouse changed the active DPI level of the profile being edited.
    [[nodiscard]] virtual Subscription SubscribeEditedLevel(std::function<void()> listener) = 0;
};

}  // namespace korvane
