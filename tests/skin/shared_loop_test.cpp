// The window code includes the skin engine and the device link together; both must run their
// timers on the one event-loop interface, so this unit only has to compile.
#include <type_traits>
#include <utility>

#include "device/device_link.h"
#include "skin/skin.h"

namespace korvane {

static_assert(std::is_same_v<decltype(std::declval<SkinOwner&>().CreateTimer()),
                             decltype(std::declval<EventLoop&>().CreateTimer())>);

}  // namespace korvane
