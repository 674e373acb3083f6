// The main window's logic on the generated skins, with a fake window, device and pages that
// record what they are asked to do.
#include "mainwindow/main_window_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "main_window_fakes.h"
#include "skin_fixtures.h"
#include "support/temp_dir.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::Calls;
using test::ClickElement;
using test::FakeView;

const fs::path ProgramFolder = KORVANE_PROGRAM_FOLDER;

// Applying with make current makes the edited profile the current one, as the device link does.
class FakeDevice : public DeviceActions {
public:
    FakeDevice(Calls& calls, DeviceConfig& config) : calls_(calls), config_(config) {}
    bool Connected() const override { return connected; }
    ApplyResult Apply(bool makeCurrent) override {
        calls_.push_back(makeCurrent ? "apply current" : "apply");
        if (makeCurrent) config_.currentProfile = config_.editedProfile;
        return outcome;
    }
    void MainWindowHidden() override { calls_.push_back("battery reset"); }

    bool connected = true;
    ApplyResult outcome = ApplyResult::Acknowledged;

private:
    Calls& calls_;
    DeviceConfig& config_;
};

class FakePage : public PlainPage {
public:
    FakePage(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void Refresh(TSkin&) override { calls_.push_back("refresh " + name_); }
    // A page whose clicks change the DPI level tells its host so.
    void OnClick(TSkin&, const TSkinButton& element, PageHost& host) override {
        calls_.push_back(name_ + " click " + element.Name);
        if (changesLevel) host.DpiLevelChanged();
    }
    void Released(TSkin&) override { calls_.push_back("released " + name_); }

    bool changesLevel = false;

private:
    Calls& calls_;
    std::string name_;
};

class FakeEditor : public ProfileEditorPort {
public:
    bool Edit(std::u16string& name, std::u16string& exePath) override {
        seenName = name;
        if (!accept) return false;
        name = newName;
        exePath = u"/usr/games/game";
        return true;
    }
    bool accept = true;
    std::u16string seenName;
    std::u16string newName = u"Arena";
};

class FakeCompanions : public CompanionWindows {
public:
    explicit FakeCompanions(Calls& calls) : calls_(calls) {}
    void CloseCompanionWindows() override { calls_.push_back("close companions"); }

private:
    Calls& calls_;
};

// The device link's states, set by the test.
class FakeLink : public LinkStates {
public:
    ConnectionState connectionState() const override { return state.get(); }
    Subscription SubscribeConnectionState(
        std::function<void(const ConnectionState&)> listener) override {
        return state.Subscribe(std::move(listener));
    }
    bool sending() const override { return sendingNow.get(); }
    Subscription SubscribeSending(std::function<void(const bool&)> listener) override {
        return sendingNow.Subscribe(std::move(listener));
    }
    Subscription SubscribeEditedLevel(std::function<void()> listener) override {
        return editedLevel.Subscribe(std::move(listener));
    }

    Observable<ConnectionState> state{ConnectionState::NoReceiver};
    Observable<bool> sendingNow{false};
    Notifier<> editedLevel;
};

class MainWindowControllerTest : public ::testing::Test {
protected:
    explicit MainWindowControllerTest(int deviceType = 0) {
        config.paths.dataDir = ProgramFolder;
        config.paths.settingsDir = dir.path();
        config.deviceType = deviceType;
        LoadProfiles(config, AllProfiles);
    }

    // Builds on the generated skins, or on a copy changed by `edit`.
    bool Build() { return window.BuildMainWindow(); }

    void Click(TSkin& skin, std::string_view name) { ClickElement(skin, name); }
    void ClickFrame(std::string_view name) { Click(*window.frame(), name); }

    Calls TakeCalls() { return std::exchange(calls, {}); }

