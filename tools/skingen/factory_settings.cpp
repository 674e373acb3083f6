#include "factory_settings.h"

namespace skingen {

std::vector<std::pair<std::string, std::string>> factorySettings() {
    return {
        {"VID", "258A"},
        {"PID", "1007"},
        {"CurrentProfile", "0"},
        {"WWW", ""},
        {"Online", ""},
        {"Online1", ""},
        {"BatteryMaxVol", "420"},
        {"BatteryMinVol", "300"},
        {"BatteryDetectPercent", "50"},
        {"BatteryValidMin", "0"},
        {"BatteryValidMax", "249"},
    };
}

}  // namespace skingen
