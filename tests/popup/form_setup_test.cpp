// TFormSetup on the generated skins, offscreen: what opens, what OK and the check boxes do, and
// the bounds of its edits.

#include "popup/form_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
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
    bool Open(PopupMode mode, MacroRecord& record, std::function<void()> whileShown) {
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
    EXPECT_FALSE(popup.ShowSetupPopup("no_such_skin.ini", PopupMode::KeyCombination, record));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

TEST_F(FormSetupTest, OkWithoutKeyOrModifierKeepsTheButton) {
    MacroRecord record = Button("HotKey");
    const MacroRecord before = record;
    EXPECT_FALSE(Open(PopupMode::KeyCombination, record, [this] { Click("OK"); }));
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

TEST_F(FormSetupTest, NoneDisablesTheModifiersAndOkKeepsTheirFlags) {
    MacroRecord record = Button("HotKey");
    record.name.bytes[1] = 1;  // Ctrl
    EXPECT_TRUE(Open(PopupMode::KeyCombination, record, [this] {
        EXPECT_TRUE(Element("Ctrl").Checked);
        Click("None");
        EXPECT_FALSE(Element("Ctrl").Checked);
        EXPECT_FALSE(Element("Ctrl").Enabled);
        Click("Ctrl");  // disabled: nothing changes
        EXPECT_FALSE(Element("Ctrl").Checked);
        popup.keyEdit().setKey(QStringLiteral("F1"), 0x45);
        Click("OK");
    }));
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

TEST_F(FormSetupTest, MacroSelectionWithoutMacrosSaysWhyAndShowsNothing) {
    MacroRecord record = Button("MacroSelect");
    bool shown = false;
    EXPECT_FALSE(
        Open(PopupMode::MacroSelection, record, [&shown, this] { shown = popup.isVisible(); }));
    EXPECT_FALSE(shown);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], u"No macros yet: make one on the Macro page");
}

// While the key edit captures, every key is the capture's: Tab does not leave the edit and
// Escape does not cancel. Without a capture, Escape is Cancel and Tab walks the ring.
TEST_F(FormSetupTest, KeysGoToTheCaptureFirstAndOtherwiseWorkTheWindow) {
    MacroRecord record = Button("HotKey");
    const MacroRecord before = record;
    EXPECT_FALSE(Open(PopupMode::KeyCombination, record, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
        ASSERT_TRUE(popup.keyEdit().hasFocus());
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Space}) {
            QTest::keyClick(popup.windowHandle(), key);
        }
        EXPECT_TRUE(popup.isVisible());
        EXPECT_TRUE(popup.keyEdit().hasFocus());
        EXPECT_EQ(popup.focusedElement(), nullptr);
        Click("Cancel");
    }));
    std::vector<std::string> stops;
    EXPECT_FALSE(Open(PopupMode::MouseFireKey, record, [&stops, this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
        while (stops.size() < 10 && (stops.empty() || stops.back() != "Cancel")) {
            QTest::keyClick(&popup, Qt::Key_Tab);
            const TSkinButton* e = popup.focusedElement();
            stops.push_back(e ? e->Name : "edit");
        }
        // Space on anything but Cancel might open a menu: end the showing then.
        if (stops.back() == "Cancel") {
            QTest::keyClick(&popup, Qt::Key_Space);
        } else {
            popup.Close(false);
        }
    }));
    // Activation gives the speed edit the focus; in reading order the times edit, OK and
    // Cancel follow.
    EXPECT_EQ(stops, (std::vector<std::string>{"edit", "OK", "Cancel"}));
    EXPECT_FALSE(Open(PopupMode::MouseFireKey, record, [this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
        QTest::keyClick(&popup, Qt::Key_Escape);
    }));
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

}  // namespace
}  // namespace korvane
