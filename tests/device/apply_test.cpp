// The apply sequence, its failure handling and the report-rate follow-up.

#include <fstream>

#include "configuration/profile_files.h"
#include "link_fixture.h"

namespace korvane::test {
namespace {

using ApplyTest = LinkTest;

TEST_F(ApplyTest, DefaultProfileCommandSequence) {
    auto& receiver = StartWithReceiver();
    link.applier().ApplyProfile(true);
    EXPECT_EQ(TakeCommands(receiver), DefaultProfileCommands());
    EXPECT_EQ(receiver.memory().activeLevel, 1);
    EXPECT_FALSE(link.applier().followUpPending());
    EXPECT_FALSE(config.configBusy);
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"hook off remember", "ui off", "pointer", "ui on"}));
}

TEST_F(ApplyTest, ApplySpendsItsTimeInTheSettleWaitsAndTheSleep) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(0);
    const auto start = loop.now();
    link.applier().ApplyProfile(false);
    EXPECT_EQ(loop.now() - start, 8 * 100);
}

TEST_F(ApplyTest, MakeCurrentStoresTheEditedProfile) {
    auto& receiver = StartWithReceiver();
    config.editedProfile = 3;
    config.profiles[3].reportRate = Rate1000;
    link.applier().ApplyProfile(true);
    EXPECT_EQ(config.currentProfile, 3);
    std::ifstream ini(config.paths.configIni());
    std::string text((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(text.find("CurrentProfile=3"), std::string::npos);
    EXPECT_EQ(receiver.memory().mode[0], Rate1000);
}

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
    receiver.setAnswerLimit(2);  // buttons 0 and 1 are taken, button 2 is not
    link.applier().ApplyProfile(false);
    const auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2][1], 2);
    for (int p = 0; p < ProfileCount; ++p) {
        EXPECT_TRUE(std::filesystem::exists(ProfilePath(config, p))) << p;
    }
    EXPECT_TRUE(ui.uiEnabled);
    EXPECT_EQ(ui.calls.back(), "ui on");
    EXPECT_FALSE(config.configBusy);
    EXPECT_FALSE(link.applier().followUpPending());
}

TEST_F(ApplyTest, ConfigBusyIsRestoredNotCleared) {
    StartWithReceiver();
    config.configBusy = true;
    link.applier().ApplyProfile(false);
    EXPECT_TRUE(config.configBusy);
}

TEST_F(ApplyTest, FollowUpAt125HzAfterArrivalOnly) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    link.Start();  // arrival applies
    auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate250, 0x0C, 0x10, 0, 0}));
    EXPECT_TRUE(link.applier().followUpPending());

    // Applying again at once stops the follow-up before the receiver's 'b' arrives.
    link.applier().ApplyProfile(true);
    sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 15u);
    EXPECT_EQ(sent[13], (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0}));
    EXPECT_FALSE(link.applier().followUpPending());
}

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
    EXPECT_FALSE(link.applier().followUpPending());
}

TEST_F(ApplyTest, BReportShortensTheFollowUp) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();  // sends 'b' 20 ms after echoing the mode command
    link.Start();
    TakeCommands(receiver);
    loop.RunFor(50);
    ASSERT_TRUE(link.applier().followUpPending());
    EXPECT_EQ(link.applier().followUpTimer().interval(), FollowUpShortMs);
    EXPECT_TRUE(TakeCommands(receiver).empty());
    loop.RunFor(FollowUpShortMs);
    EXPECT_EQ(TakeCommands(receiver).front(), (DeviceCommand{0x31, Rate125, 0x0C, 0x10, 0, 0}));
    EXPECT_EQ(receiver.memory().mode[0], Rate125);
}

TEST_F(ApplyTest, BReportWithoutFollowUpHasNoEffect) {
    auto& receiver = StartWithReceiver();
    receiver.SendReport(5, {0x62, 0, 0, 0, 0}, 1);
    loop.RunFor(FollowUpMs * 2);
    EXPECT_FALSE(link.applier().followUpPending());
    EXPECT_TRUE(TakeCommands(receiver).empty());
}

TEST_F(ApplyTest, ShutdownSendsAPendingFollowUpAtOnce) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    link.Start();
    TakeCommands(receiver);
    link.applier().SendPendingFollowUp();
    EXPECT_EQ(TakeCommands(receiver),
              (std::vector<DeviceCommand>{{0x31, Rate125, 0x0C, 0x10, 0, 0}}));
    link.applier().SendPendingFollowUp();
    EXPECT_TRUE(TakeCommands(receiver).empty());
}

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
    link.applier().ApplyProfile(false);
    const auto sent = TakeCommands(receiver);
    ASSERT_EQ(sent.size(), 6u + 13u + 6u + 1u + 1u);
    EXPECT_EQ(sent[1], (DeviceCommand{0x51, 0, 1, 40, 40 ^ 0xA5, 0}));
    const std::size_t levels = 6 + 13;
    EXPECT_EQ(sent[levels + 2], (DeviceCommand{0xB2, 2, 9, 0, 0, 4}));
    EXPECT_EQ(sent[levels + 3], (DeviceCommand{0xB2, 3, 9, 9, 0, 4}));
    EXPECT_EQ(sent[levels + 4], (DeviceCommand{0xB2, 4, 9, 0, 0, 3}));
    EXPECT_EQ(sent[levels + 6], (DeviceCommand{0x31, Rate500, 0x0C, 0, 0, 0}));
    EXPECT_EQ(sent[levels + 7], (DeviceCommand{0xB2, 0, 0, 9, 0, 4}));
    EXPECT_EQ(link.applier().deviceState()[0], 0);
}

TEST_F(ApplyTest, UnplugDuringApplyEndsIt) {
    auto& receiver = StartWithReceiver();
    loop.Post(150, [&] { controller.Unplug(receiver); });
    link.applier().ApplyProfile(false);
    EXPECT_EQ(TakeCommands(receiver).size(), 2u);
    EXPECT_TRUE(ui.uiEnabled);
    EXPECT_FALSE(link.isOpen());
}

}  // namespace
}  // namespace korvane::test
