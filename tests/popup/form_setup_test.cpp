// TFormSetup on the generated skins, offscreen: what opens, what OK and the check boxes do, and
// the bounds of its edits.

#include "popup/form_setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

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
        popup.EndModal(DialogResult::Cancel);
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

// The manager's widgets draw one model: the Macro page's key-sequence list shows what the
// pop-up's shows, the times and fixed-delay edits hold their bounds, and OK gives the button
// the chosen macro with the chosen loop mode while writing the macro file.
TEST_F(FormSetupTest, TheManagerDrawsOneModelAndOkGivesTheChosenMacro) {
    macros.load(true);
    for (const auto& [name, key] : {std::pair{u"first", 0x01}, std::pair{u"second", 0x02}}) {
        const int row = macros.newMacro();
        macros.working.name.set(name);
        macros.appendEvent(static_cast<std::uint8_t>(key), true);
        macros.appendEvent(static_cast<std::uint8_t>(key), false);
        ASSERT_TRUE(macros.storeWorkingRecord(row));
    }
    ASSERT_TRUE(macros.save());
    MacroRecord record = Button("MacroManagement");
    EXPECT_EQ(Open(PopupMode::MacroManager, record,
                   [this] {
                       ManagerControls& shown = popup.popupControls();
                       ASSERT_EQ(shown.names().count(), 2);
                       EXPECT_EQ(shown.names().currentRow(), 0);
                       Q_EMIT shown.names().itemClicked(shown.names().item(1));
                       ASSERT_EQ(shown.sequence().count(), 2);
                       EXPECT_EQ(shown.sequence().item(0)->text(), QStringLiteral("B"));
                       EXPECT_EQ(popup.pageControls().sequence().count(), 2);
                       EXPECT_EQ(Element("Macro_Select").Caption, u"second");
                       shown.times().setText(QStringLiteral("0"));
                       EXPECT_EQ(shown.times().text(), QStringLiteral("1"));
                       shown.fixedDelay().clear();
                       QTest::keyClicks(&shown.fixedDelay(), QStringLiteral("5000"));
                       EXPECT_EQ(shown.fixedDelay().text(), QStringLiteral("1000"));
                       Click("BUTTON_LoopTimes_Until_Release");
                       Click("OK");
                   }),
              PopupResult::Ok);
    EXPECT_EQ(record.name.get(), u"second");
    EXPECT_EQ(record.loopUntilReleased, 1);
    EXPECT_EQ(record.loopTimes, 0);
    EXPECT_EQ(record.fixedDelay.get(), 1000);
    ASSERT_EQ(record.action.eventCount, 2);
    EXPECT_EQ(record.action.eventCodes[0], 0x02);
    MacroBook reread(dir / "config" / "macro.kmq");
    ASSERT_TRUE(reread.load(false));
    EXPECT_EQ(reread.table.slots[1].fixedDelay.get(), 1000);
}

// OK on the Macro page says beside it that the macros were saved, and only when they were: a
// macro file that cannot be written is told as a notice instead.
TEST_F(FormSetupTest, OkOnTheMacroPageSaysTheMacrosWereSaved) {
    SkinHost window;
    TSkin* page = CreateSkin(SkinFolder, std::string(skin_names::MacroPageFile), window, {}, 0, 0);
    ASSERT_TRUE(page);
    std::vector<std::string> hints;
    popup.setPageHint([&](const TSkin&, const TSkinButton& element, std::u16string_view text) {
        hints.push_back(element.Name + ": " + std::string(text.begin(), text.end()));
    });
    macros.load(true);
    popup.ShowMacroPage(*page);
    popup.manager().NewMacro();
    // The name field says what to type.
    EXPECT_EQ(popup.pageControls().name().placeholderText(),
              QStringLiteral("Name of the new macro"));
    popup.manager().FinishNaming(u"first");
    popup.MacroPageClick(*page->FindButton("OK"));
    EXPECT_EQ(hints, std::vector<std::string>{"OK: Macros saved"});
    EXPECT_TRUE(notices.empty());

    // The macro file's folder becomes a file: nothing can be written there.
    std::filesystem::remove_all(dir / "config");
    std::ofstream(dir / "config") << "in the way";
    hints.clear();
    popup.manager().NewMacro();
    popup.manager().FinishNaming(u"second");
    popup.MacroPageClick(*page->FindButton("OK"));
    EXPECT_TRUE(hints.empty());
    EXPECT_FALSE(notices.empty());  // the write failure, after the file changed on disk
    popup.EndMacroWork();
}

