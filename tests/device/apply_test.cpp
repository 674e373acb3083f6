// The apply sequence, its failure handling and the report-rate follow-up.

#include <fstream>
#include <functional>
#include <optional>

#include "configuration/profile_files.h"
#include "link_fixture.h"

namespace korvane::test {
namespace {

using ApplyTest = LinkTest;

// The whole default sequence goes out, the receiver ends at active level 1, no follow-up is left
// and configBusy is false. The UI hears sending, pointer and sent, then the acknowledgement.
TEST_F(ApplyTest, DefaultProfileCommandSequence) {
    auto& receiver = StartWithReceiver();
    link.ApplyProfile(true);
    EXPECT_EQ(TakeCommands(receiver), DefaultProfileCommands());
    EXPECT_EQ(receiver.memory().activeLevel, 1);
    EXPECT_FALSE(link.followUpPending());
    EXPECT_FALSE(config.configBusy);
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"sending", "pointer", "sent", "apply acknowledged"}));
}

// With zero receiver latency, the elapsed virtual time is exactly 8 × 100 ms. An apply's duration
// is therefore its settle waits and sleep, not echo round trips, and changing any of those waits
// changes this total.
TEST_F(ApplyTest, ApplySpendsItsTimeInTheSettleWaitsAndTheSleep) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(0);
    const auto start = loop.now();
    link.ApplyProfile(false);
    EXPECT_EQ(loop.now() - start, 8 * 100);
}

// ApplyProfile(true) makes the edited profile current. currentProfile becomes 3, config.ini gains
// CurrentProfile=3 and the receiver's mode[0] holds that profile's report rate.
TEST_F(ApplyTest, MakeCurrentStoresTheEditedProfile) {
    auto& receiver = StartWithReceiver();
    config.editedProfile = 3;
    config.profiles[3].reportRate = Rate1000;
    link.ApplyProfile(true);
    EXPECT_EQ(config.currentProfile, 3);
    std::ifstream ini(config.paths.configIni());
    std::string text((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(text.find("CurrentProfile=3"), std::string::npos);
    EXPECT_EQ(receiver.memory().mode[0], Rate1000);
}

// The apply that Start runs on arrival leaves currentProfile at 0 and writes no config.ini, even
// though the edited profile is 2.
TEST_F(ApplyTest, ArrivalApplyDoesNotMakeCurrent) {
    config.editedProfile = 2;
    controller.Add();
    link.Start();
    EXPECT_EQ(config.currentProfile, 0);
    EXPECT_FALSE(std::filesystem::exists(config.paths.configIni()));
}

TEST_F(ApplyTest, StopsAtTheFirstMissingEcho) {
    auto& receiver = StartWithReceiver();
    config.profiles[0].reportRate = Rate125;
    // Only two commands are answered, so the apply stops after the third goes out unanswered. That
    // third command carries 2 in its second byte. All ProfileCount profile files still exist, the
    // UI is enabled again and no follow-up is left pending.
    receiver.setAnswerLimit(2);  // buttons 0 and 1 are taken, button 2 is not
    link.ApplyProfile(false);
    const auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2][1], 2);
    for (int p = 0; p < ProfileCount; ++p) {
        EXPECT_TRUE(std::filesystem::exists(ProfilePath(config, p))) << p;
    }
    EXPECT_TRUE(ui.uiEnabled);
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"sending", "pointer", "sent", "apply not acknowledged"}));
    EXPECT_FALSE(config.configBusy);
    EXPECT_FALSE(link.followUpPending());
}

// The apply puts configBusy back to what it was before, rather than setting it false at the end.
TEST_F(ApplyTest, ConfigBusyIsRestoredNotCleared) {
    StartWithReceiver();
    config.configBusy = true;
    link.ApplyProfile(false);
    EXPECT_TRUE(config.configBusy);
}

// At Rate125 the arrival's 15 commands carry Rate250 at index 13 and leave a follow-up pending.
TEST_F(ApplyTest, FollowUpAt125HzAfterArrivalOnly) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    link.Start();  // arrival applies
    auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate250, 0x0C, 0x10, 0, 0}));
    EXPECT_TRUE(link.followUpPending());

    // Applying again at once stops the follow-up before the receiver's 'b' arrives.
    link.ApplyProfile(true);
    // The immediate apply carries Rate125 itself at index 13, so the pending follow-up is dropped.
    sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0}));
    EXPECT_FALSE(link.followUpPending());
}

