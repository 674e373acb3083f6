// korvanectl apply and status against the simulated receiver, checked by the whole trace.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "configuration/checksum.h"
#include "configuration/profile_record.h"
#include "files/replace_file.h"
#include "link_fixture.h"

namespace korvane::test {
namespace {

class KorvanectlTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments) {
        const std::string command = std::string(KORVANECTL_PATH) + " --dir '" +
                                    folder.path().string() + "' " + arguments + " > '" +
                                    (folder.path() / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string TraceArgument() {
        return "--trace '" + (folder.path() / "trace.txt").string() + "'";
    }

    TempDir folder;
};

const char* const DefaultProfileTrace =
    "> 53 00 FF 5A B5 00\n< 53 00 00 00 00\n"
    "> 53 01 FF 5A B6 00\n< 53 00 00 00 00\n"
    "> 53 02 FF 5A B7 00\n< 53 00 00 00 00\n"
    "> 53 03 FF 5A B8 00\n< 53 00 00 00 00\n"
    "> 53 04 FF 5A B9 00\n< 53 00 00 00 00\n"
    "> 53 05 00 00 00 00\n< 53 00 00 00 00\n"
    "> 53 06 00 00 00 00\n< 53 00 00 00 00\n"
    "> B2 00 00 09 00 04\n< B2 00 00 00 00\n"
    "> B2 01 00 00 09 00\n< B2 00 00 00 00\n"
    "> B2 02 09 00 00 01\n< B2 00 00 00 00\n"
    "> B2 03 09 09 00 02\n< B2 00 00 00 00\n"
    "> B2 04 00 04 09 03\n< B2 00 00 00 00\n"
    "> B2 05 04 00 09 05\n< B2 00 00 00 00\n"
    "> 31 04 0C 10 00 00\n< 31 00 00 00 00\n"
    "> B2 01 00 00 09 00\n< B2 00 00 00 00\n";

TEST_F(KorvanectlTest, ApplyDefaultProfileWritesTheWholeSequence) {
    EXPECT_EQ(Run("--simulate " + TraceArgument() + " apply"), 0) << Read("out.txt");
    EXPECT_EQ(Read("trace.txt"), DefaultProfileTrace);
    EXPECT_EQ(Read("out.txt"), "Applied Profile1\n");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "config" / "Default5.pro"));
}

TEST_F(KorvanectlTest, ApplyImportedProfileWithMacroAndFollowUp) {
    ProfileRecord profile = DefaultProfile(0, sensitivityDefaults, pointerDefaults);
    ButtonAction& action = profile.buttons[2].action;
    action = {};
    action.kind = KindKeyCombination;
    action.eventCount = 4;
    action.pressFlags[0] = 0x03;
    action.eventCodes[0] = action.eventCodes[3] = 0x7F;
    action.eventCodes[1] = action.eventCodes[2] = 0x03;
    profile.reportRate = Rate125;
    StoreProfileChecksum(profile);
    ASSERT_TRUE(ReplaceFile(folder.path() / "ctrl-c.pro", BytesOf(profile)));
    ASSERT_EQ(Run("import 3 '" + (folder.path() / "ctrl-c.pro").string() + "'"), 0);

    EXPECT_EQ(Run("--simulate " + TraceArgument() + " apply 3"), 0) << Read("out.txt");
    const std::string expected =
        "> 53 00 FF 5A B5 00\n< 53 00 00 00 00\n"
        "> 53 01 FF 5A B6 00\n< 53 00 00 00 00\n"
        "> 51 00 02 04 A1 03\n< 51 00 00 00 00\n"
        "> 51 04 00 00 00 00\n< 51 00 00 00 00\n"
        "> 51 08 3A 30 30 3A\n< 51 00 00 00 00\n"
        "> 52 80 00 00 00 00\n< 52 00 00 00 00\n"
        "> 53 03 FF 5A B8 00\n< 53 00 00 00 00\n"
        "> 53 04 FF 5A B9 00\n< 53 00 00 00 00\n"
        "> 53 05 00 00 00 00\n< 53 00 00 00 00\n"
        "> 53 06 00 00 00 00\n< 53 00 00 00 00\n"
        "> B2 00 00 09 00 04\n< B2 00 00 00 00\n"
        "> B2 01 00 00 09 00\n< B2 00 00 00 00\n"
        "> B2 02 09 00 00 01\n< B2 00 00 00 00\n"
        "> B2 03 09 09 00 02\n< B2 00 00 00 00\n"
        "> B2 04 00 04 09 03\n< B2 00 00 00 00\n"
        "> B2 05 04 00 09 05\n< B2 00 00 00 00\n"
        "> 31 02 0C 10 00 00\n< 31 00 00 00 00\n"
        "> B2 01 00 00 09 00\n< B2 00 00 00 00\n"
        "< 62 00 00 00 00\n"
        "> 31 01 0C 10 00 00\n< 31 00 00 00 00\n";
    EXPECT_EQ(Read("trace.txt"), expected);
    EXPECT_NE(Read("config.ini").find("CurrentProfile=2"), std::string::npos);
}

TEST_F(KorvanectlTest, WithoutReceiverApplyAndStatusExitWithTwo) {
    EXPECT_EQ(Run("apply"), 2);
    EXPECT_NE(Read("out.txt").find("no receiver was found"), std::string::npos);
    EXPECT_EQ(Run("status"), 2);
}

TEST_F(KorvanectlTest, StatusOfTheSimulatedReceiver) {
    EXPECT_EQ(Run("--simulate status"), 0);
    EXPECT_EQ(Read("out.txt"),
              "Receiver: found, firmware 1.05\nDPI level: not reported yet\nBattery: 100 %\n");
}

TEST_F(KorvanectlTest, BadProfileNumberIsRefused) {
    EXPECT_EQ(Run("--simulate apply 6"), 1);
    EXPECT_EQ(Run("--simulate apply 1 2"), 1);
}

}  // namespace
}  // namespace korvane::test
