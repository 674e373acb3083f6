// Taking and releasing the receiver, and what the link tells its listeners.

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

#include "link_fixture.h"

namespace korvane::test {
namespace {

using ConnectionTest = LinkTest;
using Calls = std::vector<std::string>;

// What an apply of the default profile shows of itself.
const Calls ApplyCalls = {"sending", "pointer", "sent"};

Calls Concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(ConnectionTest, StartTakesThePluggedReceiverAndApplies) {
    ReceiverIdentity identity;
    identity.attributes.versionNumber = 0x0100;
    auto& receiver = controller.Add(identity);
    link.Start();
    EXPECT_TRUE(link.connected());
    EXPECT_TRUE(receiver.isCheckedOut());
    EXPECT_EQ(receiver.commands(), DefaultProfileCommands());
    EXPECT_EQ(link.firmwareText(), "1.00");
    EXPECT_EQ(ui.calls, Concat({ApplyCalls, {"apply acknowledged", "connected"}}));
    EXPECT_GE(loop.now(), 100 + 800);  // the pause before the first command, then the apply
}

TEST_F(ConnectionTest, NothingHappensBeforeStartUpHasCompleted) {
    auto& receiver = controller.Add();
    controller.Unplug(receiver);
    controller.Plug(receiver);
    EXPECT_FALSE(link.appStarted());
    EXPECT_EQ(link.connectionState(), ConnectionState::NoReceiver);
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(ConnectionTest, TerminatingStopsEnumerationAndArrival) {
    auto& receiver = controller.Add();
    loop.setTerminating(true);
    link.Start();
    controller.Plug(receiver);
    EXPECT_FALSE(link.connected());
    EXPECT_FALSE(receiver.isCheckedOut());
}

TEST_F(ConnectionTest, ReplugAppliesAgainAndTellsConnectedAgain) {
    auto& receiver = controller.Add();
    std::vector<std::string> firmware;
    const Subscription watch =
        link.SubscribeFirmwareText([&](const std::string& text) { firmware.push_back(text); });
    link.Start();
    controller.Unplug(receiver);
    EXPECT_FALSE(receiver.isCheckedOut());
    controller.Plug(receiver);
    EXPECT_EQ(receiver.commands().size(), 2 * DefaultProfileCommands().size());
    EXPECT_EQ(ui.calls, Concat({ApplyCalls,
                                {"apply acknowledged", "connected", "no receiver"},
                                ApplyCalls,
                                {"apply acknowledged", "connected"}}));
    EXPECT_EQ(firmware, (std::vector<std::string>{"1.05", "", "1.05"}));
}

TEST_F(ConnectionTest, SecondReceiverIsTakenWhenTheFirstIsUnplugged) {
    auto& first = controller.Add();
    auto& second = controller.Add();
    link.Start();
    EXPECT_TRUE(first.isCheckedOut());
    EXPECT_FALSE(second.isCheckedOut());
    EXPECT_TRUE(second.commands().empty());
    ui.calls.clear();
    controller.Unplug(first);
    EXPECT_TRUE(second.isCheckedOut());
    EXPECT_EQ(second.commands(), DefaultProfileCommands());
    EXPECT_EQ(ui.calls, Concat({{"no receiver"}, ApplyCalls, {"apply acknowledged", "connected"}}));
}

// Unplugging the open receiver while a send waits for its echo takes the other receiver only
// after that send has ended, and configures it. When the first arrival never completed, only
// the second one tells "connected" (so the main window's first show is still to come).
struct UnplugDuringSendCase {
    const char* during;
    std::uint8_t reportRate;
    std::function<void(VirtualEventLoop&, SimulatedController&, SimulatedReceiver&)> unplug;
    Calls expected;
};

TEST(SecondReceiver, IsConfiguredWhenTheFirstGoesWhileASendWaits) {
    const Calls firstApply = {"sending", "pointer"};
    const UnplugDuringSendCase cases[] = {
        {"the arrival's pause", Rate500,
         [](VirtualEventLoop& loop, SimulatedController& controller, SimulatedReceiver& first) {
             loop.Post(50, [&] { controller.Unplug(first); });
         },
         Concat({firstApply,
                 {"sent", "apply not acknowledged"},
                 ApplyCalls,
                 {"apply acknowledged", "connected"}})},
        {"the arrival's apply", Rate500,
         [](VirtualEventLoop& loop, SimulatedController& controller, SimulatedReceiver& first) {
             loop.Post(410, [&] { controller.Unplug(first); });
         },
         Concat({firstApply,
                 {"sent", "apply not acknowledged"},
                 ApplyCalls,
                 {"apply acknowledged", "connected"}})},
        {"the 125 Hz follow-up", Rate125,
         [](VirtualEventLoop& loop, SimulatedController& controller, SimulatedReceiver& first) {
             first.setSendsFollowUpTrigger(false);
             // The follow-up goes out about 15.9 s after start and now waits a second.
             loop.Post(2000, [&] { first.setLatency(1000); });
             loop.Post(16400, [&] { controller.Unplug(first); });
         },
         Concat({firstApply,
                 {"sent", "apply acknowledged", "connected", "no receiver",
                  "follow-up not acknowledged"},
                 ApplyCalls,
                 {"apply acknowledged", "connected", "follow-up acknowledged"}})},
    };
    for (const auto& c : cases) {
        LinkRig rig;
        rig.config.profiles[0].reportRate = c.reportRate;
        auto& first = rig.controller.Add();
        auto& second = rig.controller.Add();
        c.unplug(rig.loop, rig.controller, first);
        rig.link.Start();
        rig.loop.RunFor(FollowUpMs + 3000);

        // Buttons and levels; the mode command follows the report rate.
        const auto profile = DefaultProfileCommands();
        EXPECT_TRUE(second.isCheckedOut()) << c.during;
        ASSERT_GE(second.commands().size(), 13u) << c.during;
        EXPECT_EQ(std::vector(second.commands().begin(), second.commands().begin() + 13),
                  std::vector(profile.begin(), profile.begin() + 13))
            << c.during;
        EXPECT_EQ(rig.ui.calls, c.expected) << c.during;
    }
}

// The pause before an arrival's first command runs the event loop inside the apply's send:
// what runs meanwhile (the program builds its window there) finds sending() true, the link busy
// (so the program's show and exit requests wait) and nothing sent yet, and an apply it asks for
// waits until the arrival's apply has ended.
TEST_F(ConnectionTest, ArrivalPauseRunsTheLoopInsideTheSend) {
    auto& receiver = controller.Add();
    // time, sending, busy, commands sent
    using Seen = std::tuple<std::int64_t, bool, bool, std::size_t>;
    std::vector<Seen> seen;
    for (const int at : {0, 50, 99}) {
        loop.Post(at, [&] {
            seen.emplace_back(loop.now(), link.sending(), link.applyRunning(),
                              receiver.commands().size());
        });
    }
    std::optional<ApplyResult> asked;
    loop.Post(60, [&] { asked = link.ApplyProfile(true); });
    link.Start();

    EXPECT_EQ(seen,
              (std::vector<Seen>{{0, true, true, 0}, {50, true, true, 0}, {99, true, true, 0}}));
    EXPECT_EQ(asked, ApplyResult::Deferred);
    const auto profile = DefaultProfileCommands();
    std::vector<DeviceCommand> twice = profile;
    twice.insert(twice.end(), profile.begin(), profile.end());
    EXPECT_EQ(receiver.commands(), twice);
    EXPECT_EQ(ui.calls, Concat({{"sending", "pointer", "sent", "apply acknowledged", "connected"},
                                ApplyCalls,
                                {"apply acknowledged"}}));
}

// A receiver unplugged during the arrival's pause gets nothing: the apply ends at the unplug,
// before it sends. Plugged in again, it is configured.
TEST_F(ConnectionTest, UnplugDuringTheArrivalPauseEndsTheApplyBeforeItSends) {
    auto& receiver = controller.Add();
    loop.Post(50, [&] { controller.Unplug(receiver); });
    link.Start();
    EXPECT_EQ(loop.now(), 50);
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_EQ(ui.calls, (Calls{"sending", "pointer", "sent", "apply not acknowledged"}));
    EXPECT_EQ(link.connectionState(), ConnectionState::NoReceiver);
    EXPECT_FALSE(receiver.isCheckedOut());
    EXPECT_FALSE(config.configBusy);

    controller.Plug(receiver);
    EXPECT_EQ(receiver.commands(), DefaultProfileCommands());
    EXPECT_TRUE(link.connected());
}

// The apply's saving (the BeforeApply) is timed as part of the arrival's pause: a slow save
// does not hold the first command back beyond it.
TEST(ArrivalPause, TheSavingIsPartOfIt) {
    TempDir folder;
    VirtualEventLoop loop;
    SimulatedController controller{loop};
    DeviceConfig config = MakeConfig(folder.path());
    DeviceLink link(config, controller, loop, [&loop](bool) {
        loop.Sleep(30);
        return SaveResult{};
    });
    auto& receiver = controller.Add();
    std::vector<std::size_t> sentBy;  // commands sent by 99 ms and by 101 ms
    for (const int at : {99, 101}) {
        loop.Post(at, [&] { sentBy.push_back(receiver.commands().size()); });
    }
    link.Start();
    EXPECT_EQ(sentBy, (std::vector<std::size_t>{0, 1}));
}

// The program beginning to end during the arrival's pause ends the apply there, sending
// nothing; the receiver stays open until the program lets it go.
TEST_F(ConnectionTest, ExitDuringTheArrivalPauseEndsTheApplyWithoutSending) {
    auto& receiver = controller.Add();
    loop.Post(50, [&] { loop.setTerminating(true); });
    link.Start();
    EXPECT_EQ(loop.now(), 50);
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_EQ(ui.calls,
              (Calls{"sending", "pointer", "sent", "apply not acknowledged", "connected"}));
    EXPECT_FALSE(config.configBusy);
    EXPECT_FALSE(link.applyRunning());
}

TEST_F(ConnectionTest, ArrivalOfAnotherReceiverWhileOneIsOpenIsIgnored) {
    controller.Add();
    link.Start();
    auto& second = controller.Add();
    controller.Plug(second);
    EXPECT_FALSE(second.isCheckedOut());
    EXPECT_TRUE(second.commands().empty());
}

TEST_F(ConnectionTest, DevicesFailingTheSignatureAreNeverOpened) {
    ReceiverIdentity longInput;
    longInput.caps.inputReportByteLength = 7;
    ReceiverIdentity noOutputId;
    noOutputId.outputReportIds = {4};
    ReceiverIdentity otherProduct;
    otherProduct.attributes.productId = 0x1008;
    for (const auto& identity : {longInput, noOutputId, otherProduct}) {
        controller.Add(identity);
    }
    link.Start();
    auto& late = controller.Add(longInput);
    controller.Plug(late);
    EXPECT_EQ(link.connectionState(), ConnectionState::NoReceiver);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(ConnectionTest, ReceiverOfOtherIdsFromTheSettings) {
    config.vendorId = 0x1234;
    config.productId = 0x5678;
    controller.Add();
    ReceiverIdentity identity;
    identity.attributes.vendorId = 0x1234;
    identity.attributes.productId = 0x5678;
    auto& ours = controller.Add(identity);
    link.Start();
    EXPECT_TRUE(ours.isCheckedOut());
}

// A receiver that passes the signature but cannot be checked out: the state says why.
class RefusingController : public SimulatedController {
public:
    using SimulatedController::SimulatedController;
    HidDevice* checkOutByCallback(const DeviceTest& test) override {
        return refusal == CheckOutRefusal::None ? SimulatedController::checkOutByCallback(test)
                                                : nullptr;
    }
    CheckOutRefusal checkOutRefusal() const override { return refusal; }
    CheckOutRefusal refusal = CheckOutRefusal::InUse;
};

TEST(ConnectionRefusal, TheStateTellsWhyTheReceiverWasNotTaken) {
    const std::pair<CheckOutRefusal, ConnectionState> cases[] = {
        {CheckOutRefusal::InUse, ConnectionState::InUse},
        {CheckOutRefusal::NoPermission, ConnectionState::NoPermission},
        {CheckOutRefusal::OpenFailed, ConnectionState::NoReceiver},
    };
    for (const auto& [refusal, state] : cases) {
        LinkRig<RefusingController> rig;
        rig.controller.refusal = refusal;
        auto& receiver = rig.controller.Add();
        rig.link.Start();
        EXPECT_EQ(rig.link.connectionState(), state) << Describe(state);
        EXPECT_TRUE(receiver.commands().empty());

        // Once the other program lets go, a new arrival takes it.
        rig.controller.refusal = CheckOutRefusal::None;
        rig.controller.Unplug(receiver);
        rig.controller.Plug(receiver);
        EXPECT_EQ(rig.link.connectionState(), ConnectionState::Connected) << Describe(state);
    }
}

TEST_F(ConnectionTest, ArrivalForgetsWhatWasSentAndResetsTheBattery) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    receiver.setSendsFollowUpTrigger(false);
    link.Start();  // the first apply after an arrival sends 250 Hz and keeps the follow-up
    receiver.SendBatteryReading();
    loop.RunFor(10);
    EXPECT_NE(link.batteryLevel(), -1);
    link.ApplyProfile(false);  // nothing changed: 125 Hz at once
    TakeCommands(receiver);

    controller.Unplug(receiver);
    controller.Plug(receiver);
    EXPECT_EQ(link.batteryLevel(), -1);
    auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate250, 0x0C, 0x10, 0, 0}));

    // An apply that fails after its mode command still remembers what it sent.
    link.SendPendingFollowUp();
    receiver.setAnswerLimit(13);
    controller.Unplug(receiver);
    controller.Plug(receiver);
    receiver.setAnswerLimit(std::nullopt);
    TakeCommands(receiver);
    link.ApplyProfile(false);
    sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0}));
}

TEST_F(ConnectionTest, UnplugStopsTheTimers) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    receiver.setSendsFollowUpTrigger(false);
    link.Start();
    for (int i = 0; i < 4; ++i) receiver.SendReport(5, {0x75, 255, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_TRUE(link.followUpPending());
    EXPECT_EQ(link.batteryLevel(), 255);  // full: the battery-full timer runs
    controller.Unplug(receiver);
    EXPECT_FALSE(link.followUpPending());

    // Had the battery-full timer kept running, this reading would count as full.
    receiver.setAnswerLimit(0);
    controller.Plug(receiver);
    receiver.SendReport(5, {0x75, 230, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_EQ(link.batteryLevel(), 230);
}

}  // namespace
}  // namespace korvane::test
