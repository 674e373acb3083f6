#pragma once
// The two device types of the mouse and the names their files carry.

#include <QString>
#include <array>

namespace skingen {

enum class Device { VX14, VX18 };
inline constexpr std::array<Device, 2> Devices = {Device::VX14, Device::VX18};

inline QString modelName(Device d) {
    return d == Device::VX14 ? QStringLiteral("VX14") : QStringLiteral("VX18");
}

}  // namespace skingen
