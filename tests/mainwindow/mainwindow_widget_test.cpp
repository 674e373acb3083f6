// The Qt pieces of the main window under the offscreen platform: the button function menu, the
// profile editor, the colour panel and the battery chart, on the generated skins.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "configuration/profile_files.h"
#include "mainwindow/battery_chart.h"
#include "mainwindow/colour_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/form_edit.h"
#include "mainwindow/function_menu.h"
#include "mainwindow/macro_page.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/tray.h"
#include "platform/window/skin_host.h"
#include "support/temp_dir.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"

namespace korvane {
namespace {

// Both the skin loaders and the editors take this folder separately from a skin file name, so it
// keeps its trailing slash.
const std::string SkinFolder = std::string(KORVANE_PROGRAM_FOLDER) + "/skins/";

// LocalText gives a UTF-16 view, which is turned into a QString. The cast is needed because
// fromUtf16 takes its length as a qsizetype.
QString Text(Language language, int line) {
    const std::u16string_view text = LocalText(language, line);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs `whileOpen` once the modal loop that `open` starts is running.
template <typename Open>
void RunInside(const Open& open, const std::function<void()>& whileOpen) {
    // A zero-delay timer fires only from a running event loop. Queued before `open()`, the timer
    // therefore runs `whileOpen` inside the modal loop that `open()` blocks in. That is how each
    // test reads, types into and closes a menu or dialog that would otherwise never return.
    QTimer::singleShot(0, whileOpen);
    open();
}

// For both languages, the top-level items must come in this order and there must be 46 leaves in
// all. Each leaf's object name must find a function template whose submenu is its parent's object
// name, or is empty for a top-level leaf. Each leaf's caption must be that template's local text.
TEST(FunctionMenuTest, HoldsEveryFunctionUnderItsSubmenuWithTheCaptionsOfTheList) {
    const std::vector<std::string> topLevel = {
        "Macro",          "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn5F",
        "MouseBtn4B",     "DpiCycle",     "DpiInc",        "DpiDec",      "MouseBtnLDBClick",
        "FireKey",        "MultiMedia",   "Editor",        "Window",      "MouseBtnRepeat",
        "KeyboardRepeat", "HotKey",       "KeyDisable"};
    const std::pair<std::string, int> submenuLines[] = {
        {"Macro", 7}, {"MultiMedia", 8}, {"Editor", 11}, {"Window", 12}};
    for (const Language language : {Language::English, Language::German}) {
        FunctionMenu function(language);
        std::vector<std::string> names;
        int leaves = 0;
        for (QAction* item : function.menu().actions()) {
            names.push_back(item->objectName().toStdString());
            // A top-level item without a menu of its own is a leaf itself. Wrapping it in a
            // one-item list lets the same inner loop check it.
            const QList<QAction*> inside =
                item->menu() ? item->menu()->actions() : QList<QAction*>{item};
            for (QAction* leaf : inside) {
                const FunctionTemplate* t = FindFunctionTemplate(leaf->objectName().toStdString());
                ASSERT_NE(t, nullptr) << leaf->objectName().toStdString();
                EXPECT_EQ(t->submenu, item->menu() ? names.back() : "");
                // Qt reads a single `&` in an action's text as a mnemonic marker, so a caption
                // that shows `&` literally holds it doubled.
                EXPECT_EQ(leaf->text(), Text(language, t->textIndex).replace("&", "&&"));
                ++leaves;
            }
        }
        EXPECT_EQ(names, topLevel);
        EXPECT_EQ(leaves, 46);
        // The four submenus take their captions from these lines of the language's local text, not
        // from any template.
        for (const auto& [submenu, line] : submenuLines) {
            const QAction* item =
                function.menu().findChild<QAction*>(QString::fromStdString(submenu));
            ASSERT_NE(item, nullptr) << submenu;
            ASSERT_NE(item->menu(), nullptr) << submenu;
            EXPECT_EQ(item->text(), Text(language, line));
        }
    }
}

// Each test gets the main control skin on a host shown at 800 by 600. `page` stays null if the
// skin cannot be loaded, which is why the tests assert it first.
class OnSkinTest : public ::testing::Test {
protected:
    OnSkinTest() {
        page = CreateSkin(SkinFolder, "skin_main_control.ini", host, {}, 0, 0);
        host.resize(800, 600);
        host.show();
    }
    SkinHost host;
    TSkin* page = nullptr;
};

TEST_F(OnSkinTest, TheChosenItemGivesItsFunctionAndHiddenItemsAreLeftOut) {
    ASSERT_NE(page, nullptr);
    FunctionMenu function(Language::English);
    const auto item = [&](std::string_view name) {
        return function.menu().findChild<QAction*>(QString::fromLatin1(name.data(), name.size()));
    };
    struct Case {
        std::vector<std::string_view> hidden;
        std::string pick;  // empty: dismissed
    };
    // Three cases. In the first, all three DPI functions are hidden and an unrelated item is still
    // picked. In the second, one DPI function stays visible and is picked. In the third, one stays
    // visible and the menu is dismissed.
    const Case cases[] = {
        {{"DpiCycle", "DpiInc", "DpiDec"}, "Copy"},
        {{"DpiInc", "DpiDec"}, "DpiCycle"},
        {{"DpiCycle", "DpiInc"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        std::vector<std::string> shown;
        const FunctionTemplate* chosen = nullptr;
        RunInside(
            [&] { chosen = function.ChooseFunction(*page, *page->FindButton("Btn4"), c.hidden); },
            [&] {
                // Visibility is read while the menu is open, which is when ChooseFunction has
                // applied the hidden list.
                for (const std::string_view dpi : {"DpiCycle", "DpiInc", "DpiDec"}) {
                    if (item(dpi)->isVisible()) shown.emplace_back(dpi);
                }
                // The trigger comes before the close, so the chosen action is known when the loop
                // ends. Closing without a trigger stands for dismissing the menu.
                if (!c.pick.empty()) item(c.pick)->trigger();
                function.menu().close();
            });
        // For example, the first case hides all three, so 3 - 3 = 0 DPI items may show.
        EXPECT_EQ(shown.size(), 3 - c.hidden.size());
        if (c.pick.empty()) {
            EXPECT_EQ(chosen, nullptr);
        } else {
            EXPECT_EQ(chosen, FindFunctionTemplate(c.pick));
        }
    }
}

// The name field takes at most 20 UTF-16 units and the path at most 520. The path is overfilled
// with 600 units in every case. OK writes both texts back, cut to their limits, and returns true.
// Cancel and Exit return false and leave both texts as they were.
TEST(FormEditTest, OkGivesBothTextsCutToTheirFieldsAndCancelNothing) {
    QWidget main;
    main.setGeometry(100, 100, 900, 600);
    // One character outside the Basic Multilingual Plane, two UTF-16 units long. Put after 19
    // units, it would straddle the 20-unit limit, and the case expects it dropped whole, keeping
    // 19 `n`.
    const std::u16string clef = u"\U0001D11E";
    struct Case {
        std::string button;
        std::u16string typedName;
        std::u16string expectedName;
        bool stored;
    };
    const Case cases[] = {
        {"OK", u"Arena", u"Arena", true},
        {"OK", std::u16string(19, u'n') + clef, std::u16string(19, u'n'), true},
        {"OK", u"", u"", true},
        {"Cancel", u"Other", u"Stored", false},
        {"Exit", u"Other", u"Stored", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh editor each time: the offscreen platform never activates windows, so focus
        // left from an earlier edit would stay (the end-to-end journey edits twice).
        TFormEdit editor(SkinFolder, &main, Language::English);
        // The stored name is expected to open selected and focused.
        std::u16string name = u"Stored", path = u"/usr/games/arena";
        QString selected;
        bool focused = false;
        int nameLimit = 0, pathLimit = 0;
        bool result = false;
        RunInside([&] { result = editor.Edit(name, path); },
                  [&] {
                      selected = editor.nameEdit().selectedText();
                      focused = editor.focusWidget() == &editor.nameEdit();
                      nameLimit = editor.nameEdit().maxLength();
                      pathLimit = editor.exeNameEdit().maxLength();
                      EXPECT_EQ(editor.exeNameEdit().text(), QStringLiteral("/usr/games/arena"));
                      editor.nameEdit().setText(QString::fromStdU16String(c.typedName));
                      editor.exeNameEdit().setText(QString(600, QLatin1Char('p')));
                      TSkin* skin = editor.editorSkin();
                      const TRect& r = skin->FindButton(c.button)->Area.Rect;
                      // The press and release fall two pixels inside the button's top-left corner,
                      // the way the window feeds clicks to a skin.
                      skin->MouseState(r.Left + 2, r.Top + 2, true, true);
                      skin->MouseState(r.Left + 2, r.Top + 2, false, true);
                  });
        EXPECT_EQ(selected, QStringLiteral("Stored"));
        EXPECT_TRUE(focused);
        EXPECT_EQ(nameLimit, 20);
        EXPECT_EQ(pathLimit, 520);
        EXPECT_EQ(result, c.stored);
        EXPECT_EQ(name, c.expectedName);
        EXPECT_EQ(path, c.stored ? std::u16string(520, u'p') : u"/usr/games/arena");
        // Once Edit returns, the editor has let its skin go and hidden itself, whichever button
        // ended it.
        EXPECT_EQ(editor.editorSkin(), nullptr);
        EXPECT_FALSE(editor.isVisible());
    }
}

// The version texts fit their places whole, a git revision included: the element's area
// shrinks to the text only when the text fits.
TEST(Form1Test, TheVersionTextsFitWithTheirGitRevision) {
    // Minimal ports: the device is connected and acknowledges every apply, the editor never
    // stores, and closing the companion windows does nothing.
    struct Device : DeviceActions {
        bool Connected() const override { return true; }
        ApplyResult Apply(bool) override { return ApplyResult::Acknowledged; }
        void MainWindowHidden() override {}
    } device;
    struct Editor : ProfileEditorPort {
        bool Edit(std::u16string&, std::u16string&) override { return false; }
    } editor;
    struct Companions : CompanionWindows {
        void CloseCompanionWindows() override {}
    } companions;
    PlainPage page;
    DeviceConfig config;
    config.paths.dataDir = KORVANE_PROGRAM_FOLDER;
    TForm1 form(SkinFolder, QString(), Language::English, nullptr);
    // The text widths measured below are taken in this font.
    form.setFont(QFont(QStringLiteral("Arial")));
    // The same plain page fills all four page slots, since only the frame and the help page are
    // looked at.
    MainWindowController window(config, form, device, {&page, &page, &page, &page}, editor,
                                companions, Language::English, u"0.1.0 (git 0123456789ab)");
    ASSERT_TRUE(window.BuildMainWindow());
    window.ShowPage(HelpPage);
    for (const TSkin* skin : {window.frame(), window.page(HelpPage)}) {
        const TSkinButton& version = *skin->FindButton(skin_names::SoftwareVersion);
        // The drawn rectangle holds the whole text, so an area narrower than it shows that the
        // area shrank to the text.
        EXPECT_LT(version.Area.Rect.Width(), version.DrawRect.Width());
    }
}

// Escape on the main window goes where its exit button goes: the close handler, which hides
// the window to the tray; the window is not closed for good.
TEST(Form1Test, EscapeRunsTheCloseHandler) {
    TForm1 form(SkinFolder, QString(), Language::English, nullptr);
    int closes = 0;
    // The handler both counts and hides to the tray. The test then checks that Escape reached it
    // exactly once and that the window ended hidden.
    form.setOnClose([&] {
        ++closes;
        form.HideToTray();
    });
    form.show();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(form.isVisible());
}

// Hidden, the window lets its skins go once the event that hid it is handled, and its native
// window and backing store with them; showing it creates them again.
TEST(Form1Test, HiddenWindowLetsItsSkinsAndNativeWindowGo) {
    TForm1 form(SkinFolder, QString(), Language::English, nullptr);
    int released = 0;
    form.setOnHidden([&] { ++released; });
    form.show();
    ASSERT_TRUE(form.testAttribute(Qt::WA_WState_Created));
    form.HideToTray();
    // Nothing is released while the hide is still being handled. The skins go only when the queued
    // event is processed on the next line.
    EXPECT_EQ(released, 0);
    QApplication::processEvents();
    EXPECT_EQ(released, 1);
    // The native window is gone after the release, and ShowWindow below creates it again.
    EXPECT_FALSE(form.testAttribute(Qt::WA_WState_Created));
    form.ShowWindow();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.testAttribute(Qt::WA_WState_Created));
}

// OK on the Macro page says beside it that the macros were saved, and only when they were: a
// macro file that cannot be written is told as a notice instead. The page's own macro manager
// lays its controls on the main window, which hides them on a page change.
TEST(MacroPageTest, OkSaysTheMacrosWereSaved) {
    // This records each hint as "element: text" instead of showing it, so the test can compare
    // what the page said.
    struct HintedForm : TForm1 {
        using TForm1::TForm1;
        void ShowHint(const TSkin&, const TSkinButton& element, std::u16string_view text) override {
            hints.push_back(element.Name + ": " + std::string(text.begin(), text.end()));
        }
        std::vector<std::string> hints;
    };
    test::TempDir dir;
    // The macro file sits inside a `config` folder. Replacing that folder with a file later makes
    // every write fail.
    MacroStore macros{dir / "config" / "macro.kmq"};
    KeyTap tap;
    HintedForm form(SkinFolder, QString(), Language::English, nullptr);
    std::vector<std::u16string> notices;
    MacroManagerPage macroPage(form, macros, tap, Language::English, SkinFolder);
    MacroPanel::Services services;
    services.notice = [&](std::u16string_view text) { notices.emplace_back(text); };
    macroPage.setServices(std::move(services));
    // A host that ignores both calls, passed through to OnClick.
    struct : PageHost {
        void DpiLevelChanged() override {}
        void ResetSkins() override {}
    } host;
    // Every click on the page skin is routed to the macro page's OnClick with that host.
    TSkin* page = CreateSkin(
        SkinFolder, std::string(skin_names::MacroPageFile), form,
        [&](TSkin* skin, const TSkinButton* element) { macroPage.OnClick(*skin, *element, host); },
        0, 0);
    ASSERT_TRUE(page);
    macros.Load(nullptr);
    macroPage.Shown(*page);
    MacroManager& manager = macroPage.panel().manager();
    // A named new macro gives the first OK something to save.
    manager.NewMacro();
    // The name field says what to type.
    EXPECT_EQ(macroPage.panel().controls().name().placeholderText(),
              QStringLiteral("Name of the new macro"));
    manager.FinishNaming(u"first");
    macroPage.OnClick(*page, *page->FindButton("OK"), host);
    EXPECT_EQ(form.hints, std::vector<std::string>{"OK: Macros saved"});
    EXPECT_TRUE(notices.empty());

    // The macro file's folder becomes a file: nothing can be written there.
    std::filesystem::remove_all(dir / "config");
    // A regular file now stands where the folder was, so the macro file's path runs through a
    // file.
    std::ofstream(dir / "config") << "in the way";
    form.hints.clear();
    manager.NewMacro();
    manager.FinishNaming(u"second");
    macroPage.OnClick(*page, *page->FindButton("OK"), host);
    EXPECT_TRUE(form.hints.empty());
    EXPECT_FALSE(notices.empty());  // the write failure, after the file changed on disk
    // The macro work is ended here, before the Loop box is tried.
    macroPage.EndMacroWork();

    // The Loop box stays ticked and says where a macro's playback is chosen.
    form.hints.clear();
    const TSkinButton& loop = *page->FindButton("BUTTON_LoopTimes_ON_OFF");
    ASSERT_TRUE(loop.Enabled);
    // ClickElement returns true here: the click landed on an enabled element.
    ASSERT_TRUE(page->ClickElement(loop));
    EXPECT_TRUE(loop.Checked);
    EXPECT_EQ(form.hints, std::vector<std::string>{
                              "BUTTON_LoopTimes_ON_OFF: How a macro plays is chosen for each "
                              "button: Macro > Select"});

    // The sequence control is shown on the visible form, so hiding placed controls has something
    // to hide.
    form.show();
    macroPage.panel().controls().sequence().show();
    form.HidePlacedControls();
    EXPECT_FALSE(macroPage.panel().controls().sequence().isVisible());
}

// Without the receiver the tray menu says why above its greyed-out Config item.
TEST(TrayTest, TheMenuSaysWhyConfigIsGreyedOut) {
    // Both tray actions do nothing; only the menu's texts are checked.
    Tray tray(std::filesystem::path(KORVANE_PROGRAM_FOLDER), Tray::Actions{[] {}, [] {}});
    tray.SetCaptions(QStringLiteral("Control panel"), QStringLiteral("Exit"));
    // Lists the visible items that are not separators, in order, and marks each disabled one with
    // " (greyed)".
    const auto shown = [&tray] {
        QStringList texts;
        for (const QAction* item : tray.menu().actions()) {
            if (item->isVisible() && !item->isSeparator()) {
                texts << item->text() + (item->isEnabled() ? "" : " (greyed)");
            }
        }
        return texts;
    };
    // With the receiver out, the reason stands greyed above the greyed Control panel item, and
    // Exit stays usable.
    tray.SetConnected(false, QStringLiteral("The receiver is not plugged in."));
    EXPECT_EQ(shown(), (QStringList{"The receiver is not plugged in. (greyed)",
                                    "Control panel (greyed)", "Exit"}));
    // Connected, with no reason given, the reason line is no longer listed.
    tray.SetConnected(true);
    EXPECT_EQ(shown(), (QStringList{"Control panel", "Exit"}));
}

// Where profiles cannot follow the active application (Wayland) the editor says so in a line
// under the program's path, inside the window and clear of its buttons.
TEST(FormEditTest, TheProgramNoteShowsUnderThePathOnlyWhenSet) {
    QWidget main;
    main.setGeometry(100, 100, 900, 600);
    // An empty note comes first and must show no label. The four language versions follow, so the
    // layout is checked for texts of different lengths.
    std::vector<QString> notes = {QString()};
    for (const Language list : {Language::English, Language::SimplifiedChinese,
                                Language::TraditionalChinese, Language::German}) {
        const std::u16string_view text =
            ExtraLocalText(list, ExtraText::WaylandNoActiveApplication);
        notes.push_back(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    for (const QString& text : notes) {
        SCOPED_TRACE(text.toStdString());
        // The editor runs in English for every note, so only the note's length changes from case
        // to case.
        TFormEdit editor(SkinFolder, &main, Language::English);
        editor.setProgramNote(text);
        QLabel* shown = nullptr;
        QRect label, path, ok, window;
        std::u16string name, exePath;
        RunInside([&] { editor.Edit(name, exePath); },
                  [&] {
                      // The last visible label found is taken as the note.
                      for (QLabel* candidate : editor.findChildren<QLabel*>()) {
                          if (candidate->isVisible()) shown = candidate;
                      }
                      if (shown) label = shown->geometry();
                      path = editor.exeNameEdit().geometry();
                      window = editor.rect();
                      const TRect& r = editor.editorSkin()->FindButton("OK")->Area.Rect;
                      // The skin rectangle's right and bottom edges lie outside it, while the
                      // corner form of QRect includes both points, hence the minus one. The
                      // comparison then uses OK's true extent.
                      ok = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
                      // Closing ends the modal loop so that Edit returns.
                      editor.close();
                  });
        if (text.isEmpty()) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), text);
        EXPECT_TRUE(window.contains(label)) << "inside the window";
        EXPECT_GT(label.top(), path.bottom()) << "under the path";
        EXPECT_FALSE(label.intersects(ok)) << "clear of OK";
    }
}

// The name field holds 20 UTF-16 units. With 18 already there, inserting "a" plus a two-unit
// emoji, three units in all, leaves room for "a" and half the emoji. The editor keeps only "a", at
// the end or at position 5, and puts the cursor just after it. With 17 there, all three units fit.
TEST(FormEditTest, APasteCutByTheLimitNeverKeepsHalfACharacter) {
    TFormEdit editor(SkinFolder, nullptr, Language::English);
    QLineEdit& name = editor.nameEdit();
    const QString n18(18, QLatin1Char('n'));
    const QString face = QString::fromUtf16(u"a\U0001F600");
    struct Case {
        int cursor;
        QString expected;
        int cursorAfter;
    };
    const Case cases[] = {
        {18, n18 + QLatin1Char('a'), 19},
        {5, QString(n18).insert(5, QLatin1Char('a')), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        name.setText(n18);
        name.setCursorPosition(c.cursor);
        name.insert(face);  // as a paste: the limit leaves room for "a" and half the face
        EXPECT_EQ(name.text(), c.expected);
        EXPECT_EQ(name.cursorPosition(), c.cursorAfter);
    }
    name.setText(QString(17, QLatin1Char('n')));
    name.insert(face);  // room for all of it
    EXPECT_EQ(name.text(), QString(17, QLatin1Char('n')) + face);
}

// An unreadable skin file ends the edit at once with Cancel. Nothing is shown and no skin is kept.
TEST(FormEditTest, ASkinFileThatCannotBeReadOpensNothing) {
    TFormEdit editor(SkinFolder, nullptr, Language::English);
    EXPECT_EQ(editor.EditApplicationProfile("missing.ini", u"a", u"b"), DialogResult::Cancel);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.editorSkin(), nullptr);
}

// Sends only a press, straight to the widget, with its global position mapped from the widget's.
// The picker is expected to pick on the press alone.
void Press(QWidget& widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TEST(ColourPickerTest, LiesOverItsElementsAndPicksOnThePanelAndTheBar) {
    SkinHost host;
    TSkin* page = CreateSkin(SkinFolder, "skin_color_control.ini", host, {}, 0, 0);
    ASSERT_NE(page, nullptr);
    host.resize(800, 600);
    host.show();
    std::vector<TColor> picked;
    // Every pick must report the page that the picker was placed on.
    ColourPicker picker(&host, [&](TSkin& on, TColor c) {
        EXPECT_EQ(&on, page);
        picked.push_back(c);
    });
    // The picker stays hidden until Place puts it over a page.
    EXPECT_FALSE(picker.panel().isVisibleTo(&host));
    picker.Place(*page);
    // Each of the two widgets must cover exactly the drawn rectangle of its element and be
    // visible.
    for (const auto& [name, widget] :
         {std::pair<std::string, QWidget*>{"color_select", &picker.panel()},
          {"color_select_bar", &picker.bar()}}) {
        const TRect& r = page->FindButton(name)->DrawRect;
        EXPECT_EQ(widget->geometry(), QRect(r.Left, r.Top, r.Width(), r.Height())) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
    }

    // Pure red: hue 0 at the right end of the plane, full saturation at its top, full
    // brightness; the white cross stands there on the plane's black frame.
    picker.MoveTo(0x0000FF);
    ColourPanel& panel = picker.panel();
    // The point sits inset from the top-right corner, away from the frame.
    const QPoint red(panel.width() - 6, 5);
    const QImage shown = panel.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    // The two white pixels lie four pixels left of the point and four pixels below it, on the arms
    // of the cross.
    EXPECT_EQ(shown.pixelColor(red.x() - 4, red.y()), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(red.x(), red.y() + 4), QColor(Qt::white));
    EXPECT_TRUE(picked.empty());  // moving is not picking

    Press(panel, red);
    // The bar's bottom takes the brightness to zero, giving 0. The top brings back full brightness
    // with the hue and saturation kept, giving red again.
    Press(picker.bar(), QPoint(2, picker.bar().height() - 6));  // the bottom: no brightness
    Press(picker.bar(), QPoint(2, 5));                          // the top
    EXPECT_EQ(picked, (std::vector<TColor>{0x0000FF, 0x000000, 0x0000FF}));

    // Black tells no hue or saturation: the cross stays where it was.
    picker.MoveTo(0);
    // After black, the hue and saturation are those left by red, and only the value is zero.
    EXPECT_EQ(panel.hsv().hue, 0);
    EXPECT_EQ(panel.hsv().saturation, 255);
    EXPECT_EQ(panel.hsv().value, 0);
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
}

// Minimal ports shared by the controller-driven tests below: always connected, every apply
// acknowledged, no editor result, nothing to close.
class NoDevice : public DeviceActions {
public:
    bool Connected() const override { return true; }
    ApplyResult Apply(bool) override { return ApplyResult::Acknowledged; }
    void MainWindowHidden() override {}
};

class NoEditor : public ProfileEditorPort {
public:
    bool Edit(std::u16string&, std::u16string&) override { return false; }
};

class NoCompanions : public CompanionWindows {
public:
    void CloseCompanionWindows() override {}
};

// The Macro page's skin goes when another page comes to the front and when the hidden window
// lets its skins go: its macro manager forgets it, so that the macro work ended as the program
// exits draws on no skin that is gone (the address sanitizer sees it).
TEST(MacroPageTest, TheManagerForgetsThePageSkinThatGoes) {
    test::TempDir dir;
    DeviceConfig config;
    config.paths.dataDir = KORVANE_PROGRAM_FOLDER;
    // The settings go to a fresh temporary folder, which LoadProfiles then reads from.
    config.paths.settingsDir = dir.path();
    LoadProfiles(config, AllProfiles);
    TForm1 form(SkinFolder, QString(), Language::English, nullptr);
    MacroStore macros{dir / "macro.kmq"};
    macros.Load(nullptr);
    KeyTap tap;
    MacroManagerPage macroPage(form, macros, tap, Language::English, SkinFolder);
    NoDevice device;
    PlainPage page;
    NoEditor editor;
    NoCompanions companions;
    // The macro page fills the third page slot, so ShowPage(MacroPage) shows it, and plain pages
    // fill the rest.
    MainWindowController window(config, form, device, {&page, &page, &macroPage, &page}, editor,
                                companions, Language::English, u"0.1.0");
    ASSERT_TRUE(window.BuildMainWindow());
    form.show();
    // The first pass drops the skin through a page change. The second drops it by hiding and
    // releasing the skins, as the hidden window does.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        window.ShowPage(MacroPage);
        ASSERT_NE(window.page(MacroPage), nullptr);
        macroPage.panel().manager().NewMacro();
        EXPECT_TRUE(macroPage.panel().manager().naming());
        if (hide) {
            form.hide();
            // ReleaseSkins is called directly, so the test does not depend on the queued event
            // that would call it.
            window.ReleaseSkins();
        } else {
            window.ShowPage(ButtonsPage);
        }
        EXPECT_EQ(window.page(MacroPage), nullptr);
        // Dropping the skin also stops the naming that NewMacro started.
        EXPECT_FALSE(macroPage.panel().manager().naming());
        macroPage.EndMacroWork();
        EXPECT_FALSE(macroPage.panel().controls().sequence().isVisible());
        form.show();
        // Released skins are built again before the next pass, which shows the Macro page anew.
        if (hide) window.BuildMainWindow();
    }
}

TEST(BatteryChartTest, ShowsOnTheHelpPageOnlyAndReadsAsItsText) {
    test::TempDir dir;
    DeviceConfig config;
    config.paths.dataDir = KORVANE_PROGRAM_FOLDER;
    config.paths.settingsDir = dir.path();
    LoadProfiles(config, AllProfiles);
    // The last argument is a callback that does nothing.
    TForm1 form(SkinFolder, QString::fromStdString(dir.path().string()), Language::English,
                [](const std::string&) {});
    BatteryChart chart(&form, config.battery, Language::English);
    // The chart is registered as a placed control on the form.
    form.AddPlacedControl(&chart);
    NoDevice device;
    PlainPage page;
    NoEditor editor;
    NoCompanions companions;
    // The chart fills a fifth page slot.
    MainWindowController window(config, form, device, {&page, &page, &page, &page, &chart}, editor,
                                companions, Language::English, u"0.1.0");
    ASSERT_TRUE(window.BuildMainWindow());
    form.show();

    // Times are in milliseconds. `Now` is a fixed point in time, so the text does not depend on
    // the clock.
    constexpr std::int64_t Now = 1'700'000'000'000;
    constexpr std::int64_t Day = 24LL * 3600 * 1000;
    // A 65 % reading, one earlier reading a day ago and an estimate with a four-day span. The
    // accessible name checked below reads these as "65 %" and "about 4 days".
    chart.setData({65, {{Now - Day, 240}}, BatteryEstimate{65, 1, 4 * Day, 5 * Day}, Now});
    // The Help page comes first and last, so the chart must hide on other pages and come back.
    for (const int shown : {HelpPage, ButtonsPage, ColourPage, HelpPage}) {
        window.ShowPage(shown);
        EXPECT_EQ(chart.isVisible(), shown == HelpPage) << shown;
    }
    const TSkin& help = *window.page(HelpPage);
    const TRect& r = help.FindButton("Battery chart")->Area.Rect;
    const TPoint at = help.Image()->Position();
    // The chart covers its element's area, moved by the page image's position within the form.
    EXPECT_EQ(chart.geometry(), QRect(r.Left + at.X, r.Top + at.Y, r.Width(), r.Height()));
    EXPECT_EQ(chart.accessibleName(), QStringLiteral("Battery 65 %, about 4 days left"));

    // Empty data gives the no-reading text instead of a stale one.
    chart.setData({});
    EXPECT_EQ(chart.accessibleName(), QStringLiteral("Battery: no reading yet"));
}

}  // namespace
}  // namespace korvane