    test::TempDir dir;
    DeviceConfig config;
    Calls calls;
    FakeView view{calls};
    FakeDevice device{calls, config};
    FakePage buttons{calls, "buttons"}, sensitivity{calls, "sensitivity"}, macro{calls, "macro"},
        colour{calls, "colour"};
    FakeEditor editor;
    FakeCompanions companions{calls};
    MainWindowController window{config,
                                view,
                                device,
                                {&buttons, &sensitivity, &macro, &colour},
                                editor,
                                companions,
                                Language::English,
                                u"0.1.0"};
};

// Only the page in front has a skin: a page change builds the new page's skin at the page
// position, sets it up and refreshes it, and lets the skin of the page it replaces go.
TEST_F(MainWindowControllerTest, BuildsTheFrameAndOnlyThePageInFrontAtThePagePosition) {
    ASSERT_TRUE(Build());
    const TSkinButton* place = window.frame()->FindButton("Page position");
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(place->Visible);
    // The page covers the place: the frame keeps no pixels there.
    const TRect& r = place->Area.Rect;
    EXPECT_EQ(
        window.frame()->NormalPicture()->Pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2),
        std::nullopt);
    const auto built = [this] {
        std::vector<int> pages;
        for (int i = 0; i < PageCount; ++i) {
            if (window.page(i)) pages.push_back(i);
        }
        return pages;
    };
    EXPECT_EQ(built(), std::vector<int>{ButtonsPage});
    struct Case {
        int page;
        Calls expected;
    };
    const Case cases[] = {
        {SensitivityPage, {"refresh sensitivity", "released buttons"}},
        {SensitivityPage, {}},
        {MacroPage, {"refresh macro", "released sensitivity"}},
        {ColourPage, {"refresh colour", "released macro"}},
        {HelpPage, {"released colour"}},  // the help page's port is the window's own here
        {ButtonsPage, {"refresh buttons"}},
    };
    TakeCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        window.ShowPage(c.page);
        EXPECT_EQ(TakeCalls(), c.expected);
        EXPECT_EQ(built(), std::vector<int>{c.page});
        EXPECT_EQ(window.currentPage(), c.page);
        EXPECT_TRUE(window.frame()->IsChecked(skin_names::PageButtons[c.page]));
        EXPECT_EQ(window.page(c.page)->Image()->Position().X, place->Area.Rect.Left);
        EXPECT_EQ(window.page(c.page)->Image()->Position().Y, place->Area.Rect.Top);
    }
    EXPECT_EQ(window.frame()->FindButton("Software Version")->Caption, u"0.1.0");
    EXPECT_FALSE(window.frame()->FindButton("MouseImage")->Visible);
}

TEST_F(MainWindowControllerTest, ProfileLabelsShowTheProfileNamesOrProfileN) {
    config.profiles[0].profileName.set(u"");
    config.profiles[1].profileName.set(u"Arena");
    ASSERT_TRUE(Build());
    EXPECT_EQ(window.frame()->FindButton("Profile 1 name")->Caption, u"\u2713 Profile 1");
    EXPECT_EQ(window.frame()->FindButton("Profile 2 name")->Caption, u"Arena");
    // A name is shown with visible escapes, and right-to-left letters stay inside it.
    config.profiles[2].profileName.set(u"\u202Egnp.exe");
    config.profiles[3].profileName.set(u"שלום");
    window.RefreshProfileLabels();
    EXPECT_EQ(window.frame()->FindButton("Profile 3 name")->Caption, u"\\u202Egnp.exe");
    EXPECT_EQ(window.frame()->FindButton("Profile 4 name")->Caption, u"\u2068שלום\u2069");
    EXPECT_EQ(config.profiles[2].profileName.get(), u"\u202Egnp.exe");
}

// The profile on the mouse is marked while another is edited; a click on a profile's name
// selects it as a click on its number does, and Apply moves the mark to it.
TEST_F(MainWindowControllerTest, TheProfileOnTheMouseIsMarkedAndANameClickSelectsItsProfile) {
    config.currentProfile = 1;
    config.editedProfile = 1;
    ASSERT_TRUE(Build());
    const auto marked = [this] {
        std::vector<int> profiles;
        for (int p = 0; p < ProfileCount; ++p) {
            const std::u16string& caption =
                window.frame()->FindButton(skin_names::ProfileLabels[p])->Caption;
            if (caption.starts_with(u"\u2713 ")) profiles.push_back(p);
        }
        return profiles;
    };
    EXPECT_EQ(marked(), std::vector<int>{1});
    TakeCalls();
    Click(*window.frame(), "Profile 4 name");
    EXPECT_EQ(TakeCalls(), Calls{"refresh buttons"});
    EXPECT_EQ(config.editedProfile, 3);
    EXPECT_TRUE(window.frame()->IsChecked("Profile4"));
    EXPECT_EQ(marked(), std::vector<int>{1});
    EXPECT_EQ(window.frame()->FindButton("Profile 4 name")->Caption, u"Default4");
    ClickFrame("BUTTON_APPLY");
    EXPECT_EQ(marked(), std::vector<int>{3});
}