// A cancelled pop-up manager puts the run's macro table back as it was when it opened, and a
// recording still running when it closes keeps no key held.
TEST_F(FormSetupTest, CancelInThePopupManagerPutsTheTableBack) {
    macros.load(true);
    ASSERT_TRUE(macros.renameMacro(macros.newMacro(), u"unsaved"));
    const MacroTable opened = macros.table;
    MacroRecord record = Button("MacroManagement");
    EXPECT_EQ(Open(PopupMode::MacroManager, record,
                   [this] {
                       popup.manager().NewMacro();
                       popup.manager().FinishNaming(u"second");
                       popup.manager().ClickRecord();
                       popup.manager().RecordKey("A", 0x01, true);
                       EXPECT_EQ(macros.count(), 2);
                       Click("Cancel");
                   }),
              PopupResult::Cancel);
    EXPECT_TRUE(std::ranges::equal(BytesOf(macros.table), BytesOf(opened)));
    EXPECT_EQ(macros.names(), std::vector<std::u16string>{u"unsaved"});
    EXPECT_TRUE(macros.unsaved());  // the page's work stays for its OK or the exit
    EXPECT_FALSE(popup.manager().recording());
}

// Stored values outside a control's bounds show within them, and showing stores nothing: a
// fixed delay of INT_MIN shows as 1; several loop bytes show as the first, none as none.
TEST_F(FormSetupTest, HostileStoredValuesShowWithinBoundsAndStayStored) {
    macros.load(true);
    const int row = macros.newMacro();
    macros.working.fixedDelay.set(std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(macros.renameMacro(row, u"hostile"));
    const struct {
        std::array<std::uint8_t, 3> loops;
        std::array<bool, 3> checked;
    } cases[] = {{{0, 1, 1}, {false, true, false}}, {{0, 0, 0}, {false, false, false}}};
    for (const auto& c : cases) {
        MacroRecord record = Button("MacroManagement");
        record.name = macros.table.slots[0].name;
        record.loopTimes = c.loops[0];
        record.loopUntilPressed = c.loops[1];
        record.loopUntilReleased = c.loops[2];
        Open(PopupMode::MacroManager, record, [&c, this] {
            EXPECT_EQ(popup.popupControls().fixedDelay().text(), QStringLiteral("1"));
            EXPECT_EQ(popup.pageControls().fixedDelay().text(), QStringLiteral("1"));
            EXPECT_EQ(macros.working.fixedDelay.get(), std::numeric_limits<std::int32_t>::min());
            const std::array<bool, 3> checked{Element("BUTTON_LoopTimes").Checked,
                                              Element("BUTTON_LoopTimes_Until_Press").Checked,
                                              Element("BUTTON_LoopTimes_Until_Release").Checked};
            EXPECT_EQ(checked, c.checked);
            Click("Cancel");
        });
        EXPECT_EQ(macros.table.slots[0].fixedDelay.get(), std::numeric_limits<std::int32_t>::min());
    }
}

// While the key edit captures, every key is the capture's: Tab does not leave the edit and
// Escape does not cancel. Without a capture, Escape is Cancel and Tab walks the ring.
TEST_F(FormSetupTest, KeysGoToTheCaptureFirstAndOtherwiseWorkTheWindow) {
    MacroRecord record = Button("HotKey");
    const MacroRecord before = record;
    EXPECT_EQ(Open(PopupMode::KeyCombination, record,
                   [this] {
                       ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
                       ASSERT_TRUE(popup.keyEdit().hasFocus());
                       for (const Qt::Key key :
                            {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Space}) {
                           QTest::keyClick(popup.windowHandle(), key);
                       }
                       EXPECT_TRUE(popup.isVisible());
                       EXPECT_TRUE(popup.keyEdit().hasFocus());
                       EXPECT_EQ(popup.focusedElement(), nullptr);
                       Click("Cancel");
                   }),
              PopupResult::Cancel);
    std::vector<std::string> stops;
    EXPECT_EQ(Open(PopupMode::MouseFireKey, record,
                   [&stops, this] {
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
                           popup.EndModal(DialogResult::Cancel);
                       }
                   }),
              PopupResult::Cancel);
    // Activation gives the speed edit the focus; in reading order the times edit, OK and
    // Cancel follow.
    EXPECT_EQ(stops, (std::vector<std::string>{"edit", "OK", "Cancel"}));
    EXPECT_EQ(Open(PopupMode::MouseFireKey, record,
                   [this] {
                       ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
                       QTest::keyClick(&popup, Qt::Key_Escape);
                   }),
              PopupResult::Cancel);
    EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
}

}  // namespace
}  // namespace korvane
