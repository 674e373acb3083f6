#include "ui/font_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "configuration/byte_image.h"

namespace korvane {
namespace {

// requested is the font name the chosen list asks for, and family is the installed family used.
// The requested name can switch to the system list's font, as in the Traditional Chinese system
// case. When nothing matches, family falls back to the requested name.
TEST(ChooseFont, ActiveListFontUnlessOnlyTheSystemListFontIsInstalled) {
    struct Case {
        const char* what;
        int setting;
        std::uint16_t systemId;
        std::vector<std::u16string> installed;
        std::u16string_view requested;
        std::u16string_view family;
    };
    const Case cases[] = {
        {"German on English, Arial installed", 3, 0x0409, {u"Arial"}, u"Arial", u"Arial"},
        {"English through its metric twin",
         -1,
         0x0409,
         {u"DejaVu Sans", u"Liberation Sans"},
         u"Arial",
         u"Liberation Sans"},
        {"Arial itself before its twin",
         0,
         0x0409,
         {u"Liberation Sans", u"Arial"},
         u"Arial",
         u"Arial"},
        {"Simplified Chinese font missing: system font", 1, 0x0409, {u"Arial"}, u"Arial", u"Arial"},
        {"Simplified Chinese through the CJK family",
         1,
         0x0409,
         {u"Liberation Sans", u"WenQuanYi Micro Hei"},
         u"宋体",
         u"WenQuanYi Micro Hei"},
        {"Simplified Chinese font itself",
         -1,
         0x0804,
         {u"WenQuanYi Micro Hei", u"宋体"},
         u"宋体",
         u"宋体"},
        {"Traditional Chinese through its English name",
         2,
         0x0409,
         {u"WenQuanYi Micro Hei", u"Microsoft JhengHei"},
         u"微軟正黑體",
         u"Microsoft JhengHei"},
        {"Traditional Chinese system, English chosen, nothing Latin",
         0,
         0x0404,
         {u"WenQuanYi Micro Hei"},
         u"微軟正黑體",
         u"WenQuanYi Micro Hei"},
        {"neither installed: the active list's font",
         1,
         0x0409,
         {u"DejaVu Sans"},
         u"宋体",
         u"宋体"},
        {"nothing installed", -1, 0x0407, {}, u"Arial", u"Arial"},
        {"names compare case-sensitively",
         0,
         0x0409,
         {u"arial", u"liberation sans"},
         u"Arial",
         u"Arial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A setting of -1 leaves the active list to the system language id, as the language list
        // tests show.
        const auto choice = ChooseFont(ChooseLanguageLists(c.setting, c.systemId), c.installed);
        EXPECT_EQ(Utf16ToUtf8(choice.requested), Utf16ToUtf8(c.requested));
        EXPECT_EQ(Utf16ToUtf8(choice.family), Utf16ToUtf8(c.family));
    }
}

// FontStandIns maps a list font name to families that can be used in its place. A name that no
// list uses, such as Tahoma, has none.
TEST(FontStandIns, EveryListFontHasAnInstallableStandIn) {
    // The families of fonts-liberation and fonts-wqy-microhei, which the program depends on.
    const std::u16string_view shipped[] = {u"Liberation Sans", u"WenQuanYi Micro Hei"};
    for (auto list : {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese,
                      Language::German}) {
        const auto standIns = FontStandIns(LocalText(list, FontNameLine));
        SCOPED_TRACE(static_cast<int>(list));
        bool found = false;
        for (auto family : standIns) {
            for (auto s : shipped) found = found || family == s;
        }
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(FontStandIns(u"Tahoma").empty());
}

}  // namespace
}  // namespace korvane