// With the receiver's trigger off, the follow-up waits the full FollowUpMs. Nothing is sent 100 ms
// before it, and only the single Rate125 command within 100 ms after.
TEST_F(ApplyTest, FollowUpGoesOutAfterFifteenSeconds) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    receiver.setSendsFollowUpTrigger(false);
    link.Start();
    TakeCommands(receiver);
    loop.RunFor(FollowUpMs - 100);
    EXPECT_TRUE(TakeCommands(receiver).empty());
    loop.RunFor(200);
    EXPECT_EQ(TakeCommands(receiver),
              (std::vector<DeviceCommand>{{0x31, Rate125, 0x0C, 0x10, 0, 0}}));
    EXPECT_FALSE(link.followUpPending());
}

// The 'b' report arrives 20 ms after the mode echo. After 50 ms the follow-up is still pending,
// and from there it goes out within FollowUpShortMs rather than FollowUpMs.
TEST_F(ApplyTest, BReportShortensTheFollowUp) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();  // sends 'b' 20 ms after echoing the mode command
    link.Start();
    TakeCommands(receiver);
    loop.RunFor(50);
    ASSERT_TRUE(link.followUpPending());
    EXPECT_TRUE(TakeCommands(receiver).empty());
    loop.RunFor(FollowUpShortMs);
    EXPECT_EQ(TakeCommands(receiver).front(), (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0}));
    EXPECT_EQ(receiver.memory().mode[0], Rate125);
}

// A 'b' report with no follow-up pending leads to no command, even after twice FollowUpMs.
TEST_F(ApplyTest, BReportWithoutFollowUpHasNoEffect) {
    auto& receiver = StartWithReceiver();
    receiver.SendReport(5, {0x62, 0, 0, 0, 0}, 1);
    loop.RunFor(FollowUpMs * 2);
    EXPECT_FALSE(link.followUpPending());
    EXPECT_TRUE(TakeCommands(receiver).empty());
}

// SendPendingFollowUp sends at once and returns Acknowledged. A second call returns nullopt
// because nothing is pending, and the UI hears only the follow-up's result.
TEST_F(ApplyTest, ShutdownSendsAPendingFollowUpAtOnce) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    link.Start();
    TakeCommands(receiver);
    ui.calls.clear();
    EXPECT_EQ(link.SendPendingFollowUp(), ApplyResult::Acknowledged);
    EXPECT_EQ(TakeCommands(receiver),
              (std::vector<DeviceCommand>{{0x31, Rate125, 0x0C, 0x10, 0, 0}}));
    EXPECT_EQ(link.SendPendingFollowUp(), std::nullopt);
    EXPECT_TRUE(TakeCommands(receiver).empty());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"follow-up acknowledged"}));
}

// Fields out of their usual range still give the usual command count of 6 + 13 + 6 + 1 + 1. The
// expected commands pin how each odd field is sent, for example reportRate 3 going out as Rate500.
TEST_F(ApplyTest, FieldsWithoutMeaningAreReadSoundly) {
    auto& receiver = StartWithReceiver();
    auto& profile = config.profiles[0];
    profile.currentDpiLevel = 9;
    profile.dpiLevels[2].dpiIndex = 6;
    profile.dpiLevels[3].dpiIndex = 255;
    profile.dpiLevels[4].colourIndex.set(99);
    profile.dpiLevels[4].colour.set(0x000000FF);
    profile.reportRate = 3;
    profile.breathMode = 0;
    profile.lightLevel = 7;
    profile.buttons[1].action = {};
    profile.buttons[1].action.eventCount = 200;
    link.ApplyProfile(false);
    const auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 6u + 13u + 6u + 1u + 1u);
    EXPECT_EQ(sent[1], (DeviceCommand{0x51, 0, 1, 40, 40 ^ 0xA5, 0}));
    // Offset past the first 6 + 13 commands; the checks below index the later commands from it.
    const std::size_t levels = 6 + 13;
    EXPECT_EQ(sent[levels + 2], (DeviceCommand{0xB2, 2, 9, 0, 0, 4}));
    EXPECT_EQ(sent[levels + 3], (DeviceCommand{0xB2, 3, 9, 9, 0, 4}));
    EXPECT_EQ(sent[levels + 4], (DeviceCommand{0xB2, 4, 9, 0, 0, 3}));
    EXPECT_EQ(sent[levels + 6], (DeviceCommand{0x31, Rate500, 0x0C, 0, 0, 0}));
    EXPECT_EQ(sent[levels + 7], (DeviceCommand{0xB2, 0, 0, 9, 0, 4}));
}

// The unplug is posted at 150 ms of virtual time. Only two commands reach the receiver, the UI is
// enabled again and the link reports not connected.
TEST_F(ApplyTest, UnplugDuringApplyEndsIt) {
    auto& receiver = StartWithReceiver();
    loop.Post(150, [&] { controller.Unplug(receiver); });
    link.ApplyProfile(false);
    EXPECT_EQ(TakeCommands(receiver).size(), 2u);
    EXPECT_TRUE(ui.uiEnabled);
    EXPECT_FALSE(link.connected());
}

