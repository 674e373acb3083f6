/*
 * Picks the first non-empty of LC_ALL, LC_MESSAGES and LANG, then drops any codeset or modifier
 * and looks the remaining name up in a four-entry table, falling back to English (United States).
 */
#include "ui/system_language.h"

#include <array>
#include <utility>

namespace korvane {

std::string_view MessagesLocale(const LocaleEnvironment& environment) {
    for (auto value : {environment.lcAll, environment.lcMessages, environment.lang}) {
        if (!value.empty()) return value;
    }
    return {};
}

std::uint16_t LanguageIdOfLocale(std::string_view locale) {
    // The codeset and the modifier do not change the language.
    const auto nameEnd = locale.find_first_of(".@");
    // Without '.' or '@', find gives npos and substr keeps the whole string; "de_DE.UTF-8@euro"
    // becomes "de_DE".
    const auto name = locale.substr(0, nameEnd);
    constexpr std::array<std::pair<std::string_view, std::uint16_t>, 4> ids{{
        {"zh_CN", 0x0804},
        {"zh_TW", 0x0404},
        {"zh_HK", 0x0C04},
        {"de_DE", 0x0407},
    }};
    for (const auto& [localeName, id] : ids) {
        if (name == localeName) return id;
    }
    return EnglishUnitedStatesId;
}

std::uint16_t SystemLanguageId(const LocaleEnvironment& environment) {
    return LanguageIdOfLocale(MessagesLocale(environment));
}

}  // namespace korvane