// Which frame element does what; switching pages and profiles sends nothing.
TEST_F(MainWindowControllerTest, FrameClicksReachTheirCommands) {
    config.wwwTarget = "https://example.com/korvane";
    struct Case {
        std::string element;
        Calls expected;
    };
    const Case cases[] = {
        {"Profile3", {"refresh buttons"}},
        {"Help", {"released buttons"}},
        {"BUTTON_MIN", {"minimise"}},
        {"BUTTON_EXIT", {"close companions", "battery reset", "hide"}},
        {"BUTTON_CANCEL", {"close companions", "battery reset", "hide"}},
        {"BUTTON_APPLY", {"apply current", "hint at BUTTON_APPLY: Profile 3 sent to the mouse"}},
        {"BUTTON_OK", {"apply current", "close companions", "battery reset", "hide"}},
        {"WWW", {"open https://example.com/korvane"}},
        {"Reset", {"dialog skin_reset_warn.ini"}},
        {"Battery", {}},
    };
    ASSERT_TRUE(Build());
    TakeCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ClickFrame(c.element);
        EXPECT_EQ(TakeCalls(), c.expected);
    }
    EXPECT_EQ(config.editedProfile, 2);
    EXPECT_EQ(window.currentPage(), HelpPage);
}

// An unplug closes the window through the device link as the close button does: the pop-up,
// hint and editor windows and the keyboard tap go with it.
TEST_F(MainWindowControllerTest, UnplugClosesTheCompanionWindowsWithTheWindow) {
    ASSERT_TRUE(Build());
    FakeLink link;
    link.state.Set(ConnectionState::Connected);
    window.FollowLink(link, false);
    window.ShowMainWindow(true, false);
    TakeCalls();
    link.state.Set(ConnectionState::NoReceiver);
    EXPECT_EQ(TakeCalls(), (Calls{"close companions", "battery reset", "hide"}));
}

// The window follows the link's connection state: the first arrival shows it (unless started
// hidden), a later one reloads the pages and leaves it hidden, an unplug closes it, and a
// receiver that cannot be used touches nothing. A DPI level change of the mouse refreshes the
// two pages that show the active level.
TEST_F(MainWindowControllerTest, FollowsTheLink) {
    using State = ConnectionState;
    ASSERT_TRUE(Build());
    // What an arrival does besides showing: reload and refresh, as a hidden window's reload.
    TakeCalls();
    window.ShowMainWindow(false, true);
    const Calls reload = TakeCalls();
    ASSERT_FALSE(reload.empty());
    auto concat = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* what;
        bool showOnArrival;
        std::vector<State> states;
        Calls expected;
    };
    const Case cases[] = {
        {"first arrival shows", true, {State::Connected}, concat({reload, {"show", "front"}})},
        {"started hidden", false, {State::Connected}, reload},
        {"unplug closes, replug stays hidden",
         true,
         {State::Connected, State::NoReceiver, State::Connected},
         concat({reload, {"show", "front", "close companions", "battery reset", "hide"}, reload})},
        {"refusals before any arrival change nothing",
         true,
         {State::InUse, State::NoPermission, State::NoReceiver},
         {}},
        {"a refused arrival does not use up the first show",
         true,
         {State::InUse, State::Connected},
         concat({reload, {"show", "front"}})},
    };
    for (const Case& c : cases) {
        FakeLink link;
        view.shown = false;
        window.FollowLink(link, c.showOnArrival);
        TakeCalls();
        for (State state : c.states) link.state.Set(state);
        EXPECT_EQ(TakeCalls(), c.expected) << c.what;
    }

    FakeLink link;
    window.FollowLink(link, true);
    for (const int shown : {ButtonsPage, SensitivityPage, ColourPage}) {
        window.ShowPage(shown);
        TakeCalls();
        link.editedLevel.Notify();
        const Calls expected = shown == SensitivityPage ? Calls{"refresh sensitivity"}
                               : shown == ColourPage    ? Calls{"refresh colour"}
                                                        : Calls{};
        EXPECT_EQ(TakeCalls(), expected) << shown;
    }
}