// The default profile's commands with another report rate in the mode command.
std::vector<DeviceCommand> DefaultProfileCommandsAt(std::uint8_t reportRate) {
    auto commands = DefaultProfileCommands();
    // Index 13 is the mode command, whose second byte holds the report rate, as the other tests
    // check through sent[13].
    commands[13][1] = reportRate;
    return commands;
}

using Calls = std::vector<std::string>;

// An apply asked for while the 125 Hz follow-up waits for its echo cannot start then (sends
// must not nest), but is not lost: it runs when the follow-up's send has ended.
struct DeferredApplyCase {
    const char* what;
    // Runs FollowUpMs + 200 ms after the arrival, when the follow-up's mode command is out and its
    // echo is held back by the 500 ms latency.
    std::function<void(DeviceLink&, DeviceConfig&, SimulatedController&, SimulatedReceiver&)>
        duringTheWait;
    // The follow-up's own mode command is checked separately as sent.front(), so it is excluded
    // here.
    std::vector<DeviceCommand> sent;  // after the follow-up's mode command
    Calls calls;
    int currentProfile;
};

// Every profile is set to Rate125 so the arrival leaves a follow-up, and the trigger is off so the
// follow-up fires at FollowUpMs. A deferred apply runs after the follow-up is acknowledged. The
// last request's edited profile and make-current flag win, giving currentProfile 3. An unplug
// drops the deferred apply, so only the follow-up command is sent.
TEST(DeferredApply, RunsWhenTheFollowUpHasBeenSent) {
    const Calls apply = {"sending", "pointer", "sent"};
    const DeferredApplyCase cases[] = {
        {"one request",
         [](DeviceLink& link, DeviceConfig&, SimulatedController&, SimulatedReceiver&) {
             EXPECT_EQ(link.ApplyProfile(true), ApplyResult::Deferred);
             EXPECT_TRUE(link.applyRunning());
         },
         DefaultProfileCommandsAt(Rate125),
         {"follow-up acknowledged", "sending", "pointer", "sent", "apply acknowledged"},
         0},
        {"the newest request wins",
         [](DeviceLink& link, DeviceConfig& config, SimulatedController&, SimulatedReceiver&) {
             EXPECT_EQ(link.ApplyProfile(false), ApplyResult::Deferred);
             config.editedProfile = 3;
             EXPECT_EQ(link.ApplyProfile(true), ApplyResult::Deferred);
         },
         DefaultProfileCommandsAt(Rate125),
         {"follow-up acknowledged", "sending", "pointer", "sent", "apply acknowledged"},
         3},
        {"an unplug cancels it",
         [](DeviceLink& link, DeviceConfig&, SimulatedController& controller,
            SimulatedReceiver& receiver) {
             EXPECT_EQ(link.ApplyProfile(true), ApplyResult::Deferred);
             controller.Unplug(receiver);
         },
         {},
         {"apply not acknowledged", "no receiver", "follow-up not acknowledged"},
         0},
    };
    for (const auto& c : cases) {
        LinkRig rig;
        for (auto& profile : rig.config.profiles) profile.reportRate = Rate125;
        auto& receiver = rig.controller.Add();
        receiver.setSendsFollowUpTrigger(false);
        rig.link.Start();  // the arrival's apply sends 250 Hz and starts the follow-up
        // Commands before this index belong to the arrival's apply and are left out of sent.
        const std::size_t before = receiver.commands().size();
        rig.ui.calls.clear();
        // The latency is raised only after the arrival, so only the follow-up's echo wait is
        // slowed.
        receiver.setLatency(500);
        rig.loop.Post(FollowUpMs + 200,
                      [&] { c.duringTheWait(rig.link, rig.config, rig.controller, receiver); });
        rig.loop.RunFor(FollowUpMs + 5000);

        const std::vector<DeviceCommand> sent(
            receiver.commands().begin() + static_cast<std::ptrdiff_t>(before),
            receiver.commands().end());
        ASSERT_FALSE(sent.empty()) << c.what;
        EXPECT_EQ(sent.front(), (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0})) << c.what;
        EXPECT_EQ(std::vector(sent.begin() + 1, sent.end()), c.sent) << c.what;
        EXPECT_EQ(rig.ui.calls, c.calls) << c.what;
        EXPECT_EQ(rig.config.currentProfile, c.currentProfile) << c.what;
        // No apply is still counted as running at the end of any case, including the cancelled
        // one.
        EXPECT_FALSE(rig.link.applyRunning()) << c.what;
    }
}

