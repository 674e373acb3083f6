// Taking and releasing the receiver, and what the user interface is told.

#include "link_fixture.h"

namespace korvane::test {
namespace {

class ConnectionTest : public LinkTest {
protected:
    ConnectionTest() {
        link.connection().Subscribe([this](const ConnectionState& state) {
            states.push_back(state.open ? "open " + state.firmwareVersion : "closed");
        });
    }
    std::vector<std::string> states;
};

TEST_F(ConnectionTest, StartTakesThePluggedReceiverAndApplies) {
    ReceiverIdentity identity;
    identity.attributes.versionNumber = 0x0100;
    auto& receiver = controller.Add(identity);
    link.Start();
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(receiver.isCheckedOut());
    EXPECT_EQ(receiver.commands(), DefaultProfileCommands());
    EXPECT_EQ(states, (std::vector<std::string>{"open 1.00"}));
    EXPECT_EQ(ui.calls.back(), "show");
    EXPECT_GE(loop.now(), 100 + 800);  // the pause before the first command, then the apply
}

TEST_F(ConnectionTest, NothingHappensBeforeStartUpHasCompleted) {
    auto& receiver = controller.Add();
    controller.Unplug(receiver);
    controller.Plug(receiver);
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_TRUE(states.empty());
}

TEST_F(ConnectionTest, TerminatingStopsEnumerationAndArrival) {
    auto& receiver = controller.Add();
    loop.setTerminating(true);
    link.Start();
    controller.Plug(receiver);
    EXPECT_FALSE(link.isOpen());
}

TEST_F(ConnectionTest, ReplugAppliesAgainButKeepsTheWindowHidden) {
    auto& receiver = controller.Add();
    link.Start();
    ui.calls.clear();
    controller.Unplug(receiver);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(receiver.isCheckedOut());
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"close"}));
    controller.Plug(receiver);
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(receiver.commands().size(), 2 * DefaultProfileCommands().size());
    EXPECT_EQ(ui.calls.back(), "hide");
    EXPECT_EQ(states, (std::vector<std::string>{"open 1.05", "closed", "open 1.05"}));
}

TEST_F(ConnectionTest, SecondReceiverIsTakenWhenTheFirstIsUnplugged) {
    auto& first = controller.Add();
    auto& second = controller.Add();
    link.Start();
    EXPECT_TRUE(first.isCheckedOut());
    EXPECT_FALSE(second.isCheckedOut());
    EXPECT_TRUE(second.commands().empty());
    controller.Unplug(first);
    EXPECT_TRUE(second.isCheckedOut());
    EXPECT_EQ(second.commands(), DefaultProfileCommands());
    EXPECT_EQ(states, (std::vector<std::string>{"open 1.05", "closed", "open 1.05"}));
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
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(states.empty());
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

TEST_F(ConnectionTest, ArrivalForgetsTheDeviceStateAndResetsTheBattery) {
    auto& receiver = controller.Add();
    link.Start();
    receiver.SendBatteryReading();
    loop.RunFor(10);
    EXPECT_NE(link.battery().level(), -1);
    receiver.setAnswerLimit(0);
    controller.Unplug(receiver);
    controller.Plug(receiver);
    EXPECT_EQ(link.battery().level(), -1);
    DeviceState forgotten;
    forgotten.fill(0xFF);
    EXPECT_NE(link.applier().lastSentState(), forgotten);  // the failed apply still records
    EXPECT_EQ(link.applier().deviceState()[1], 0);
}

TEST_F(ConnectionTest, UnplugStopsTheTimers) {
    config.profiles[0].reportRate = Rate125;
    auto& receiver = controller.Add();
    receiver.setSendsFollowUpTrigger(false);
    link.Start();
    for (int i = 0; i < 4; ++i) receiver.SendReport(5, {0x75, 255, 0, 0, 0}, 1);
    loop.RunFor(10);
    EXPECT_TRUE(link.applier().followUpPending());
    EXPECT_TRUE(link.battery().fullTimer().enabled());
    controller.Unplug(receiver);
    EXPECT_FALSE(link.applier().followUpPending());
    EXPECT_FALSE(link.battery().fullTimer().enabled());
}

}  // namespace
}  // namespace korvane::test
