// The name table: every element the windows need has a name in every language, and names
// are made of what the element shows.

#include "ui/element_names.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "configuration/byte_image.h"
#include "skin/skin.h"
#include "support/temp_dir.h"
#include "ui/skin_names.h"

namespace korvane {
namespace {

constexpr std::array AllLanguages{Language::English, Language::SimplifiedChinese,
                                  Language::TraditionalChinese, Language::German};

// A skin without pictures whose elements have the given names, one 10 x 10 square each.
std::unique_ptr<TSkin> SkinOf(const test::TempDir& dir, const std::vector<std::string>& names,
                              const std::string& file = "names.ini") {
    std::ofstream ini(dir.path() / file);
    ini << "[BUTTONPOS]\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        ini << "e" << i << "=" << names[i] << "," << i * 10 << ",0,10,10\n";
    }
    ini.close();
    return ReadSkin(dir.path().string() + "/", file);
}

TEST(ElementNames, EveryRequiredElementHasANameInEveryLanguage) {
    std::vector<std::string> required;
    for (const skin_names::SkinFile& file : skin_names::SkinFiles()) {
        for (const skin_names::Names group : file.required) {
            for (const std::string_view name : group) required.emplace_back(name);
        }
    }
    for (const std::string& name : required) EXPECT_TRUE(HasElementName(name)) << name;

    test::TempDir dir;
    const auto skin = SkinOf(dir, required);
    ASSERT_TRUE(skin);
    for (const Language language : AllLanguages) {
        const ElementNames table(language);
        for (const TSkinButton& e : skin->Buttons()) {
            // Colour cells are named by their colour; every other element by words.
            if (e.Name.front() == '[') continue;
            EXPECT_FALSE(table.Describe(*skin, e).name.empty())
                << e.Name << " in language " << static_cast<int>(language);
        }
    }
}

// The message of a skinned dialog is part of its pictures; screen readers get it in words.
TEST(ElementNames, EveryDialogSaysItsMessageInEveryLanguage) {
    for (const Language language : AllLanguages) {
        const ElementNames table(language);
        for (const std::string_view file :
             {skin_names::ResetWarningFile, skin_names::ClickWarningFile,
              skin_names::MacroSetWarningFile, skin_names::DeleteMacroWarningFile}) {
            EXPECT_FALSE(table.WindowMessage(file).empty()) << file;
        }
        EXPECT_TRUE(table.WindowMessage(skin_names::FrameFile).empty());
    }
}

// A dialog's buttons are read as their pictures label them: a question's OK button says what
// it does, in every language.
TEST(ElementNames, DialogButtonsSayWhatTheirPicturesShow) {
    using Words = std::array<std::u16string_view, 4>;  // by Language
    const Words ok{u"OK", u"确定", u"確定", u"OK"};
    const Words cancel{u"Cancel", u"取消", u"取消", u"Abbrechen"};
    const Words close{u"Close", u"关闭", u"關閉", u"Schließen"};
    const Words none{};
    struct Case {
        std::string_view file;
        Words ok;
        Words cancel;  // none where the dialog has no cancel button
    };
    const Case cases[] = {
        {skin_names::ResetWarningFile, {u"Reset", u"重置", u"重設", u"Zurücksetzen"}, cancel},
        {skin_names::ClickWarningFile, ok, none},
        {skin_names::MacroSetWarningFile, ok, none},
        {skin_names::DeleteMacroWarningFile, {u"Delete", u"删除", u"刪除", u"Löschen"}, cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir dir;
        const auto skin =
            SkinOf(dir, {"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_EXIT"}, std::string(c.file));
        ASSERT_TRUE(skin);
        for (const Language language : AllLanguages) {
            SCOPED_TRACE(static_cast<int>(language));
            const ElementNames table(language);
            const auto name = [&](std::string_view element) {
                return Utf16ToUtf8(table.Describe(*skin, *skin->FindButton(element)).name);
            };
            const auto index = static_cast<std::size_t>(language);
            EXPECT_EQ(name("BUTTON_OK"), Utf16ToUtf8(c.ok[index]));
            if (!c.cancel[index].empty()) {
                EXPECT_EQ(name("BUTTON_CANCEL"), Utf16ToUtf8(c.cancel[index]));
            }
            // The title bar's close box.
            EXPECT_EQ(name("BUTTON_EXIT"), Utf16ToUtf8(close[index]));
        }
    }
}

TEST(ElementNames, NamesAreMadeOfWhatTheElementShows) {
    test::TempDir dir;
    const auto skin = SkinOf(
        dir, {"Profile2", "Profile 2 name", "[2][3]", "Spin Pointer Speed", "Btn1", "Battery",
              "Macro", "DPI3", "BUTTON_APPLY", "Firmware Version", "Unknown", "Win+"});
    ASSERT_TRUE(skin);
    skin->SetCaption("Profile 2 name", u"Shooter");
    skin->MakeSwatch("[2][3]");
    skin->SetColor("[2][3]", RgbColour(0, 255, 255));
    skin->MakeSpin("Spin Pointer Speed", -5, 5, 2, true, u"");
    skin->SetCaption("Btn1", u"Left Click");
    skin->SetCaption("Battery", u"80%");
    skin->MakeSlider("DPI3", 0, 5, 2, false, true, false);
    skin->SetCaption("Firmware Version", u"V1.07");
    const auto describe = [&](Language language, std::string_view name) {
        return ElementNames(language).Describe(*skin, *skin->FindButton(name));
    };
    struct Case {
        Language language;
        const char* element;
        std::u16string name;
        std::u16string description;
        AccessRole role;
    };
    const Case cases[] = {
        {Language::English, "Profile2", u"Profile 2, Shooter", u"", AccessRole::PushButton},
        {Language::German, "Profile2", u"Profil 2, Shooter", u"", AccessRole::PushButton},
        // Linux desktops call the Windows key Super.
        {Language::English, "Win+", u"Super key", u"", AccessRole::PushButton},
        {Language::German, "Win+", u"Super-Taste", u"", AccessRole::PushButton},
        {Language::English, "[2][3]", u"#00FFFF", u"", AccessRole::PushButton},
        // A spin box's caption is its value: the name stays the table's.
        {Language::English, "Spin Pointer Speed", u"Pointer speed", u"", AccessRole::SpinBox},
        {Language::English, "Btn1", u"Left Click", u"Button 1", AccessRole::PushButton},
        {Language::SimplifiedChinese, "Battery", u"电池, 80%", u"", AccessRole::Label},
        // "Macro" is a page tab only where it is a radio button (the frame's page buttons).
        {Language::English, "Macro", u"Macro", u"", AccessRole::PushButton},
        {Language::TraditionalChinese, "Macro", u"巨集", u"", AccessRole::PushButton},
        {Language::English, "DPI3", u"DPI level 3", u"", AccessRole::Slider},
        {Language::German, "BUTTON_APPLY", u"Übernehmen", u"", AccessRole::PushButton},
        {Language::English, "Firmware Version", u"Firmware version, V1.07", u"", AccessRole::Label},
        // An element the table does not know is read by its own name.
        {Language::English, "Unknown", u"Unknown", u"", AccessRole::PushButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const ElementDescription d = describe(c.language, c.element);
        EXPECT_EQ(Utf16ToUtf8(d.name), Utf16ToUtf8(c.name));
        EXPECT_EQ(Utf16ToUtf8(d.description), Utf16ToUtf8(c.description));
        EXPECT_EQ(d.role, c.role);
    }
    skin->MakeCheck("Macro", 1);
    EXPECT_EQ(describe(Language::English, "Macro").role, AccessRole::PageTab);
    // A profile without a name of its own shows the default, which is not said twice.
    skin->SetCaption("Profile 2 name", u"Profile 2");
    EXPECT_EQ(Utf16ToUtf8(describe(Language::English, "Profile2").name), "Profile 2");
}

}  // namespace
}  // namespace korvane
