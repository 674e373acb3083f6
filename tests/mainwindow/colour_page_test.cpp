// The colour page on the generated page skin, with a recording colour panel and main window
// view, and the user colours in a temporary file.
#include "mainwindow/colour_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "configuration/profile_files.h"
#include "main_window_fakes.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::Calls;
using test::ClickElement;

const std::filesystem::path ProgramFolder = KORVANE_PROGRAM_FOLDER;

// Six upper-case hex digits, zero-padded: 0x123456 gives "123456" and 0xFF gives "0000FF".
std::string Hex(TColor colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(colour));
    return text;
}

// Records each panel request, with the colour of a move written in Hex.
class FakePanel : public ColourPanelPort {
public:
    explicit FakePanel(Calls& calls) : calls_(calls) {}
    void Place(TSkin&) override { calls_.push_back("place"); }
    void MoveTo(TColor colour) override { calls_.push_back("move " + Hex(colour)); }
    void Withdraw() override { calls_.push_back("withdraw"); }

private:
    Calls& calls_;
};

class ColourPageTest : public ::testing::Test {
protected:
    ColourPageTest() {
        ResetProfile(config, 0);
        skin = CreateSkin(
            (ProgramFolder / "skins").string() + "/", "skin_color_control.ini", view.owner,
            [this](TSkin* s, const TSkinButton* e) { page.OnClick(*s, *e, host); }, 0, 0);
        // A level change reported to the host refreshes the page at once, which is why a level
        // click records "level changed" and then a panel move.
        host.onLevelChanged = [this] { page.Refresh(*skin); };
        page.SetUp(*skin);
        page.Refresh(*skin);
        // Drops the panel move of the first Refresh, so each test sees only its own calls.
        calls.clear();
    }

    // l counts from 0: level(1) is level 2, the level a default profile has active.
    DpiLevel& level(int l) { return config.profiles[0].dpiLevels[l]; }
    const TSkinButton& element(std::string_view name) { return *skin->FindButton(name); }
    void Click(std::string_view name) { ClickElement(*skin, name); }
    bool Checked(std::string_view name) { return element(name).Checked; }
    TColor Shown(std::string_view name) { return element(name).Color; }
    // Red, green and blue captions joined by commas; 0x123456 gives "86,52,18", so red is the low
    // byte (0x56 = 86) and blue the high one (0x12 = 18).
    std::string Channels() {
        return Utf16ToUtf8(element("red_edit").Caption) + "," +
               Utf16ToUtf8(element("green_edit").Caption) + "," +
               Utf16ToUtf8(element("blue_edit").Caption);
    }
    // Stores the colours, refreshes so the slots show them, and drops the calls that refresh made.
    void StoreUserColours(std::initializer_list<std::pair<int, TColor>> slots) {
        for (const auto& [slot, colour] : slots) colours.Set(slot, colour);
        page.Refresh(*skin);
        calls.clear();
    }
    Calls TakeCalls() { return std::exchange(calls, {}); }

    // dir is declared before colours, so the temporary folder exists before the colour file path
    // inside it is made.
    test::TempDir dir;
    Calls calls;
    DeviceConfig config;
    test::FakeView view{calls};
    FakePanel panel{calls};
    CustomColours colours{dir / "customDefineColor.txt"};
    DpiColourPage page{config, colours, panel, view, Language::English};
    test::FakePageHost host{calls};
    TSkin* skin = nullptr;
};