// The start checks the skin files only; the skins are built while the arrival's apply waits
// on the receiver, before the window shows, and only for a window that is to show.
TEST_F(MainWindowControllerTest, TheArrivalsApplyBuildsTheSkinsWhileItWaits) {
    ASSERT_TRUE(window.SkinFilesExist());
    EXPECT_EQ(window.frame(), nullptr);
    struct Case {
        const char* what;
        bool showOnArrival;
        bool sending;
        bool built;
    };
    const Case cases[] = {
        {"during the arrival's apply", true, true, true},
        {"no send under way", true, false, false},
        {"started hidden", false, true, false},
    };
    for (const Case& c : cases) {
        FakeLink link;
        window.DestroyAllSkins();
        window.FollowLink(link, c.showOnArrival);
        link.sendingNow.Set(c.sending);
        window.PrepareDuringArrival();
        EXPECT_EQ(window.frame() != nullptr, c.built) << c.what;
        EXPECT_NE(window.page(ButtonsPage) != nullptr, !c.built) << c.what;
        EXPECT_FALSE(view.shown) << c.what;
    }
    // The show after the apply finds them built and shows the page in front.
    FakeLink link;
    window.DestroyAllSkins();
    window.FollowLink(link, true);
    link.sendingNow.Set(true);
    window.PrepareDuringArrival();
    const TSkin* prepared = window.frame();
    link.sendingNow.Set(false);
    link.state.Set(ConnectionState::Connected);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(window.frame(), prepared);
    EXPECT_NE(window.page(ButtonsPage), nullptr);
}

TEST_F(MainWindowControllerTest, PageClicksGoToTheirPageAndHelpOpensOnlyAddresses) {
    config.onlineTarget = "xterm -e rm -rf ~";
    config.wwwTarget = "mailto:support@example.com";
    ASSERT_TRUE(Build());
    const auto clickOn = [this](int page, std::string_view element) {
        window.ShowPage(page);
        TakeCalls();
        Click(*window.page(page), element);
    };
    clickOn(ButtonsPage, "Btn4");
    const Calls onButtons = TakeCalls();
    clickOn(SensitivityPage, "125Hz");
    const Calls onSensitivity = TakeCalls();
    clickOn(HelpPage, "Online");
    Click(*window.page(HelpPage), "WWW");
    EXPECT_EQ(onButtons, Calls{"buttons click Btn4"});
    EXPECT_EQ(onSensitivity, Calls{"sensitivity click 125Hz"});
    EXPECT_EQ(TakeCalls(), Calls{"open mailto:support@example.com"});
}

// The DPI level shows on the sensitivity and the colour page: a page that changes it, and the
// mouse's own DPI button, refresh the one of them in front (the other is refreshed as it is
// built).
TEST_F(MainWindowControllerTest, ALevelChangeRefreshesThePagesShowingTheLevel) {
    ASSERT_TRUE(Build());
    colour.changesLevel = true;
    window.ShowPage(ColourPage);
    TakeCalls();
    Click(*window.page(ColourPage), "Mode2");
    EXPECT_EQ(TakeCalls(), (Calls{"colour click Mode2", "refresh colour"}));
    window.RefreshDpiLevelDisplay();
    EXPECT_EQ(TakeCalls(), Calls{"refresh colour"});
}

