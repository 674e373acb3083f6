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
    MacroStore macros{dir / "config" / "macro.kmq"};
    KeyTap tap;
    QWidget main;
    std::vector<std::u16string> notices;
    TFormSetup popup{
        SkinFolder, &main, macros, tap, Language::English, [this](std::u16string_view text) {
            notices.emplace_back(text);
        }};

    MacroManager& manager() { return popup.managerPanel().manager(); }
    ManagerControls& shown() { return popup.managerPanel().controls(); }

    // The run's table reads a macro file with these macros, each holding the press and release
    // of its key.
    void File(std::initializer_list<std::pair<std::u16string_view, std::uint8_t>> list) {
        MacroBook writer{dir / "config" / "macro.kmq"};
        writer.load(true);
        for (const auto& [name, key] : list) {
            MacroWork work;
            work.working.name.set(name);
            work.appendEvent(key, true);
            work.appendEvent(key, false);
            ASSERT_TRUE(writer.storeRecord(writer.newMacro(), work.working));
        }
        ASSERT_TRUE(writer.save());
        macros.Load(nullptr);
    }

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

// The manager's widgets draw its model: the times and fixed-delay edits hold their bounds, and
// OK gives the button the chosen macro with the chosen loop mode while writing the macro file.
// The Macro page's manager, its own panel, shows what the pop-up's changed.
TEST_F(FormSetupTest, TheManagerDrawsItsModelAndOkGivesTheChosenMacro) {
    File({{u"first", 0x01}, {u"second", 0x02}});
    SkinHost window;
    TSkin* pageSkin =
        CreateSkin(SkinFolder, std::string(skin_names::MacroPageFile), window, {}, 0, 0);
    ASSERT_TRUE(pageSkin);
    MacroPanel page(&window, true, macros, tap, Language::English, SkinFolder);
    window.show();
    page.Show(*pageSkin);
    MacroRecord record = Button("MacroManagement");
    EXPECT_EQ(Open(PopupMode::MacroManager, record,
                   [this] {
                       ManagerControls& shown = this->shown();
                       ASSERT_EQ(shown.names().count(), 2);
                       EXPECT_EQ(shown.names().currentRow(), 0);
                       Q_EMIT shown.names().itemClicked(shown.names().item(1));
                       ASSERT_EQ(shown.sequence().count(), 2);
                       EXPECT_EQ(shown.sequence().item(0)->text(), QStringLiteral("B"));
                       // The entries' pictures come drawn for ratio 2 as well.
                       EXPECT_EQ(shown.sequence().item(0)->icon().availableSizes(),
                                 QList<QSize>({QSize(16, 16), QSize(32, 32)}));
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
    page.manager().SelectMacro(1);
    EXPECT_EQ(page.controls().fixedDelay().text(), QStringLiteral("1000"));
}

// A cancelled pop-up manager puts the run's macro table back as it was when it opened, and a
// recording still running when it closes keeps no key held.
TEST_F(FormSetupTest, CancelInThePopupManagerPutsTheTableBack) {
    macros.Load(nullptr);
    MacroWork work;
    ASSERT_TRUE(macros.Rename(work, macros.NewMacro(nullptr), u"unsaved"));
    const MacroTable opened = macros.book().table;
    MacroRecord record = Button("MacroManagement");
    EXPECT_EQ(Open(PopupMode::MacroManager, record,
                   [this] {
                       manager().NewMacro();
                       manager().FinishNaming(u"second");
                       manager().ClickRecord();
                       manager().RecordKey("A", 0x01, true);
                       EXPECT_EQ(macros.book().count(), 2);
                       Click("Cancel");
                   }),
              PopupResult::Cancel);
    EXPECT_TRUE(std::ranges::equal(BytesOf(macros.book().table), BytesOf(opened)));
    EXPECT_EQ(macros.book().names(), std::vector<std::u16string>{u"unsaved"});
    EXPECT_TRUE(macros.unsaved());  // the page's work stays for its OK or the exit
    EXPECT_FALSE(manager().recording());
}

// Stored values outside a control's bounds show within them, and showing stores nothing: a
// fixed delay of INT_MIN shows as 1; several loop bytes show as the first, none as none.
TEST_F(FormSetupTest, HostileStoredValuesShowWithinBoundsAndStayStored) {
    macros.Load(nullptr);
    MacroWork work;
    work.working.fixedDelay.set(std::numeric_limits<std::int32_t>::min());
    ASSERT_TRUE(macros.Rename(work, macros.NewMacro(nullptr), u"hostile"));
    SkinHost window;
    TSkin* pageSkin =
        CreateSkin(SkinFolder, std::string(skin_names::MacroPageFile), window, {}, 0, 0);
    ASSERT_TRUE(pageSkin);
    MacroPanel page(&window, true, macros, tap, Language::English, SkinFolder);
    page.Show(*pageSkin);
    EXPECT_EQ(page.controls().fixedDelay().text(), QStringLiteral("1"));
    const struct {
        std::array<std::uint8_t, 3> loops;
        std::array<bool, 3> checked;
    } cases[] = {{{0, 1, 1}, {false, true, false}}, {{0, 0, 0}, {false, false, false}}};
    for (const auto& c : cases) {
        MacroRecord record = Button("MacroManagement");
        record.name = macros.book().table.slots[0].name;
        record.loopTimes = c.loops[0];
        record.loopUntilPressed = c.loops[1];
        record.loopUntilReleased = c.loops[2];
        Open(PopupMode::MacroManager, record, [&c, this] {
            EXPECT_EQ(shown().fixedDelay().text(), QStringLiteral("1"));
            EXPECT_EQ(manager().working().fixedDelay.get(),
                      std::numeric_limits<std::int32_t>::min());
            const std::array<bool, 3> checked{Element("BUTTON_LoopTimes").Checked,
                                              Element("BUTTON_LoopTimes_Until_Press").Checked,
                                              Element("BUTTON_LoopTimes_Until_Release").Checked};
            EXPECT_EQ(checked, c.checked);
            Click("Cancel");
        });
        EXPECT_EQ(macros.book().table.slots[0].fixedDelay.get(),
                  std::numeric_limits<std::int32_t>::min());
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

// The run's one keyboard tap: the user that switched it on holds it, another cannot switch it
// off under it (a pop-up's showing that ends while the Macro page records), and a user that
// goes lets it go.
TEST(KeyTapTest, TheUserThatSwitchedItOnHoldsIt) {
    struct User : KeyTapUser {
        bool HookWindowActive() const override { return true; }
        bool Capturing() const override { return false; }
        void ShowCapturedKey(std::string_view, std::uint8_t, const HeldModifiers&) override {}
        bool Recording() const override { return true; }
        void RecordKey(std::string_view, std::uint8_t, bool) override {}
        QWidget* KeyboardHolder() override { return nullptr; }
    };
    KeyTap tap;
    User page;
    User popup;
    tap.Switch(page, true);
    tap.Switch(popup, false);
    EXPECT_TRUE(tap.wanted());
    tap.Switch(page, false);
    EXPECT_FALSE(tap.wanted());
    tap.Switch(popup, true);
    tap.Switch(page, false);
    EXPECT_TRUE(tap.wanted());
    tap.Release(page);
    EXPECT_TRUE(tap.wanted());
    tap.Release(popup);
    EXPECT_FALSE(tap.wanted());
    // The sending of the device link, or a closed main window, switch it off for anyone.
    tap.Switch(page, true);
    tap.SwitchOff();
    EXPECT_FALSE(tap.wanted());
}

}  // namespace
}  // namespace korvane
