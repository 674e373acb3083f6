// What the running program does with korvanectl's requests, on a device link with the
// simulated receiver: the work itself, and every reason to refuse it without changing a thing.

#include "app/instance_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "configuration/profile_files.h"
#include "link_fixture.h"

namespace korvane {
namespace {

using test::LinkTest;

// The folder that requests claim to act on; any other string, even this folder with a trailing
// slash, is answered OtherFolder.
const std::string OwnFolder = "/home/user/.config/korvane";

// Builds a request for the program's own folder, as korvanectl sends it; profile and image stay
// empty unless given.
CommandRequest Request(CommandVerb verb, std::optional<int> profile = {},
                       std::vector<std::uint8_t> image = {}) {
    return {verb, profile, std::move(image), OwnFolder};
}

// The raw bytes of a profile record, the form in which an import carries a profile and in which
// these tests compare profiles.
std::vector<std::uint8_t> ImageOf(const ProfileRecord& profile) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&profile);
    return {bytes, bytes + sizeof(ProfileRecord)};
}

class InstanceCommandsTest : public LinkTest {
protected:
    // `editing` stands for the user being busy in the program; the last two strings are the
    // time-left suffix of the battery line and the note that ends a status answer.
    CommandReply Serve(const CommandRequest& request, bool editing = false) {
        return ServeCommand(request,
                            {config, link, editing, OwnFolder, " · time left", "Note: a line\n"});
    }
    // Whether profile p has a saved file in the fixture's folder.
    bool ProfileFileExists(int p) { return std::filesystem::exists(ProfilePath(config, p)); }
};

TEST_F(InstanceCommandsTest, ApplySendsTheProfileOnTheProgramsOwnLinkAndMakesItCurrent) {
    auto& receiver = StartWithReceiver();
    // Profile index 2 is named Profile3 in replies: indices count from zero, names from one.
    const CommandReply named = Serve(Request(CommandVerb::Apply, 2));
    EXPECT_EQ(named, (CommandReply{ReplyOutcome::Done, "Applied Profile3\n", ""}));
    EXPECT_EQ(config.currentProfile, 2);
    EXPECT_EQ(TakeCommands(receiver).front()[0], 0x53);
    // An apply saves every profile file, not only the one it sends.
    for (int p = 0; p < ProfileCount; ++p) EXPECT_TRUE(ProfileFileExists(p)) << p;

    // Without a number the current profile goes again.
    EXPECT_EQ(Serve(Request(CommandVerb::Apply)).output, "Applied Profile3\n");
    EXPECT_FALSE(TakeCommands(receiver).empty());
}

TEST_F(InstanceCommandsTest, RequestsThatWouldDisturbTheUserOrOtherFilesChangeNothing) {
    auto& receiver = StartWithReceiver();
    // A valid image, so the import cases are refused for editing and not for a bad image.
    const ProfileRecord other = config.profiles[0];
    const struct {
        const char* name;
        CommandRequest request;
        bool editing;
        ReplyOutcome outcome;
    } cases[] = {
        {"apply while editing", Request(CommandVerb::Apply, 1), true, ReplyOutcome::Refused},
        {"import while editing", Request(CommandVerb::Import, 1, ImageOf(other)), true,
         ReplyOutcome::Refused},
        {"reset while editing", Request(CommandVerb::Reset, 1), true, ReplyOutcome::Refused},
        {"apply on other files",
         {CommandVerb::Apply, 1, {}, "/elsewhere"},
         false,
         ReplyOutcome::OtherFolder},
        {"reset on other files",
         {CommandVerb::Reset, 1, {}, "/elsewhere"},
         false,
         ReplyOutcome::OtherFolder},
        {"status on other files",
         {CommandVerb::Status, {}, {}, OwnFolder + "/"},
         false,
         ReplyOutcome::OtherFolder},
        {"import of a damaged image",
         Request(CommandVerb::Import, 1, std::vector<std::uint8_t>(1811, 0)), false,
         ReplyOutcome::Refused},
        {"import of a short image", Request(CommandVerb::Import, 1, {1, 2, 3}), false,
         ReplyOutcome::Refused},
        {"malformed: reset without a profile", Request(CommandVerb::Reset), false,
         ReplyOutcome::Refused},
    };
    // Profile 1 is changed in memory only, after the cases are built, so any save or reset during
    // a case shows as a difference from `mine`.
    config.profiles[1].profileName.set(u"Mine");
    const ProfileRecord mine = config.profiles[1];
    for (const auto& c : cases) {
        const CommandReply reply = Serve(c.request, c.editing);
        EXPECT_EQ(reply.outcome, c.outcome) << c.name;
        EXPECT_EQ(reply.output, "") << c.name;
        // Only the folder mismatch carries an error text; every other refusal here is silent.
        EXPECT_EQ(reply.error.empty(), c.outcome == ReplyOutcome::OtherFolder) << c.name;
        EXPECT_EQ(std::memcmp(&config.profiles[1], &mine, sizeof mine), 0) << c.name;
        EXPECT_EQ(config.currentProfile, 0) << c.name;
        EXPECT_TRUE(TakeCommands(receiver).empty()) << c.name;
        // No case may save profile 1 to a file.
        EXPECT_FALSE(ProfileFileExists(1)) << c.name;
    }
}