// A link without an address it may open is greyed out (as shipped, WWW= is empty); one the
// desktop cannot open says so beside it.
TEST_F(MainWindowControllerTest, LinksWithoutAnAddressAreGreyedOutAndAFailedOpenSaysWhy) {
    config.wwwTarget = "";
    config.onlineTarget = "https://example.com/help";
    ASSERT_TRUE(Build());
    EXPECT_FALSE(window.frame()->FindButton("WWW")->Enabled);
    window.ShowPage(HelpPage);
    EXPECT_FALSE(window.page(HelpPage)->FindButton("WWW")->Enabled);
    EXPECT_TRUE(window.page(HelpPage)->FindButton("Online")->Enabled);
    view.opens = false;
    TakeCalls();
    Click(*window.page(HelpPage), "Online");
    EXPECT_EQ(TakeCalls(), (Calls{"open https://example.com/help",
                                  "hint at Online: https://example.com/help cannot be opened: "
                                  "this desktop has no program set for it"}));
}

TEST_F(MainWindowControllerTest, OkClosesTheWindowEvenWhenTheReceiverStopsAnswering) {
    device.outcome = ApplyResult::NotAcknowledged;
    ASSERT_TRUE(Build());
    TakeCalls();
    ClickFrame("BUTTON_OK");
    EXPECT_EQ(TakeCalls(),
              (Calls{"apply current",
                     "notice " + Utf16ToUtf8(ExtraLocalText(Language::English,
                                                            ExtraText::ApplyNotAcknowledged)),
                     "close companions", "battery reset", "hide"}));
}

// Apply says what it did beside the Apply button; OK closes the window instead, and a failure
// is told as a notice only.
TEST_F(MainWindowControllerTest, ApplySaysBesideApplyWhatBecameOfTheProfile) {
    struct Case {
        ApplyResult outcome;
        Calls expected;
    };
    const std::string notice =
        "notice " + Utf16ToUtf8(ExtraLocalText(Language::English, ExtraText::ApplyRefused));
    const Case cases[] = {
        {ApplyResult::Acknowledged,
         {"apply current", "hint at BUTTON_APPLY: Profile 4 sent to the mouse"}},
        {ApplyResult::Deferred,
         {"apply current",
          "hint at BUTTON_APPLY: Profile 4 goes to the mouse as soon as the receiver is free"}},
        {ApplyResult::Refused, {"apply current", notice}},
    };
    ASSERT_TRUE(Build());
    window.SelectProfile(3);
    for (const Case& c : cases) {
        device.outcome = c.outcome;
        TakeCalls();
        ClickFrame("BUTTON_APPLY");
        EXPECT_EQ(TakeCalls(), c.expected);
    }
}

TEST_F(MainWindowControllerTest, ResetAsksFirstThenResetsOnlyTheEditedProfileAndApplies) {
    config.profiles[0].profileName.set(u"Kept");
    config.profiles[1].profileName.set(u"Gone");
    ASSERT_TRUE(Build());
    window.SelectProfile(1);
    view.dialogAnswer = DialogResult::Ok;
    TakeCalls();
    ClickFrame("Reset");
    EXPECT_EQ(TakeCalls(), (Calls{"dialog skin_reset_warn.ini", "refresh buttons", "apply current",
                                  "hint at BUTTON_APPLY: Profile 2 sent to the mouse"}));
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Kept");
    EXPECT_EQ(config.profiles[1].profileName.get(), u"Default2");
    EXPECT_EQ(window.frame()->FindButton("Profile 2 name")->Caption, u"\u2713 Default2");
}

TEST_F(MainWindowControllerTest, LoadAndSaveUseTheChosenFileAndReportFailures) {
    ASSERT_TRUE(Build());
    config.edited().profileName.set(u"Saved");
    view.chosenFile = dir / "exported.pro";
    ClickFrame("Save");
    config.edited().profileName.set(u"Changed");
    ClickFrame("Load");
    EXPECT_EQ(config.edited().profileName.get(), u"Saved");
    EXPECT_EQ(window.frame()->FindButton("Profile 1 name")->Caption, u"\u2713 Saved");

    std::ofstream(dir / "broken.pro") << "not a profile";
    view.chosenFile = dir / "broken.pro";
    TakeCalls();
    ClickFrame("Load");
    EXPECT_EQ(TakeCalls(), Calls{"notice '" + (dir / "broken.pro").string() +
                                 "' is not a valid profile file (it must be 1811 bytes with a "
                                 "correct checksum); nothing was changed"});
    EXPECT_EQ(config.edited().profileName.get(), u"Saved");

    view.chosenFile.reset();  // the user cancelled
    ClickFrame("Load");
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MainWindowControllerTest, ProfileEditorEditsTheNameShownOnTheLabel) {
    config.profiles[0].profileName.set(u"Old");
    ASSERT_TRUE(Build());
    ClickFrame("Edit");
    EXPECT_EQ(editor.seenName, u"Old");
    EXPECT_EQ(window.frame()->FindButton("Profile 1 name")->Caption, u"\u2713 Arena");
    EXPECT_EQ(config.profiles[0].exePath.get(), u"/usr/games/game");
    editor.accept = false;
    ClickFrame("Create");
    EXPECT_EQ(editor.seenName, u"");
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Arena");
}

