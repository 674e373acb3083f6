/*
 * Lists the factory settings as key and value pairs in write order. The device IDs come from
 * korvane's defaults and the battery values from a default-constructed korvane::BatterySettings.
 */
#include "factory_settings.h"

#include <cstdio>

#include "configuration/device_config.h"

namespace skingen {

namespace {

// Formats at least four upper-case hex digits with leading zeros; for example, 1234 becomes
// "04D2".
std::string Hex4(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> factorySettings() {
    const korvane::BatterySettings battery;
    return {
        {"VID", Hex4(korvane::DefaultVendorId)},
        {"PID", Hex4(korvane::DefaultProductId)},
        {"CurrentProfile", "0"},
        {"WWW", ""},
        {"Online", ""},
        {"Online1", ""},
        {"BatteryMaxVol", std::to_string(battery.maxVol)},
        {"BatteryMinVol", std::to_string(battery.minVol)},
        {"BatteryDetectPercent", std::to_string(battery.detectPercent)},
        {"BatteryValidMin", std::to_string(battery.validMin)},
        {"BatteryValidMax", std::to_string(battery.validMax)},
        {"PointerSettingsToDesktop", "1"},
    };
}

}  // namespace skingen
