// The button page on the generated page skin, with a recording function menu, pop-up window
// and main window view.
#include "mainwindow/buttons_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "configuration/checksum.h"
#include "configuration/macro_table.h"
#include "configuration/profile_files.h"
#include "main_window_fakes.h"
#include "ui/button_label.h"

namespace korvane {
namespace {

using test::Calls;
using test::ClickElement;

// Set by the build; the page skins are loaded from its skins folder.
const std::filesystem::path ProgramFolder = KORVANE_PROGRAM_FOLDER;

// Items joined with commas and no trailing comma: {"DpiCycle", "DpiInc"} gives "DpiCycle,DpiInc",
// and no items give an empty string.
std::string Joined(std::span<const std::string_view> items) {
    std::string text;
    for (const std::string_view item : items) text += (text.empty() ? "" : ",") + std::string(item);
    return text;
}

// Records each request as "menu <element> without <hidden items>", so tests can check which items
// a button is denied, and answers with the template named by choice.
class FakeMenu : public FunctionMenuPort {
public:
    explicit FakeMenu(Calls& calls) : calls_(calls) {}
    const FunctionTemplate* ChooseFunction(const TSkin&, const TSkinButton& element,
                                           std::span<const std::string_view> hidden) override {
        calls_.push_back("menu " + element.Name + " without " + Joined(hidden));
        return choice.empty() ? nullptr : FindFunctionTemplate(choice);
    }
    std::string choice;  // the item the user picks; empty dismisses the menu

private:
    Calls& calls_;
};

// Records each call as "popup <skin file> <mode number>" and keeps a copy of the record as it came
// in, so a test can check what the page prepared before any edit.
class FakePopup : public SetupPopup {
public:
    explicit FakePopup(Calls& calls) : calls_(calls) {}
    PopupResult ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                               MacroRecord& record) override {
        calls_.push_back("popup " + std::string(skinFile) + " " +
                         std::to_string(static_cast<int>(mode)));
        seen = record;
        // Cancel and NoMacros leave the record as it was passed in; only Ok writes the mark below,
        // so a test can tell whether the page kept the edited copy.
        if (result != PopupResult::Ok) return result;
        record.action.singleCode = 0x04;  // what the user set in the window
        return result;
    }
    // Starts at Cancel, so a popup changes nothing unless a test asks for Ok.
    PopupResult result = PopupResult::Cancel;
    MacroRecord seen{};

private:
    Calls& calls_;
};

// Compares the records byte by byte, so a name or setting left over from an earlier record makes
// them differ.
bool SameBytes(const MacroRecord& a, const MacroRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Members are built in the order declared: calls comes before the fakes that hold a reference to
// it, and config, view, menu and popup before the page that uses them.
class ButtonsPageTest : public ::testing::Test {
protected:
    ButtonsPageTest() {
        // Profile 0 is reset before the skin is built, so SetUp and Refresh start from its default
        // functions.
        ResetProfile(config, 0);
        skin = CreateSkin(
            (ProgramFolder / "skins").string() + "/", "skin_main_control.ini", view.owner,
            [this](TSkin* s, const TSkinButton* e) { page.OnClick(*s, *e, host); }, 0, 0);
        page.SetUp(*skin);
        // Refresh fills the captions from the edited profile; a test that changes config directly
        // calls it again.
        page.Refresh(*skin);
    }

    // b counts from 0, so button(3) is the fourth button, shown by Btn4 and BtnExt4.
    MacroRecord& button(int b) { return config.profiles[0].buttons[b]; }
    const TSkinButton& element(std::string_view name) { return *skin->FindButton(name); }
    void Click(std::string_view name) { ClickElement(*skin, name); }
    // Returns the calls so far and empties the list, so each expectation sees only the calls of
    // the clicks since the last take.
    Calls TakeCalls() { return std::exchange(calls, {}); }

    Calls calls;
    DeviceConfig config;
    test::FakeView view{calls};
    FakeMenu menu{calls};
    FakePopup popup{calls};
    test::FakePageHost host{calls};
    ButtonAssignmentPage page{config, Language::English, view, menu, popup};
    TSkin* skin = nullptr;
};

TEST_F(ButtonsPageTest, BothElementsOfAButtonShowItsFunctionAndOpenTheSameMenu) {
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(element("Btn1").Caption, u"Left Click");
    EXPECT_EQ(element("BtnExt1").Caption, u"Left Click");
    EXPECT_EQ(element("Btn7").Caption, u"DPI Switch");
    EXPECT_EQ(element("BtnExt6").Caption, u"DPI-");
    const TSkinButton& callout = element("Btn4");
    EXPECT_EQ(callout.NormalFont.Size, 12);
    EXPECT_EQ(callout.NormalFont.Color, 0x00FFFFFF);
    EXPECT_EQ(callout.OverFont.Color, RgbColour(28, 168, 204));
    EXPECT_EQ(callout.TextRect.Left, callout.Area.Rect.Left + 30);
    EXPECT_EQ(callout.TextRect.Right, callout.Area.Rect.Right - 4);
    EXPECT_TRUE(callout.Enabled);

    Click("Btn4");
    Click("BtnExt4");
    // A name that belongs to no button of the page adds nothing to the calls.
    page.OnClick(*skin, TSkinButton("BtnExt9", TRect{}), host);  // no button of the page
    // A menu is followed by a skin reset even when dismissed: choice is empty here.
    EXPECT_EQ(TakeCalls(), (Calls{"menu Btn4 without DpiCycle,DpiInc,DpiDec", "reset skins",
                                  "menu BtnExt4 without DpiCycle,DpiInc,DpiDec", "reset skins"}));
}

TEST_F(ButtonsPageTest, OnlyTheSixthAndSeventhButtonsOfferTheirDpiItems) {
    const std::pair<int, std::string> cases[] = {
        {0, "DpiCycle,DpiInc,DpiDec"},
        {3, "DpiCycle,DpiInc,DpiDec"},
        {5, "DpiCycle,DpiInc"},
        {6, "DpiInc,DpiDec"},
    };
    // Indexes count from 0: the sixth button (5) is offered only DpiDec and the seventh (6) only
    // DpiCycle, matching the DPI- and DPI Switch captions.
    for (const auto& [b, hidden] : cases) EXPECT_EQ(Joined(HiddenFunctionItems(b)), hidden) << b;
}

// The button that alone holds the left click keeps it; the warning shows instead of the menu.
TEST_F(ButtonsPageTest, TheOnlyLeftClickCannotBeReassigned) {
    const std::string warning = "dialog skin_click_warn.ini";
    // Button 1 holds the profile's only left click, so no menu is asked for.
    Click("Btn1");
    EXPECT_EQ(TakeCalls(), Calls{warning});

    menu.choice = "MouseBtnLeft";
    // Button 4 takes a left click from the menu, so button 1 no longer holds the only one.
    Click("BtnExt4");
    TakeCalls();
    menu.choice = "Copy";
    Click("Btn1");  // button 4 holds a left click now
    EXPECT_EQ(button(0).action.functionCode, 0x24);
    TakeCalls();
    // Button 4 now holds the only left click and keeps the code it got from MouseBtnLeft.
    Click("Btn4");  // and alone again
    EXPECT_EQ(TakeCalls(), Calls{warning});
    EXPECT_EQ(button(3).action.functionCode, 0x0D);
}

TEST_F(ButtonsPageTest, AProfileWithoutLeftClickLetsEveryButtonOpenTheMenu) {
    // Every button gets the Mute action, so no button holds a left click.
    for (int b = 0; b < ButtonCount; ++b) button(b).action = FindFunctionTemplate("Mute")->action;
    for (int b = 0; b < ButtonCount; ++b) EXPECT_TRUE(page.CanReassignButton(b)) << b;
    Click("Btn1");
    EXPECT_EQ(TakeCalls().front(), "menu Btn1 without DpiCycle,DpiInc,DpiDec");
}

TEST_F(ButtonsPageTest, CopyWritesItsTemplateAndCaption) {
    menu.choice = "Copy";
    Click("Btn4");
    // Fifteen bytes are listed and the other 36 are zero, so comparing all 51 also checks that the
    // rest of the action was cleared.
    const std::uint8_t expected[51] = {5, 0x24, 0,    0,    4,   4 ^ CheckConstant, 0x03, 0, 0, 0,
                                       0, 0x7F, 0x03, 0x03, 0x7F};
    EXPECT_EQ(std::memcmp(&button(3).action, expected, sizeof expected), 0);
    EXPECT_EQ(element("Btn4").Caption, u"Copy");
    EXPECT_EQ(element("BtnExt4").Caption, u"Copy");
    // Copy has no popup, so only the menu and the skin reset are recorded.
    EXPECT_EQ(TakeCalls(), (Calls{"menu Btn4 without DpiCycle,DpiInc,DpiDec", "reset skins"}));
}

TEST_F(ButtonsPageTest, ADismissedMenuChangesNothing) {
    const ProfileRecord before = config.profiles[0];
    // choice is empty, so the menu is dismissed.
    Click("Btn3");
    EXPECT_EQ(std::memcmp(&before, &config.profiles[0], sizeof before), 0);
    EXPECT_EQ(element("Btn3").Caption, u"Middle button");
}

// A new function starts from a new record, so no name or setting of the old one is left in
// the button; the same function keeps what the button holds.
TEST_F(ButtonsPageTest, ANewFunctionStartsFromANewRecord) {
    // A record with a name, a repeat count and an event count, so a test can see whether any of
    // them survive.
    MacroRecord macro = NewWorkingRecord();
    macro.name.set(u"abc");
    macro.repeatCount = 9;
    macro.action.eventCount = 2;
    struct Case {
        std::string item;
        bool keepsOld;
    };
    // MacroSelect expects the button's record kept whole, action included; Copy and Cut expect a
    // new record carrying only the chosen template's action.
    const Case cases[] = {{"Copy", false}, {"MacroSelect", true}, {"Cut", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        button(3) = macro;
        popup.result = PopupResult::Ok;
        menu.choice = c.item;
        Click("Btn4");
        MacroRecord expected = c.keepsOld ? macro : NewWorkingRecord();
        const FunctionTemplate& chosen = *FindFunctionTemplate(c.item);
        if (!c.keepsOld) expected.action = chosen.action;
        // A function with a popup must show it the prepared record before the fake's Ok writes
        // singleCode 0x04, which then is expected in the button as well.
        if (chosen.popupMode != PopupMode::None) {
            EXPECT_TRUE(SameBytes(popup.seen, expected));
            expected.action.singleCode = 0x04;
        }
        EXPECT_TRUE(SameBytes(button(3), expected));
    }
    // The same plain function again keeps the name of the record.
    button(3) = macro;
    // The button already holds Copy's action, so choosing Copy again is the same function.
    button(3).action = FindFunctionTemplate("Copy")->action;
    menu.choice = "Copy";
    Click("Btn4");
    EXPECT_EQ(button(3).name.get(), u"abc");
}

// A keyboard fire key given to a button that held another function starts at 0 times, as it
// does on a default profile's button, whose option bytes are 0; a fire key kept keeps its
// count.
TEST_F(ButtonsPageTest, ANewKeyboardFireKeyStartsAtZeroTimes) {
    popup.result = PopupResult::Cancel;
    menu.choice = "KeyboardRepeat";
    for (const auto& [b, element] : {std::pair{1, "Btn2"}, std::pair{4, "Btn5"}}) {
        SCOPED_TRACE(element);
        // Both buttons must start with another function, so the zero count is the page's doing.
        ASSERT_NE(button(b).action.kindLow(), KindKeyboardFireKey);
        Click(element);
        EXPECT_EQ(popup.seen.action.kindLow(), KindKeyboardFireKey);
        // Cancel leaves the button unchanged, but the copy the popup saw already has the fire key
        // kind and a count of 0.
        EXPECT_EQ(popup.seen.repeatCount, 0);
    }
    button(1).action = FindFunctionTemplate("KeyboardRepeat")->action;
    button(1).repeatCount = 3;
    Click("Btn2");
    // A button that already holds the fire key passes its count of 3 to the popup.
    EXPECT_EQ(popup.seen.repeatCount, 3);
}

TEST_F(ButtonsPageTest, PopupFunctionsEditACopyInTheirModeAndOnlyOkChangesTheButton) {
    struct Case {
        std::string item;
        std::string call;
    };
    const Case cases[] = {
        {"HotKey", "popup skin_shortcut.ini 0"},
        {"MouseBtnRepeat", "popup skin_fire_click.ini 1"},
        {"KeyboardRepeat", "popup skin_fire_button.ini 2"},
        {"MacroManagement", "popup skin_macro_manager_pop.ini 3"},
        {"MacroSelect", "popup skin_select_macro.ini 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case starts again from the default profile, so Cancel is compared with the fifth
        // button's default record and caption.
        ResetProfile(config, 0);
        const MacroRecord original = button(4);
        // Brings the captions back to the reset profile, since the previous case's Ok changed
        // them.
        page.Refresh(*skin);
        menu.choice = c.item;
        popup.result = PopupResult::Cancel;
        TakeCalls();
        Click("Btn5");
        // Each popup function opens its own skin file in its own mode number, and a skin reset
        // follows even on Cancel.
        EXPECT_EQ(TakeCalls(),
                  (Calls{"menu Btn5 without DpiCycle,DpiInc,DpiDec", c.call, "reset skins"}));
        EXPECT_TRUE(SameBytes(button(4), original));
        EXPECT_EQ(element("Btn5").Caption, u"Forward");

        popup.result = PopupResult::Ok;
        Click("Btn5");
        const FunctionTemplate& chosen = *FindFunctionTemplate(c.item);
        // Ok stores the chosen template's function code together with the 0x04 the fake wrote.
        EXPECT_EQ(button(4).action.functionCode, chosen.action.functionCode);
        EXPECT_EQ(button(4).action.singleCode, 0x04);
        // The caption is derived from the stored record, so it is compared with ButtonCaption
        // rather than fixed text.
        EXPECT_EQ(element("BtnExt5").Caption, ButtonCaption(button(4), Language::English));
    }
}

// Macro selection without any macro opens nothing; the hint beside the button says why and
// the button keeps its function.
TEST_F(ButtonsPageTest, MacroSelectionWithoutMacrosSaysWhyBesideTheButton) {
    const MacroRecord original = button(2);
    menu.choice = "MacroSelect";
    popup.result = PopupResult::NoMacros;
    Click("BtnExt3");
    EXPECT_EQ(TakeCalls(),
              (Calls{"menu BtnExt3 without DpiCycle,DpiInc,DpiDec", "popup skin_select_macro.ini 4",
                     "hint at BtnExt3: No macros yet: make one on the Macro page", "reset skins"}));
    EXPECT_TRUE(SameBytes(button(2), original));
    EXPECT_EQ(element("Btn3").Caption, u"Middle button");
}

TEST_F(ButtonsPageTest, CaptionsFollowTheEditedProfile) {
    ResetProfile(config, 2);
    config.profiles[2].buttons[1].action = FindFunctionTemplate("VolInc")->action;
    // Refresh reads the profile named by editedProfile, not profile 0.
    config.editedProfile = 2;
    page.Refresh(*skin);
    EXPECT_EQ(element("Btn2").Caption, u"Volume+");
    EXPECT_EQ(element("BtnExt2").Caption, u"Volume+");
    // Profile 2 was reset too, so its first button still shows the default left click.
    EXPECT_EQ(element("Btn1").Caption, u"Left Click");
}

}  // namespace
}  // namespace korvane