TEST_F(MainWindowControllerTest, CancelledEditorStillTerminatesBothTexts) {
    ASSERT_TRUE(Build());
    editor.accept = false;
    for (const std::string_view command : {"Edit", "Create"}) {
        ProfileRecord& profile = config.profiles[0];
        // An imported profile whose fields are filled to their last unit.
        profile.profileName.bytes[2 * profile.profileName.capacity] = 'N';
        profile.exePath.bytes[2 * profile.exePath.capacity + 1] = 0x20;
        ClickFrame(command);
        EXPECT_EQ(profile.profileName.unit(profile.profileName.capacity), 0) << command;
        EXPECT_EQ(profile.exePath.unit(profile.exePath.capacity), 0) << command;
    }
}

TEST_F(MainWindowControllerTest, UnappliedEditsSurviveProfileSwitchesButNotAReloadingShow) {
    ASSERT_TRUE(Build());
    config.profiles[0].profileName.set(u"Unapplied");
    window.SelectProfile(2);
    window.SelectProfile(0);
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Unapplied");
    EXPECT_TRUE(fs::is_regular_file(dir / "config" / "Default1.pro"));

    device.connected = false;
    window.ShowMainWindow(true, true);
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Unapplied");

    device.connected = true;
    TakeCalls();
    window.ShowMainWindow(true, false);
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Default1");
    const Calls made = TakeCalls();
    EXPECT_EQ(std::count(made.begin(), made.end(), "show"), 1);
    EXPECT_EQ(made.back(), "front");
}

TEST_F(MainWindowControllerTest, ArrivalWithoutShowReloadsAndKeepsTheWindowHidden) {
    ASSERT_TRUE(Build());
    window.ShowMainWindow(false, true);
    EXPECT_FALSE(view.shown);
    view.shown = true;
    window.ShowMainWindow(false, true);
    EXPECT_FALSE(view.shown);
}

TEST_F(MainWindowControllerTest, BatteryAndFirmwareAreShown) {
    ASSERT_TRUE(Build());
    window.ShowBattery(15, true);
    EXPECT_EQ(window.frame()->FindButton("Battery")->Caption, u"15%");
    EXPECT_TRUE(window.frame()->IsChecked("Battery Low Level"));
    window.ShowBattery(std::nullopt, false);
    EXPECT_EQ(window.frame()->FindButton("Battery")->Caption, u"");
    EXPECT_FALSE(window.frame()->IsChecked("Battery Low Level"));
    // Reported before the help page is built, shown once it is.
    window.ShowFirmwareVersion(u"V1.07");
    window.ShowPage(HelpPage);
    EXPECT_EQ(window.page(HelpPage)->FindButton("Firmware Version")->Caption, u"V1.07");
    window.ShowFirmwareVersion(u"V1.08");
    EXPECT_EQ(window.page(HelpPage)->FindButton("Firmware Version")->Caption, u"V1.08");
}