TEST_F(ColourPageTest, RefreshShowsTheLevelsTheActiveColourAndMovesThePanel) {
    ASSERT_NE(skin, nullptr);
    // A negative index puts the level in custom mode, so it shows its own colour 0x123456 rather
    // than a palette entry.
    level(1).colourIndex.set(-23);
    level(1).colour.set(0x123456);
    page.Refresh(*skin);
    const TColor levels[] = {0x00FF00, 0x123456, 0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    for (int l = 0; l < DpiLevelCount; ++l) {
        EXPECT_EQ(Shown("DPIColor" + std::to_string(l + 1)), levels[l]) << l;
    }
    // Level 2 (index 1) is active in a default profile.
    EXPECT_TRUE(Checked("Mode2"));
    EXPECT_TRUE(Checked("DPIColor2"));
    EXPECT_EQ(Shown("current color"), 0x123456);
    EXPECT_EQ(Channels(), "86,52,18");
    EXPECT_TRUE(Checked("Custom Color"));
    EXPECT_FALSE(Checked("Standard Color"));
    EXPECT_TRUE(Checked("[3][2]"));  // the matrix choice is kept in custom mode
    // Refresh moves the panel to the active level's colour.
    EXPECT_EQ(TakeCalls(), Calls{"move 123456"});
    // The channel texts are drawn by the page, not clicked.
    EXPECT_FALSE(element("red_edit").Enabled);
    EXPECT_EQ(element("red_edit").NormalFont.Size, 8);
}

// Each row starts from a default level 2 (palette entry 23) and clicks in order.
TEST_F(ColourPageTest, MatrixModesAndUserColoursSetTheLevelsColour) {
    struct Case {
        const char* name;
        std::vector<std::string> clicks;
        std::int32_t colourIndex;
        std::uint32_t colour;
        TColor shown;
        bool standard;
    };
    // The sign of colourIndex picks the mode: a cell click sets 17 and shows that palette colour,
    // Custom Color makes it -17 and shows the level's own 0xFF0000, and Standard Color makes it 17
    // again.
    const Case cases[] = {
        {"matrix cell", {"[2][3]"}, 17, 0xFF0000, 0xFFFF00, true},
        {"custom", {"[2][3]", "Custom Color"}, -17, 0xFF0000, 0xFF0000, false},
        {"custom and back",
         {"[2][3]", "Custom Color", "Standard Color"},
         17,
         0xFF0000,
         0xFFFF00,
         true},
        // The first cell has no negative: its level stays on palette entry 0.
        {"first cell", {"[0][0]", "Custom Color"}, 0, 0xFF0000, 0x000064, true},
        {"stored colour", {"UserDef2"}, -23, 0x00A0B0, 0x00A0B0, false},
        {"empty user slot", {"UserDef5"}, -23, 0, 0, false},
        {"stored colour on the first cell", {"[0][0]", "UserDef2"}, 0, 0x00A0B0, 0x000064, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProfile(config, 0);
        StoreUserColours({{1, 0x00A0B0}});
        // Clicks run in the order listed, each on the state the one before left.
        for (const std::string& name : c.clicks) Click(name);
        EXPECT_EQ(level(1).colourIndex.get(), c.colourIndex);
        EXPECT_EQ(level(1).colour.get(), c.colour);
        EXPECT_EQ(Shown("current color"), c.shown);
        EXPECT_EQ(Shown("DPIColor2"), c.shown);
        EXPECT_EQ(Checked("Standard Color"), c.standard);
        EXPECT_EQ(Checked("Custom Color"), !c.standard);
        // Only the active level changes.
        EXPECT_EQ(level(0).colourIndex.get(), 11);  // other levels keep theirs
    }
}

TEST_F(ColourPageTest, PickingInThePanelShowsWhatTheLevelSends) {
    page.OnColourPicked(*skin, 0x123456);
    EXPECT_EQ(level(1).colourIndex.get(), -23);
    EXPECT_EQ(level(1).colour.get(), 0x123456u);
    EXPECT_EQ(Shown("DPIColor2"), 0x123456);
    EXPECT_EQ(Shown("current color"), 0x123456);
    EXPECT_EQ(Channels(), "86,52,18");
    EXPECT_TRUE(Checked("Custom Color"));
    // No move is recorded: the panel already shows the colour the user picked in it.
    EXPECT_TRUE(TakeCalls().empty());  // the panel is where the user put it

    // On the first cell the colour is kept for later, but the level still sends palette
    // entry 0, and that is what the page shows.
    Click("[0][0]");
    TakeCalls();
    // The picked colour is stored, but index 0 has no negative, so the level stays on palette
    // entry 0.
    page.OnColourPicked(*skin, 0x00FF00);
    EXPECT_EQ(level(1).colourIndex.get(), 0);
    EXPECT_EQ(level(1).colour.get(), 0x00FF00u);
    EXPECT_EQ(Shown("DPIColor2"), 0x000064);
    EXPECT_EQ(Shown("current color"), 0x000064);
    EXPECT_TRUE(Checked("Standard Color"));
    Click("[1][0]");
    Click("Custom Color");
    // Another cell and then Custom Color show the colour kept from the earlier pick.
    EXPECT_EQ(Shown("DPIColor2"), 0x00FF00);
}

TEST_F(ColourPageTest, ALevelButtonChangesTheActiveLevelThroughTheMainWindow) {
    // The second DPIColor6 click hits the level already active, so it records nothing.
    for (const char* name : {"Mode4", "DPIColor6", "DPIColor6"}) Click(name);
    // currentDpiLevel counts from 0, so 5 is level 6.
    EXPECT_EQ(config.profiles[0].currentDpiLevel, 5);
    EXPECT_EQ(TakeCalls(), (Calls{"level changed", "move 00FFFF", "level changed", "move FF00FF"}));
    EXPECT_TRUE(Checked("Mode6"));
    EXPECT_TRUE(Checked("DPIColor6"));
    EXPECT_FALSE(Checked("DPIColor4"));
    EXPECT_TRUE(Checked("[4][2]"));
    EXPECT_EQ(Shown("current color"), 0xFF00FF);

    // A level number that no level has shows level 1.
    config.profiles[0].currentDpiLevel = 9;
    page.Refresh(*skin);
    EXPECT_TRUE(Checked("Mode1"));
    EXPECT_EQ(Shown("current color"), 0x00FF00);
}

TEST_F(ColourPageTest, AppendToUserOverwritesTheSelectedSlotOrFillsTheFirstFreeOne) {
    StoreUserColours({{0, 0x10}, {1, 0x20}, {2, 0x30}, {3, 0x40}, {4, 0x50}});
    // A selected slot is overwritten with the colour picked since.
    Click("UserDef5");
    // Picks after selecting the slot, so the new colour is what the slot takes.
    page.OnColourPicked(*skin, 0x654321);
    Click("AppendToUser");
    EXPECT_EQ(colours.value(4), 0x654321);
    EXPECT_TRUE(Checked("UserDef5"));
    EXPECT_EQ(Shown("UserDef5"), 0x654321);

    // Nothing selected: the first free slot takes the colour and is selected.
    Click("[0][1]");
    // A cell click clears the user slot selection, shown as -1.
    EXPECT_EQ(page.SelectedCustomColourSlot(*skin), -1);
    Click("AppendToUser");
    // Slot 5 was the first free one, and it takes the colour the cell click made current.
    EXPECT_EQ(colours.value(5), 0x0000FF);
    EXPECT_EQ(page.SelectedCustomColourSlot(*skin), 5);
    CustomColours reread(colours.file());
    // Reading the file again gives the same text, so the append was written out.
    reread.Load();
    EXPECT_EQ(reread.Text(), colours.Text());
}

TEST_F(ColourPageTest, AppendToUserIsOffOnlyWhileNoSlotCanTakeTheColour) {
    for (int j = 0; j < ShownCustomColours; ++j) colours.Set(j, 0x100 * (j + 1));
    page.Refresh(*skin);
    // All ShownCustomColours slots are full and none is selected, so there is nowhere to put a
    // colour.
    EXPECT_FALSE(element("AppendToUser").Enabled);  // every slot full, none selected

    Click("UserDef3");  // a slot to overwrite
    EXPECT_TRUE(element("AppendToUser").Enabled);
    page.OnColourPicked(*skin, 0x654321);
    Click("AppendToUser");
    EXPECT_EQ(colours.value(2), 0x654321);

    Click("[0][1]");
    // A cell click clears the selection while every slot is still full.
    EXPECT_FALSE(element("AppendToUser").Enabled);
    Click("UserDef2");
    EXPECT_TRUE(element("AppendToUser").Enabled);
}

TEST_F(ColourPageTest, AColourThatCannotBeWrittenStaysInMemoryAndIsReported) {
    // A folder at the file's path makes every write of the file fail.
    std::filesystem::create_directory(colours.file());  // no file can take its place
    Click("AppendToUser");
    // The colour still goes to the first free slot in memory and shows in its swatch.
    EXPECT_EQ(colours.value(0), 0xFF0000);
    EXPECT_EQ(Shown("UserDef1"), 0xFF0000);
    const Calls seen = TakeCalls();
    ASSERT_FALSE(seen.empty());
    // The first call must be the notice that names the file.
    EXPECT_EQ(seen.front().rfind("notice cannot write", 0), 0u) << seen.front();
    EXPECT_NE(seen.front().find("customDefineColor.txt"), std::string::npos);
}

TEST_F(ColourPageTest, ThePanelIsPlacedWhenThePageComesToTheFront) {
    // Bringing the page to the front places the panel and records nothing else.
    page.Shown(*skin);
    EXPECT_EQ(TakeCalls(), Calls{"place"});
}

}  // namespace
}  // namespace korvane