TEST_F(InstanceCommandsTest, StatusAnswersEvenWhileTheUserEdits) {
    auto& receiver = StartWithReceiver();
    receiver.SendBatteryReading();
    // Lets the battery reading reach the link before the status is asked.
    loop.RunFor(100);
    // Status is served with editing set, while apply, import and reset are refused in that state.
    const CommandReply reply = Serve(Request(CommandVerb::Status), true);
    EXPECT_EQ(reply.outcome, ReplyOutcome::Done);
    EXPECT_EQ(reply.output.rfind("Receiver: found, firmware ", 0), 0u) << reply.output;
    EXPECT_NE(reply.output.find("\nBattery: "), std::string::npos) << reply.output;
    EXPECT_EQ(reply.output.find("Battery: unknown"), std::string::npos) << reply.output;
    // The battery line ends in what the program knows of the time left.
    EXPECT_NE(reply.output.find(" % · time left\n"), std::string::npos) << reply.output;
    EXPECT_TRUE(reply.output.ends_with("\nNote: a line\n")) << reply.output;
    // Status answers from what the link already knows and sends the receiver nothing.
    EXPECT_TRUE(TakeCommands(receiver).empty());
}

TEST_F(InstanceCommandsTest, RequestsDuringTheArrivalsApplyAreToldTheReceiverIsBusy) {
    std::vector<CommandReply> replies;
    // Queued before the receiver is added and the link started; it runs once the arrival's apply
    // turns the loop, which the assertion confirms.
    loop.Post(0, [&] {
        ASSERT_TRUE(link.applyRunning());
        // The apply disables the window's input, which the program counts as editing.
        for (const CommandRequest& request :
             {Request(CommandVerb::Status), Request(CommandVerb::Apply, 1),
              Request(CommandVerb::Reset, 1)}) {
            replies.push_back(Serve(request, true));
        }
    });
    controller.Add();
    link.Start();
    // While the apply runs, apply and reset get this busy text, and status still answers Done with
    // a busy line.
    const CommandReply busy{ReplyOutcome::Refused, "",
                            "korvane is sending a profile to the receiver; try again when it is "
                            "done\n"};
    EXPECT_EQ(
        replies,
        (std::vector<CommandReply>{
            {ReplyOutcome::Done, "Receiver: found, busy sending a profile\nNote: a line\n", ""},
            busy,
            busy,
        }));
}

// The link starts without any receiver added.
TEST_F(InstanceCommandsTest, WithoutTheReceiverApplyAndStatusSaySo) {
    link.Start();
    const CommandReply apply = Serve(Request(CommandVerb::Apply, 1));
    EXPECT_EQ(apply.outcome, ReplyOutcome::NoReceiver);
    // An apply that finds no receiver leaves the current profile as it was.
    EXPECT_EQ(config.currentProfile, 0);
    const CommandReply status = Serve(Request(CommandVerb::Status));
    EXPECT_EQ(status.outcome, ReplyOutcome::NoReceiver);
    EXPECT_EQ(status.output, "Receiver: not found\nNote: a line\n");
    EXPECT_FALSE(status.error.empty());
}

TEST_F(InstanceCommandsTest, AnApplyTheReceiverStopsAnsweringIsReportedAsNotSent) {
    auto& receiver = StartWithReceiver();
    // After three answers the receiver falls silent, part way through the apply's commands.
    receiver.setAnswerLimit(3);
    const CommandReply reply = Serve(Request(CommandVerb::Apply, 1));
    EXPECT_EQ(reply.outcome, ReplyOutcome::Refused);
    // Profile index 1 is Profile2; the reply says the profile was saved even though sending it
    // failed.
    EXPECT_NE(reply.error.find("stopped answering; Profile2 was saved and not completely sent"),
              std::string::npos)
        << reply.error;
}

TEST_F(InstanceCommandsTest, ImportAndResetSaveTheProfileInMemoryAndInItsFile) {
    StartWithReceiver();
    // Profile 4's image, imported into profile 1, must arrive byte for byte both in memory and in
    // the file.
    const auto image = ImageOf(config.profiles[4]);
    EXPECT_EQ(Serve(Request(CommandVerb::Import, 1, image)),
              (CommandReply{ReplyOutcome::Done, "Imported into Profile2\n", ""}));
    EXPECT_EQ(ImageOf(config.profiles[1]), image);
    // A fresh configuration over the same folder shows what was written to disk rather than what
    // is in memory.
    DeviceConfig reread = test::MakeConfig(config.paths.settingsDir);
    LoadProfiles(reread, 1);
    EXPECT_EQ(ImageOf(reread.profiles[1]), image);

    EXPECT_EQ(Serve(Request(CommandVerb::Reset, 1)).output, "Profile2 reset to its defaults\n");
    LoadProfiles(reread, 1);
    // Reset replaces the imported bytes, and the file again matches memory.
    EXPECT_NE(ImageOf(reread.profiles[1]), image);
    EXPECT_EQ(ImageOf(reread.profiles[1]), ImageOf(config.profiles[1]));
}

TEST_F(InstanceCommandsTest, AProfileWhoseFileCannotBeWrittenIsPutBack) {
    StartWithReceiver();
    // A file where the profile folder belongs: no profile file can be written.
    std::ofstream(config.paths.profileDir()) << "not a folder";
    for (const CommandRequest& request :
         {Request(CommandVerb::Import, 1, ImageOf(config.profiles[4])),
          Request(CommandVerb::Reset, 1)}) {
        // The in-memory edit is made before each request; a failed save must leave it in place,
        // not the imported or default profile.
        config.profiles[1].profileName.set(u"Unsaved");
        const auto edited = ImageOf(config.profiles[1]);
        const CommandReply reply = Serve(request);
        EXPECT_EQ(reply.outcome, ReplyOutcome::Refused);
        EXPECT_NE(reply.error.find("Profile2 was not changed"), std::string::npos) << reply.error;
        EXPECT_EQ(ImageOf(config.profiles[1]), edited);
    }
}

}  // namespace
}  // namespace korvane
