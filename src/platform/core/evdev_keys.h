#pragma once
// Linux input-event key codes (the X11 and Wayland key code minus 8) as the Windows virtual
// keys and extended flag that the key table is indexed by. The code names the physical key,
// so the keyboard layout never changes which key is stored.

#include <cstdint>
#include <optional>

namespace korvane {

struct WindowsKey {
    std::uint8_t vk;
    bool extended;

    bool operator==(const WindowsKey&) const = default;
};

// The first evdev code past the highest one the table knows.
inline constexpr unsigned EvdevCodeLimit = 256;

std::optional<WindowsKey> WindowsKeyFromEvdev(unsigned evdevCode);

}  // namespace korvane
