#pragma once
// The four parallel language lists of the user interface. Every localised text is a line
// number; line n means the same thing in every list, and line 77 names the list's font.

#include <cstdint>
#include <string_view>

namespace korvane {

// The values of the `Language` setting that pick a list.
enum class Language : int {
    English = 0,
    SimplifiedChinese = 1,
    TraditionalChinese = 2,
    German = 3,
};

inline constexpr int LanguageLineCount = 78;
inline constexpr int FontNameLine = 77;

// Line `line` of the list; empty when the line is negative or past the end.
std::u16string_view LocalText(Language list, int line);

// The system list follows the operating system's language; the active list is the one the
// user interface speaks.
struct LanguageChoice {
    Language system = Language::English;
    Language active = Language::English;

    std::u16string_view text(int line) const { return LocalText(active, line); }
};

// Only these exact Windows language ids have a list of their own; every other id, other
// Chinese and German variants included, gets English.
Language LanguageForSystemId(std::uint16_t languageId);

// `languageSetting` 0 to 3 picks a list; any other value (-1 by default) follows the system.
LanguageChoice ChooseLanguageLists(int languageSetting, std::uint16_t systemLanguageId);

}  // namespace korvane
