// The help line names the settings the desktop takes, in the user's language.
#include "ui/pointer_note.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// Each case gives a language, whether sending pointer settings is turned on, and which settings
// the desktop accepts, with the exact help line expected. From the cases, the three flags stand
// for pointer speed, acceleration and double-click time, in that order.
TEST(PointerNoteTest, NamesWhatTheDesktopTakes) {
    struct Case {
        Language language;
        bool enabled;
        AcceptedPointerSettings accepted;
        std::u16string text;
    };
    // The cases cover all three settings, one alone, two, none (empty braces give the "takes no
    // pointer settings" line), and sending turned off, where the accepted flags make no
    // difference.
    const Case cases[] = {
        {Language::English,
         true,
         {true, true, true},
         u"Apply also sets on the desktop, for every mouse: pointer speed, acceleration, "
         u"double-click time"},
        {Language::English,
         true,
         {false, true, false},
         u"Apply also sets on the desktop, for every mouse: acceleration"},
        {Language::SimplifiedChinese,
         true,
         {true, true, false},
         u"应用时也会为桌面上的所有鼠标设置：指针速度、加速"},
        {Language::German,
         true,
         {},
         u"Dieser Desktop übernimmt keine Zeigereinstellungen; sie "
         u"bleiben im Profil"},
        {Language::TraditionalChinese,
         false,
         {true, true, true},
         u"指標設定只儲存在設定檔中：config.ini 已關閉將其傳送到桌面"},
    };
    for (const Case& c : cases) {
        // The comparison is exact, so separators and punctuation in each language must match.
        EXPECT_EQ(PointerNoteText(c.language, c.enabled, c.accepted), c.text);
    }
}

}  // namespace
}  // namespace korvane
