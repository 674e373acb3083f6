#include "ui/font_choice.h"

#include <algorithm>
#include <array>
#include <optional>

namespace korvane {

namespace {

// fonts-liberation and fonts-wqy-microhei provide one family of each list on Debian.
constexpr std::array<std::u16string_view, 2> ArialStandIns{u"Liberation Sans", u"Arimo"};
constexpr std::array<std::u16string_view, 3> SimSunStandIns{u"SimSun", u"WenQuanYi Micro Hei",
                                                            u"Noto Sans CJK SC"};
constexpr std::array<std::u16string_view, 3> JhengHeiStandIns{
    u"Microsoft JhengHei", u"WenQuanYi Micro Hei", u"Noto Sans CJK TC"};

bool IsInstalled(std::span<const std::u16string> installed, std::u16string_view family) {
    return std::find(installed.begin(), installed.end(), family) != installed.end();
}

// The font itself when installed, else its first installed stand-in.
std::optional<std::u16string_view> InstalledFamily(std::span<const std::u16string> installed,
                                                   std::u16string_view requested) {
    // Returns the requested view, not the matching installed string, so the result keeps pointing
    // at constant data.
    if (IsInstalled(installed, requested)) return requested;
    for (auto family : FontStandIns(requested)) {
        if (IsInstalled(installed, family)) return family;
    }
    return std::nullopt;
}

}  // namespace

std::span<const std::u16string_view> FontStandIns(std::u16string_view requested) {
    if (requested == LocalText(Language::English, FontNameLine)) return ArialStandIns;
    if (requested == LocalText(Language::SimplifiedChinese, FontNameLine)) return SimSunStandIns;
    if (requested == LocalText(Language::TraditionalChinese, FontNameLine)) {
        return JhengHeiStandIns;
    }
    return {};
}

FontChoice ChooseFont(const LanguageChoice& lists,
                      std::span<const std::u16string> installedFamilies) {
    const auto candidate = LocalText(lists.active, FontNameLine);
    const auto fallback = LocalText(lists.system, FontNameLine);
    const auto candidateFamily = InstalledFamily(installedFamilies, candidate);
    // The system font is tried only when the active one has no installed family: with only
    // WenQuanYi Micro Hei installed, active German and system Simplified Chinese give that family,
    // requested as the system's font.
    if (!candidateFamily) {
        if (const auto fallbackFamily = InstalledFamily(installedFamilies, fallback)) {
            return {fallback, *fallbackFamily};
        }
    }
    return {candidate, candidateFamily.value_or(candidate)};
}

}  // namespace korvane