TEST_F(MainWindowControllerTest, HiddenWindowLetsItsSkinsGoAndAShowBuildsThemAsTheyWere) {
    ASSERT_TRUE(Build());
    device.connected = true;
    window.ShowMainWindow(true, false);
    window.ShowPage(ColourPage);
    window.SelectProfile(2);
    window.ShowBattery(15, true);
    window.ShowFirmwareVersion(u"V1.07");

    // Shown, the window keeps its skins.
    window.ReleaseSkins();
    ASSERT_NE(window.frame(), nullptr);

    window.Close();
    TakeCalls();
    window.ReleaseSkins();
    // The page in front hears that its skin goes.
    EXPECT_EQ(TakeCalls(), Calls{"released colour"});
    EXPECT_EQ(window.frame(), nullptr);
    for (int i = 0; i < PageCount; ++i) EXPECT_EQ(window.page(i), nullptr) << i;
    // What the link reports while hidden is shown after the next build.
    window.ShowBattery(40, false);

    TakeCalls();
    window.ShowMainWindow(true, false);
    EXPECT_TRUE(view.shown);
    ASSERT_NE(window.frame(), nullptr);
    for (int i = 0; i < PageCount; ++i) EXPECT_EQ(window.page(i) != nullptr, i == ColourPage) << i;
    EXPECT_EQ(window.currentPage(), ColourPage);
    EXPECT_TRUE(window.frame()->IsChecked(skin_names::PageButtons[ColourPage]));
    // The show reloads the profiles; the edited one is checked again.
    EXPECT_TRUE(window.frame()->IsChecked(
        skin_names::ProfileButtons[static_cast<std::size_t>(config.editedProfile)]));
    EXPECT_EQ(window.frame()->FindButton("Battery")->Caption, u"40%");
    EXPECT_FALSE(window.frame()->IsChecked("Battery Low Level"));
    window.ShowPage(HelpPage);
    EXPECT_EQ(window.page(HelpPage)->FindButton("Firmware Version")->Caption, u"V1.07");
}

// A main window over a copy of the generated skins without one description file.
struct WindowWithoutSkinFile {
    WindowWithoutSkinFile(std::string_view missing, int deviceType) {
        fs::copy(ProgramFolder / "skins", data / "skins", fs::copy_options::recursive);
        fs::remove(data / "skins" / std::string(missing));
        config.paths = {data.path(), settings.path()};
        config.deviceType = deviceType;
    }

    test::TempDir data;
    test::TempDir settings;
    DeviceConfig config;
    Calls calls;
    FakeView view{calls};
    FakeDevice device{calls, config};
    PlainPage page;
    FakeEditor editor;
    FakeCompanions companions{calls};
    MainWindowController window{
        config, view, device, {&page, &page, &page, &page}, editor, companions, Language::English,
        u""};
};

class MainWindowSkinFolderTest : public ::testing::TestWithParam<int> {};

TEST_P(MainWindowSkinFolderTest, TheDeviceTypeChoosesTheButtonPage) {
    const int deviceType = GetParam();
    WindowWithoutSkinFile setup(
        deviceType == 1 ? "skin_VX18_main_control.ini" : "skin_main_control.ini", deviceType);
    MainWindowController& window = setup.window;
    EXPECT_FALSE(window.BuildMainWindow());
    EXPECT_EQ(window.page(ButtonsPage), nullptr);
    window.ShowPage(SensitivityPage);
    EXPECT_NE(window.page(SensitivityPage), nullptr);
    // A page that cannot be built leaves the page in front as it was.
    window.ShowPage(ButtonsPage);
    EXPECT_EQ(window.currentPage(), SensitivityPage);
    EXPECT_NE(window.page(SensitivityPage), nullptr);
    EXPECT_TRUE(window.frame()->IsChecked(skin_names::PageButtons[SensitivityPage]));
}

// The start-up check covers every page, also those not built yet.
TEST(MainWindowSkinFilesTest, APageMissingBehindThePageInFrontFailsTheBuild) {
    WindowWithoutSkinFile setup(skin_names::HelpPageFile, 0);
    MainWindowController& window = setup.window;
    EXPECT_FALSE(window.SkinFilesExist());
    EXPECT_FALSE(window.BuildMainWindow());
    EXPECT_NE(window.page(ButtonsPage), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DeviceTypes, MainWindowSkinFolderTest, ::testing::Values(0, 1, 2));

TEST(IsOpenableAddressTest, OnlyWebAndMailAddresses) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.com", true},
        {"HTTP://example.com/a?b=c", true},
        {"mailto:a@example.com", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"xterm -e sh", false},
        {"https://example.com/ x", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [address, openable] : cases) {
        EXPECT_EQ(IsOpenableAddress(address), openable) << address;
    }
}

}  // namespace
}  // namespace korvane
