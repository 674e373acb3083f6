/*
 * Maps a profile's pointer settings into the desktop's terms and applies them. WantedDesktopValues
 * maps each setting the desktop accepts and drops values outside their ranges.
 * ChangedDesktopValues keeps only the wanted values that differ from what a target reports.
 * ApplyPointerSettingsTo runs both for each target and writes just that difference, so a setting
 * the desktop cannot read back is never written.
 */
#include "pointer/pointer_mapping.h"

#include <cmath>

namespace korvane {

namespace {

// Speeds read back from the desktop may be rounded (libinput keeps a 32-bit float).
constexpr double SpeedTolerance = 1e-3;

}  // namespace

// The two halves have different slopes so that both ends land on ±1. Traced: 1 gives -9/9 = -1, 5
// gives -5/9 ≈ -0.556, 10 gives 0, 15 gives 5/10 = 0.5 and 20 gives 10/10 = 1. Values 0 and 21
// give none.
std::optional<double> DesktopSpeedOf(std::int32_t pointerSpeed) {
    if (pointerSpeed < 1 || pointerSpeed > 20) return std::nullopt;
    const double offset = pointerSpeed - 10;
    return pointerSpeed <= 10 ? offset / 9.0 : offset / 10.0;
}

std::optional<bool> DesktopAccelerationOf(std::uint8_t enhancePrecision) {
    // Only 0 and 1 map (to false and true); 2 and above give none.
    if (enhancePrecision > 1) return std::nullopt;
    return enhancePrecision == 1;
}

std::optional<std::int32_t> DesktopDoubleClickOf(std::int32_t doubleClickTime) {
    if (doubleClickTime < 200 || doubleClickTime > 900) return std::nullopt;
    return doubleClickTime;
}

DesktopPointerValues WantedDesktopValues(const PointerSettings& settings,
                                         const AcceptedPointerSettings& accepted) {
    DesktopPointerValues wanted;
    if (accepted.speed) wanted.speed = DesktopSpeedOf(settings.pointerSpeed.get());
    if (accepted.acceleration)
        wanted.acceleration = DesktopAccelerationOf(settings.enhancePrecision);
    if (accepted.doubleClick)
        wanted.doubleClickMs = DesktopDoubleClickOf(settings.doubleClickTime.get());
    return wanted;
}

DesktopPointerValues ChangedDesktopValues(const DesktopPointerValues& wanted,
                                          const DesktopPointerValues& current) {
    DesktopPointerValues changed;
    // A value is written only when both the wanted and the read value exist. Example: wanted 0.5
    // against a read 0.4995 differs by 0.0005, which is within the tolerance, so the speed is left
    // unwritten.
    if (wanted.speed && current.speed &&
        std::fabs(*wanted.speed - *current.speed) > SpeedTolerance) {
        changed.speed = wanted.speed;
    }
    if (wanted.acceleration && current.acceleration &&
        *wanted.acceleration != *current.acceleration) {
        changed.acceleration = wanted.acceleration;
    }
    if (wanted.doubleClickMs && current.doubleClickMs &&
        *wanted.doubleClickMs != *current.doubleClickMs) {
        changed.doubleClickMs = wanted.doubleClickMs;
    }
    return changed;
}

void ApplyPointerSettingsTo(DesktopPointer& desktop, const PointerSettings& settings) {
    const DesktopPointerValues wanted = WantedDesktopValues(settings, desktop.Accepts());
    // When the desktop accepts nothing, or every accepted value was out of range, no target is
    // counted or read.
    if (wanted.empty()) return;
    const std::size_t targets = desktop.TargetCount();
    // Each target is read and compared on its own; a target whose values already match gets no
    // Write call.
    for (std::size_t target = 0; target < targets; ++target) {
        const DesktopPointerValues changed = ChangedDesktopValues(wanted, desktop.Read(target));
        if (!changed.empty()) desktop.Write(target, changed);
    }
}

// Names are joined in a fixed order with ", "; the result is empty when nothing is accepted.
std::string AcceptedSettingsText(const AcceptedPointerSettings& accepted) {
    std::string text;
    const auto add = [&text](bool taken, const char* name) {
        if (!taken) return;
        if (!text.empty()) text += ", ";
        text += name;
    };
    add(accepted.speed, "pointer speed");
    add(accepted.acceleration, "acceleration");
    add(accepted.doubleClick, "double-click time");
    return text;
}

}  // namespace korvane