// The follow-up's result is not lost: it reaches the result listeners (korvanectl turns a
// failure into exit status 1).
TEST_F(ApplyTest, FollowUpResultIsReported) {
    // A limit of nullopt answers every command. A limit of 0 answers none, so the follow-up fails
    // after EchoTimeoutMs.
    const std::pair<std::optional<int>, const char*> cases[] = {
        {std::nullopt, "follow-up acknowledged"},
        {0, "follow-up not acknowledged"},
    };
    config.profiles[0].reportRate = Rate125;
    auto& receiver = StartWithReceiver();
    receiver.setSendsFollowUpTrigger(false);
    auto& dpiIndex = config.profiles[0].dpiLevels[0].dpiIndex;
    for (const auto& [answers, said] : cases) {
        // A changed profile at 125 Hz goes out at 250 Hz first, with a follow-up.
        dpiIndex = static_cast<std::uint8_t>((dpiIndex + 1) % DpiLevelCount);
        receiver.setAnswerLimit(std::nullopt);
        link.ApplyProfile(false);
        ASSERT_TRUE(link.followUpPending());
        // The answer limit is set only after the apply, so it affects the follow-up alone.
        receiver.setAnswerLimit(answers);
        ui.calls.clear();
        // The wait covers the follow-up delay, the echo timeout and a margin, so even the failing
        // case has reported its result.
        loop.RunFor(FollowUpMs + EchoTimeoutMs + 100);
        EXPECT_EQ(ui.calls, (Calls{said}));
    }
}

// A follow-up asked for while the link is busy (here by a listener of the arrival's apply)
// is refused and stays pending; it goes out later as usual.
TEST_F(ApplyTest, FollowUpAskedForWhileBusyIsRefusedAndStaysPending) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    receiver.setSendsFollowUpTrigger(false);
    // An empty outer optional means the listener never asked; the inner one holds what
    // SendPendingFollowUp returned.
    std::optional<std::optional<ApplyResult>> asked;
    const Subscription onResult = link.SubscribeSendResults([&](SendKind kind, ApplyResult) {
        // Asks only on the first Apply result; later results, including the follow-up's own, do
        // not ask again.
        if (kind == SendKind::Apply && !asked) asked = link.SendPendingFollowUp();
    });
    link.Start();
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(*asked, ApplyResult::Refused);
    EXPECT_TRUE(link.followUpPending());
    TakeCommands(receiver);
    EXPECT_EQ(link.SendPendingFollowUp(), ApplyResult::Acknowledged);
    EXPECT_EQ(TakeCommands(receiver),
              (std::vector<DeviceCommand>{{0x31, Rate125, 0x0C, 0x10, 0, 0}}));
}

// The active application's profile goes to the mouse for a while: sent as an apply sends it,
// but no file is written, the pointer settings are left alone and neither the current nor the
// edited profile changes.
TEST_F(ApplyTest, SwitchSendsTheGivenProfileAndSavesNothing) {
    // Profile 2 differs from the default in report rate, active level and level 0's DPI index. The
    // expected sequence is the default with exactly indexes 7, 13 and 14 replaced.
    auto& receiver = StartWithReceiver();
    ProfileRecord other = config.profiles[2];
    other.reportRate = Rate1000;
    other.currentDpiLevel = 3;
    other.dpiLevels[0].dpiIndex = 5;
    config.profiles[2] = other;

    EXPECT_EQ(link.SendProfile(config.profiles[2]), ApplyResult::Acknowledged);
    std::vector<DeviceCommand> expected = DefaultProfileCommands();
    expected[7] = {0xB2, 0, 0, 9, 0, 5};  // level 0 at 4800 DPI
    expected[13] = {0x31, Rate1000, 0x0C, 0x10, 0, 0};
    expected[14] = {0xB2, 3, 9, 9, 0, 2};  // the profile's own active level
    EXPECT_EQ(TakeCommands(receiver), expected);
    // Unlike an apply, there is no pointer call. The temp folder stays empty because nothing is
    // saved.
    EXPECT_EQ(ui.calls, (Calls{"sending", "sent", "switch acknowledged"}));
    EXPECT_EQ(config.currentProfile, 0);
    EXPECT_EQ(config.editedProfile, 0);
    EXPECT_FALSE(config.configBusy);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A switch never nests in another send: asked for while one runs, it is refused at once.
TEST_F(ApplyTest, SwitchAskedForWhileBusyIsRefused) {
    auto& receiver = StartWithReceiver();
    std::optional<ApplyResult> asked;
    const Subscription onResult = link.SubscribeSendResults([&](SendKind kind, ApplyResult) {
        // This runs while the apply reports its result, when the link still counts as busy.
        // SendProfile returns Refused, and the receiver sees only the apply's own commands.
        if (kind == SendKind::Apply) asked = link.SendProfile(config.profiles[1]);
    });
    link.ApplyProfile(false);
    EXPECT_EQ(asked, ApplyResult::Refused);
    EXPECT_EQ(TakeCommands(receiver), DefaultProfileCommands());
}

}  // namespace
}  // namespace korvane::test
