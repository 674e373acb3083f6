// korvanectl apply and status against the simulated receiver, checked by the whole trace.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "configuration/checksum.h"
#include "configuration/profile_record.h"
#include "configuration/settings.h"
#include "files/replace_file.h"
#include "link_fixture.h"

namespace korvane::test {
namespace {

// Each test gets a fresh fixture that runs the built korvanectl binary through the shell, with its
// own temporary folder passed as --dir. Every file the tool reads or leaves behind (out.txt,
// trace.txt, config.ini, the config folder) therefore lives in that folder, and the tests check
// those files.
class KorvanectlTest : public ::testing::Test {
protected:
    // The environment prefix goes in front of the binary, so variable assignments and `env` apply
    // to korvanectl only. Both stdout and stderr go into out.txt, which each call overwrites, so
    // Read("out.txt") always shows the latest run.
    int Run(const std::string& arguments, const std::string& environment = "") {
        const std::string command = environment + std::string(KORVANECTL_PATH) + " --dir '" +
                                    folder.path().string() + "' " + arguments + " > '" +
                                    (folder.path() / "out.txt").string() + "' 2>&1";
        // std::system returns a wait status, not the exit code. A process that did not exit
        // normally (for example, one killed by a signal) gives -1, which never matches an expected
        // exit code.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads the whole named file from the test folder as text. A file that was never written reads
    // as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream in(folder.path() / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Asks korvanectl to record each exchange with the receiver in trace.txt, which the tests
    // compare as a whole.
    std::string TraceArgument() {
        return "--trace '" + (folder.path() / "trace.txt").string() + "'";
    }

    // One per test, so outputs and settings written by one test never reach another.
    TempDir folder;
};

// The exact trace of applying with no profile imported. It is compared as one string, so any
// change in the count, order or contents of the commands fails the test.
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

// Builds a profile whose third button holds a four-event key combination at Rate125, writes it as
// a file, imports it as profile 3, and then applies that profile.
TEST_F(KorvanectlTest, ApplyImportedProfileWithMacroAndFollowUp) {
    ProfileRecord profile = DefaultProfile(0, sensitivityDefaults, pointerDefaults);
    ButtonAction& action = profile.buttons[2].action;
    // Cleared first so that nothing from the default action's fields survives into the new
    // combination.
    action = {};
    action.kind = KindKeyCombination;
    action.eventCount = 4;
    action.pressFlags[0] = 0x03;
    action.eventCodes[0] = action.eventCodes[3] = 0x7F;
    action.eventCodes[1] = action.eventCodes[2] = 0x03;
    profile.reportRate = Rate125;
    // Runs after the last field change, so what it stores covers the exact record that BytesOf
    // then writes.
    StoreProfileChecksum(profile);
    ASSERT_TRUE(ReplaceFile(folder.path() / "ctrl-c.pro", BytesOf(profile)));
    // Import is run without --simulate and must still succeed, so it does not depend on a
    // receiver.
    ASSERT_EQ(Run("import 3 '" + (folder.path() / "ctrl-c.pro").string() + "'"), 0);

    EXPECT_EQ(Run("--simulate " + TraceArgument() + " apply 3"), 0) << Read("out.txt");
    // Unlike the default trace, this one contains a received line with no command before it,
    // followed by one more command at the end.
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
    // Applying profile 3 stores CurrentProfile=2, so the stored number is zero-based.
    EXPECT_NE(Read("config.ini").find("CurrentProfile=2"), std::string::npos);
}

// Without --simulate, korvanectl looks for a real receiver, and none is expected on the test
// machine. Both verbs then exit with 2, as opposed to 1 for bad arguments.
TEST_F(KorvanectlTest, WithoutReceiverApplyAndStatusExitWithTwo) {
    EXPECT_EQ(Run("apply"), 2);
    EXPECT_NE(Read("out.txt").find("no receiver was found"), std::string::npos);
    EXPECT_EQ(Run("status"), 2);
}

// A session without a desktop to write to, so that the output does not depend on the
// machine's.
const std::string NoDesktop = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CURRENT_DESKTOP= ";

// With no desktop in the environment, the status text is fixed and is compared whole, pointer line
// included.
TEST_F(KorvanectlTest, StatusOfTheSimulatedReceiver) {
    EXPECT_EQ(Run("--simulate status", NoDesktop), 0);
    EXPECT_EQ(Read("out.txt"),
              "Receiver: found, firmware 1.05\nDPI level: not reported yet\nBattery: 100 %\n"
              "Pointer settings to the desktop: none (this session takes none of them)\n");
}

// The pointer line names the session's desktop and the settings it takes; GNOME's on a
// keyfile in the test's folder.
TEST_F(KorvanectlTest, StatusSaysWhichPointerSettingsTheDesktopTakes) {
    // The GSettings keyfile backend, rooted in the test folder, keeps GNOME pointer settings away
    // from the user's real ones.
    const std::string gnome = "GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME='" +
                              folder.path().string() + "' XDG_CURRENT_DESKTOP=GNOME ";
    // NoDesktop comes first in each prefix. Because `env` applies assignments in order, the later
    // XDG_CURRENT_DESKTOP value replaces the empty one.
    const std::pair<std::string, std::string> cases[] = {
        {NoDesktop + gnome, "GNOME (pointer speed, acceleration, double-click time)"},
        {NoDesktop + "XDG_CURRENT_DESKTOP=KDE ", "none (KDE Plasma is not supported yet)"},
    };
    for (const auto& [environment, line] : cases) {
        EXPECT_EQ(Run("--simulate status", environment), 0);
        EXPECT_NE(Read("out.txt").find("Pointer settings to the desktop: " + line + "\n"),
                  std::string::npos)
            << Read("out.txt");
    }
    // With the setting turned off in config.ini, `status` without a receiver still exits 2. It
    // still prints the pointer line, which now names the setting that turned it off.
    ASSERT_TRUE(WriteIntSetting(folder.path() / "config.ini", SettingSection,
                                PointerSettingsToDesktopKey, 0, NumberFormat::Decimal));
    EXPECT_EQ(Run("status", NoDesktop + gnome), 2);
    EXPECT_NE(Read("out.txt").find("Pointer settings to the desktop: off "
                                   "(PointerSettingsToDesktop=0 in config.ini)\n"),
              std::string::npos)
        << Read("out.txt");
}

// A profile number above 5, or more than one argument, is a usage error and exits with 1.
TEST_F(KorvanectlTest, BadProfileNumberIsRefused) {
    EXPECT_EQ(Run("--simulate apply 6"), 1);
    EXPECT_EQ(Run("--simulate apply 1 2"), 1);
}

// The verdict lines of `devices`, in order.
std::vector<std::string> Verdicts(const std::string& output) {
    std::vector<std::string> verdicts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Keeps every line that mentions "taken" (both "taken as" and "not taken") and drops the
        // first four characters, which are indentation like that of the report lines below. Any
        // such line is longer than four characters, so substr never throws.
        if (line.find("taken") != std::string::npos) verdicts.push_back(line.substr(4));
    }
    return verdicts;
}

// One saved descriptor, the exit status expected from `devices`, and its verdict lines in order.
struct DescriptorCase {
    std::string file;
    int status;
    std::vector<std::string> verdicts;
};

// A saved descriptor is judged collection by collection as a node would be: real ones of mice,
// keyboards and receivers, and hand-written ones whose vendor collection is not the first.
TEST_F(KorvanectlTest, DevicesJudgesSavedDescriptors) {
    const std::string notOurs =
        "not taken: not the receiver's collection (usage page F1F2, usage F1F2)";
    const std::string receiver = "taken as the receiver";
    // Descriptors saved from real devices, which the test build points to.
    const std::string real = std::string(KORVANE_DESCRIPTORS) + "/";
    WriteBytes(folder / "mouse-then-receiver.rdesc",
               {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x08,
                0x81, 0x02, 0xC0, 0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01, 0x85,
                0x05, 0x95, 0x05, 0x81, 0x02, 0x95, 0x06, 0x91, 0x02, 0xC0});
    WriteBytes(folder / "long-vendor-reports.rdesc",
               {0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01, 0x85, 0x05, 0x75, 0x08, 0x95, 0x06,
                0x81, 0x02, 0x91, 0x02, 0xC0});
    WriteBytes(folder / "two-receivers.rdesc",
               {0x06, 0xF2, 0xF1, 0x0A, 0xF2, 0xF1, 0xA1, 0x01, 0x85, 0x05, 0x75, 0x08, 0x95,
                0x05, 0x81, 0x02, 0x95, 0x06, 0x91, 0x02, 0xC0, 0x0A, 0xF2, 0xF1, 0xA1, 0x01,
                0x85, 0x05, 0x95, 0x05, 0x81, 0x02, 0x95, 0x06, 0x91, 0x02, 0xC0});
    // The expected exit status is 0 exactly when one collection is taken as the receiver, and 2
    // otherwise. With two qualifying collections, only the first is taken.
    const DescriptorCase cases[] = {
        {real + "mi-dongle-mouse-2717-003b.rdesc", 2, {notOurs, notOurs}},
        {real + "microsoft-transceiver-mouse.rdesc", 2, {notOurs}},
        {real + "ite-keyboard-06cb-2968.rdesc",
         2,
         {notOurs, notOurs, notOurs, notOurs, notOurs, notOurs}},
        {real + "apple-wireless-keyboard-05ac-0256.rdesc", 2, {notOurs, notOurs, notOurs}},
        {(folder / "mouse-then-receiver.rdesc").string(), 0, {notOurs, receiver}},
        {(folder / "long-vendor-reports.rdesc").string(),
         2,
         {"not taken: report lengths differ (the receiver's are input 6 and output 7 bytes)"}},
        {(folder / "two-receivers.rdesc").string(),
         0,
         {receiver, "not taken: another receiver is taken first"}},
    };
    for (const auto& c : cases) {
        // Streaming the file name tells which case failed.
        EXPECT_EQ(Run("devices --descriptor '" + c.file + "'"), c.status) << c.file;
        const std::string output = Read("out.txt");
        EXPECT_EQ(Verdicts(output), c.verdicts) << output;
    }
    // Each report by ID, in and out.
    Run("devices --descriptor '" + real + "apple-wireless-keyboard-05ac-0256.rdesc'");
    EXPECT_NE(Read("out.txt").find("    input reports: ID 17 2 bytes, ID 18 2 bytes, ID 19 2 "
                                   "bytes\n    output reports: none\n"),
              std::string::npos)
        << Read("out.txt");
}

// Input that cannot be read as a descriptor exits with 1 and a message starting with "korvanectl:
// ". The cases are a cut-off file, a file of 4097 bytes, and a missing file. A missing
// --descriptor value and an extra argument also exit with 1.
TEST_F(KorvanectlTest, DevicesRefusesWhatIsNoDescriptor) {
    WriteBytes(folder / "cut.rdesc", {0x06, 0xF2});
    WriteBytes(folder / "large.rdesc", std::vector<std::uint8_t>(4097, 0xC0));
    for (const std::string file : {"cut.rdesc", "large.rdesc", "missing.rdesc"}) {
        EXPECT_EQ(Run("devices --descriptor '" + (folder / file).string() + "'"), 1) << file;
        EXPECT_NE(Read("out.txt").find("korvanectl: "), std::string::npos) << file;
    }
    EXPECT_EQ(Run("devices --descriptor"), 1);
    EXPECT_EQ(Run("devices extra"), 1);
}

}  // namespace
}  // namespace korvane::test
