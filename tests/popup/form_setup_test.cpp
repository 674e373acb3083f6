// TFormSetup on the generated skins, offscreen: what opens, what OK and the check boxes do, and
// the bounds of its edits.

#include "popup/form_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "configuration/button_functions.h"
#include "configuration/checksum.h"
#include "skin/skin.h"
#include "support/temp_dir.h"
#include "ui/skin_names.h"

namespace korvane {
namespace {

const std::string SkinFolder = std::string(KORVANE_PROGRAM_FOLDER) + "/skins/";

class FormSetupTest : public ::testing::Test {
protected:
    test::TempDir dir;
    MacroBook macros{dir / "config" / "macro.kmq"};
    QWidget main;
    std::vector<std::u16string> notices;
    TFormSetup popup{SkinFolder, &main, macros, Language::English,
                     [this](std::u16string_view text) { notices.emplace_back(text); }};

    static MacroRecord Button(std::string_view item) {
        MacroRecord record{};
        record.action = FindFunctionTemplate(item)->action;
        return record;
    }

    // Opens the mode for `record`, runs `whileShown` once the window shows (it ends the
    // showing), and gives what the showing ended with.
    PopupResult Open(PopupMode mode, MacroRecord& record, std::function<void()> whileShown) {
        QTimer::singleShot(0, &popup, whileShown);
        return popup.ShowSetupPopup(skin_names::PopupModeFiles[static_cast<int>(mode)], mode,
                                    record);
    }

    void Click(std::string_view name) {
        TSkin* skin = popup.skin();
        ASSERT_TRUE(skin);
        const TSkinButton* e = skin->FindButton(name);
        ASSERT_TRUE(e) << name;
        const auto& r = e->Area.Rect;
        const std::int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        popup.ClickActivate();
        skin->MouseInput(x, y, true);
        skin->MouseInput(x, y, false);
        popup.EndClickActivation();
    }

    const TSkinButton& Element(std::string_view name) { return *popup.skin()->FindButton(name); }
};

TEST_F(FormSetupTest, AMissingSkinOpensNothing) {
    MacroRecord record = Button("HotKey");
    const MacroRecord before = record;
    EXPECT_EQ(popup.ShowSetupPopup("no_such_skin.ini", PopupMode::KeyCombination, record),
              PopupResult::Cancel);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

TEST_F(FormSetupTest, OkWithoutKeyOrModifierKeepsTheButton) {
    MacroRecord record = Button("HotKey");
    const MacroRecord before = record;
    EXPECT_EQ(Open(PopupMode::KeyCombination, record, [this] { Click("OK"); }),
              PopupResult::Cancel);
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

TEST_F(FormSetupTest, NoneDisablesTheModifiersAndOkKeepsTheirFlags) {
    MacroRecord record = Button("HotKey");
    record.name.bytes[1] = 1;  // Ctrl
    EXPECT_EQ(Open(PopupMode::KeyCombination, record,
                   [this] {
                       EXPECT_TRUE(Element("Ctrl").Checked);
                       Click("None");
                       EXPECT_FALSE(Element("Ctrl").Checked);
                       EXPECT_FALSE(Element("Ctrl").Enabled);
                       Click("Ctrl");  // disabled: nothing changes
                       EXPECT_FALSE(Element("Ctrl").Checked);
                       popup.keyEdit().setKey(QStringLiteral("F1"), 0x45);
                       Click("OK");
                   }),
              PopupResult::Ok);
    EXPECT_EQ(record.name.bytes[0], 1);
    EXPECT_EQ(record.name.bytes[1], 1);
    ASSERT_EQ(record.action.eventCount, 2);
    EXPECT_EQ(record.action.eventCodes[0], 0x45);
}

TEST_F(FormSetupTest, EditsShowTheLowerSpeedAndHoldTheTimesWithinTwenty) {
    MacroRecord record = Button("KeyboardRepeat");
    Open(PopupMode::KeyboardFireKey, record, [this] {
        EXPECT_EQ(popup.speedEdit().text(), QStringLiteral("2"));
        EXPECT_EQ(popup.repeatEdit().text(), QStringLiteral("0"));
        EXPECT_TRUE(popup.keyEdit().isReadOnly());
        popup.repeatEdit().setText(QStringLiteral("25"));
        EXPECT_EQ(popup.repeatEdit().text(), QStringLiteral("20"));
        popup.speedEdit().setText(QStringLiteral("999"));
        EXPECT_EQ(popup.speedEdit().text(), QStringLiteral("255"));
        popup.Close(false);
    });
}

TEST_F(FormSetupTest, MacroSelectionWithoutMacrosShowsNothing) {
    MacroRecord record = Button("MacroSelect");
    bool shown = false;
    EXPECT_EQ(
        Open(PopupMode::MacroSelection, record, [&shown, this] { shown = popup.isVisible(); }),
        PopupResult::NoMacros);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(notices.empty());  // the caller says why, beside the clicked button
}

}  // namespace
}  // namespace korvane
