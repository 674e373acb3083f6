#pragma once
// The system's language from the POSIX locale variables, as the Windows language id that
// chooses the system list.

#include <cstdint>
#include <string_view>

namespace korvane {

// The values of LC_ALL, LC_MESSAGES and LANG; an unset variable is empty.
struct LocaleEnvironment {
    std::string_view lcAll;
    std::string_view lcMessages;
    std::string_view lang;
};

inline constexpr std::uint16_t EnglishUnitedStatesId = 0x0409;

// The locale that decides the language of messages: the first variable that is not empty.
std::string_view MessagesLocale(const LocaleEnvironment& environment);

// "language_TERRITORY[.codeset][@modifier]": zh_CN 0x0804, zh_TW 0x0404, zh_HK 0x0C04,
// de_DE 0x0407; every other locale, "C", "POSIX" and the empty one, 0x0409.
std::uint16_t LanguageIdOfLocale(std::string_view locale);

std::uint16_t SystemLanguageId(const LocaleEnvironment& environment);

}  // namespace korvane
