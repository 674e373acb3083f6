// Reports the receiver sends on its own: DPI level changes and untrusted input.

#include <random>

#include "configuration/settings.h"
#include "link_fixture.h"

namespace korvane::test {
namespace {

using ReportTest = LinkTest;

int StoredDpi(const DeviceConfig& config) {
    // -7 is what comes back when nothing is stored, which no valid level can equal.
    return ReadIntSetting(config.paths.currentDpiIni(), SettingSection, "DPI", -7,
                          NumberFormat::Decimal);
}

// Report ID 5 with 0x76 followed by level 4, due after 1 ms, sets the reported level, the stored
// file and the current profile's level, and gives exactly one "refresh dpi".
TEST_F(ReportTest, DpiLevelFollowsTheMouse) {
    auto& receiver = StartWithReceiver();
    receiver.SendReport(5, {0x76, 4, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_EQ(config.reportedDpiLevel, 4);
    EXPECT_EQ(StoredDpi(config), 4);
    EXPECT_EQ(config.profiles[0].currentDpiLevel, 4);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"refresh dpi"}));
}

TEST_F(ReportTest, SameLevelTwiceWritesOnce) {
    auto& receiver = StartWithReceiver();
    receiver.SendReport(5, {0x76, 2, 0, 0, 0}, 1);
    loop.RunFor(10);
    // With the file removed after the first report, its absence afterwards shows that the repeated
    // level 2 wrote nothing; the differing trailing bytes do not count as a change.
    std::filesystem::remove(config.paths.currentDpiIni());
    receiver.SendReport(5, {0x76, 2, 9, 9, 9}, 1);
    loop.RunFor(10);
    EXPECT_FALSE(std::filesystem::exists(config.paths.currentDpiIni()));
}

TEST_F(ReportTest, LevelsWithoutADpiLevelAreDropped) {
    auto& receiver = StartWithReceiver();
    // Levels 6 through 255 are each refused: the reported level stays at its unset -1, nothing is
    // stored and profile 0 keeps its default level 1.
    for (int level = 6; level < 256; ++level) {
        receiver.SendReport(5, {0x76, static_cast<std::uint8_t>(level), 0, 0, 0}, 1);
    }
    loop.RunFor(1000);
    EXPECT_EQ(config.reportedDpiLevel, -1);
    EXPECT_FALSE(std::filesystem::exists(config.paths.currentDpiIni()));
    EXPECT_EQ(config.profiles[0].currentDpiLevel, 1);
}

TEST_F(ReportTest, DuringAnApplyOnlyTheReportedLevelChanges) {
    auto& receiver = StartWithReceiver();
    // The press lands at 50 ms, while ApplyProfile is still running the loop.
    loop.Post(50, [&] { receiver.PressDpiButton(); });
    const auto before = config.profiles;
    link.ApplyProfile(false);
    EXPECT_EQ(config.reportedDpiLevel, 1);  // the receiver's level 0 plus one press
    EXPECT_EQ(StoredDpi(config), 1);
    for (int p = 0; p < ProfileCount; ++p) {
        EXPECT_EQ(config.profiles[p].currentDpiLevel, before[p].currentDpiLevel);
    }
    // During the apply no profile level changes and no "refresh dpi" is told.
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "refresh dpi"), 0);
}

// Only the current profile (1) follows the reported level, and the edited one (3) keeps its
// default 1. No "refresh dpi" comes, as it did when the current and edited profiles were the same.
TEST_F(ReportTest, TheCurrentProfileFollowsNotTheEditedOne) {
    auto& receiver = StartWithReceiver();
    config.currentProfile = 1;
    config.editedProfile = 3;
    receiver.SendReport(5, {0x76, 3, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_EQ(config.profiles[1].currentDpiLevel, 3);
    EXPECT_EQ(config.profiles[3].currentDpiLevel, 1);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(ReportTest, ReportsFromAnotherDeviceAreIgnored) {
    StartWithReceiver();
    // A second device added after start-up is not the link's device, so its report leaves the
    // reported level unset.
    SimulatedReceiver& other = controller.Add();
    other.SendReport(5, {0x76, 3, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_EQ(config.reportedDpiLevel, -1);
}

TEST_F(ReportTest, ArbitraryReportsDoNoHarm) {
    auto& receiver = StartWithReceiver();
    // A fixed seed makes the 3000 random reports the same on every run.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 70);
    const std::uint8_t codes[] = {0x62, 0x75, 0x76, 0xB2, 0x31, 0x51, 0x52, 0x53, 0x00, 0xFF};
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size(random)));
        for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
        // Every even report gets a known report code as its first byte, so the link's parsing
        // paths are hit and not only random bytes.
        if (!data.empty() && i % 2 == 0) data[0] = codes[i % std::size(codes)];
        // Every third report gets a random report ID, and the rest use ID 5.
        const auto id = static_cast<std::uint8_t>(i % 3 == 0 ? byte(random) : 5);
        receiver.SendReport(id, data, 1);
        // An apply every 100 reports mixes random reports into the waits of sending.
        if (i % 100 == 0) link.ApplyProfile(false);
    }
    loop.RunFor(100000);
    // Afterwards every value stays in range: the reported level is -1 to 5, profile 0's level is
    // below 6 and the battery level is -1 to 255.
    EXPECT_GE(config.reportedDpiLevel, -1);
    EXPECT_LT(config.reportedDpiLevel, 6);
    EXPECT_LT(config.profiles[0].currentDpiLevel, 6);
    EXPECT_GE(link.batteryLevel(), -1);
    EXPECT_LE(link.batteryLevel(), 255);
}

}  // namespace
}  // namespace korvane::test
