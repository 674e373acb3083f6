// Runs korvanectl as a user would and checks its output, exit status and files.

#include <gtest/gtest.h>

#include "configuration/profile_files.h"
#include "korvanectl_runner.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadBytes;
using test::RunKorvanectl;
using test::TempDir;
using test::WriteBytes;

// The fixture has no SetUp, so each test starts from an empty folder.
class KorvanectlTest : public ::testing::Test {
protected:
    TempDir dir;
    test::CtlResult Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", dir.path().string()});
        return RunKorvanectl(args);
    }
};

// The first run on an empty folder must create all five profiles, each a valid image. It also
// writes config.ini with its battery key and currentDpi.ini with exactly the text shown.
TEST_F(KorvanectlTest, ProfilesOnAnEmptyFolderCreatesEveryFile) {
    const auto result = Ctl({"profiles"});
    ASSERT_EQ(result.status, 0) << result.output;
    for (int p = 1; p <= 5; ++p) {
        EXPECT_NE(
            result.output.find("Profile" + std::to_string(p) + "  Default" + std::to_string(p)),
            std::string::npos);
        const auto file = dir / "config" / ("Default" + std::to_string(p) + ".pro");
        EXPECT_TRUE(IsValidProfileImage(ReadBytes(file))) << file;
    }
    EXPECT_NE(test::ReadText(dir / "config.ini").find("BatteryValidMax=249"), std::string::npos);
    EXPECT_EQ(test::ReadText(dir / "currentDpi.ini"), "[Setting]\nDPI=-1\n");
}

// show must print the name, button functions, DPI levels with colour, report rate and double-click
// time.
TEST_F(KorvanectlTest, ShowDescribesTheProfile) {
    const auto result = Ctl({"show", "1"});
    ASSERT_EQ(result.status, 0) << result.output;
    for (const char* text :
         {"Name:        Default1", "1  Left Click", "7  DPI Switch", "800 DPI  colour #00FF00",
          "Report rate: 500 Hz", "double-click 550 ms"}) {
        EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
    }
}

// An active level that no level has, from an imported profile, is marked where an apply sends
// it: level 1. The file keeps its byte.
TEST_F(KorvanectlTest, ShowMarksAnActiveLevelOutOfRangeAsLevelOne) {
    // The profile is written through the library, with both folders pointed at the test's folder,
    // because korvanectl itself is not used to store a level out of range.
    DeviceConfig config;
    config.paths.dataDir = config.paths.settingsDir = dir.path();
    LoadProfiles(config, AllProfiles);
    // Index 2 is profile 3, whose file is Default3.pro.
    config.profiles[2].currentDpiLevel = 9;
    ASSERT_TRUE(SaveProfiles(config, 2).ok());
    const auto stored = ReadBytes(dir / "config" / "Default3.pro");
    const auto result = Ctl({"show", "3"});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("  1  800 DPI  colour #00FF00  (active)\n"), std::string::npos)
        << result.output;
    // find and rfind agree only if "(active)" appears once, and the check above proves it appears
    // at least once.
    EXPECT_EQ(result.output.find("(active)"), result.output.rfind("(active)")) << result.output;
    // show must not rewrite the file, so the stored byte 9 survives.
    EXPECT_EQ(ReadBytes(dir / "config" / "Default3.pro"), stored);
}

TEST_F(KorvanectlTest, ExportImportAndReset) {
    // Profile 2 is exported, imported into slot 4 byte for byte (so slot 4 then lists as
    // Default2), and reset brings back Default4.
    ASSERT_EQ(Ctl({"export", "2", (dir / "two.pro").string()}).status, 0);
    const auto exported = ReadBytes(dir / "two.pro");
    ASSERT_TRUE(IsValidProfileImage(exported));

    ASSERT_EQ(Ctl({"import", "4", (dir / "two.pro").string()}).status, 0);
    EXPECT_EQ(ReadBytes(dir / "config" / "Default4.pro"), exported);
    EXPECT_NE(Ctl({"profiles"}).output.find("Profile4  Default2"), std::string::npos);

    ASSERT_EQ(Ctl({"reset", "4"}).status, 0);
    EXPECT_NE(Ctl({"profiles"}).output.find("Profile4  Default4"), std::string::npos);
}

TEST_F(KorvanectlTest, RefusesBadRequestsWithStatusOne) {
    // This first run creates the files, so the snapshot below compares against a real
    // Default3.pro.
    Ctl({"profiles"});
    const auto before = ReadBytes(dir / "config" / "Default3.pro");
    // A zero-filled file of this size must be refused as an import.
    WriteBytes(dir / "bad.pro", std::vector<std::uint8_t>(1811, 0));
    const std::vector<std::vector<std::string>> requests = {
        {"import", "3", (dir / "bad.pro").string()},
        {"import", "3", (dir / "missing.pro").string()},
        {"show", "0"},
        {"show", "6"},
        {"show", "x"},
        {"export", "1"},
        {"no-such-verb"},
    };
    for (const auto& request : requests) {
        const auto result = Ctl(request);
        EXPECT_EQ(result.status, 1) << request[0] << ": " << result.output;
        EXPECT_FALSE(result.output.empty());
    }
    // None of the refused requests may have changed profile 3.
    EXPECT_EQ(ReadBytes(dir / "config" / "Default3.pro"), before);
}

// The error must name both the key and the bad text.
TEST_F(KorvanectlTest, BadSettingsTextIsReported) {
    test::WriteText(dir / "config.ini", "[Setting]\nCurrentProfile=abc\n");
    const auto result = Ctl({"profiles"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("CurrentProfile"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("abc"), std::string::npos) << result.output;
}

// Help runs without --dir, both alone and after each verb, and must exit 0 naming the verb.
TEST_F(KorvanectlTest, HelpOnEveryVerb) {
    EXPECT_EQ(RunKorvanectl({"--help"}).status, 0);
    for (const char* verb : {"profiles", "show", "export", "import", "reset", "macros"}) {
        const auto result = RunKorvanectl({verb, "--help"});
        EXPECT_EQ(result.status, 0) << verb;
        EXPECT_NE(result.output.find(verb), std::string::npos);
    }
}

TEST_F(KorvanectlTest, MacrosOnAnEmptyFolder) {
    const auto result = Ctl({"macros"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("No macros"), std::string::npos);
    // Listing macros on a fresh folder also creates the macro file with the size checked here.
    EXPECT_EQ(ReadBytes(dir / "config" / "macro.kmq").size(), 9204u);
}

}  // namespace
}  // namespace korvane
