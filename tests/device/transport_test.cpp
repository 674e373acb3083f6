// Sending one command: the echo rule, the waits and how they end.

#include <optional>

#include "link_fixture.h"

namespace korvane::test {
namespace {

using TransportTest = LinkTest;

TEST_F(TransportTest, EchoComparesTheFirstByteOnly) {
    auto& receiver = StartWithReceiver();
    receiver.setAnswerLimit(0);
    receiver.SendReport(5, {0x51, 9, 9, 9, 9}, 10);
    EXPECT_TRUE(link.transport().SendCommand(0x51, 1, 2, 3, 4, 5));
    EXPECT_FALSE(link.transport().ackPending());
}

struct IgnoredCase {
    const char* what;
    std::uint8_t reportId;
    std::vector<std::uint8_t> data;
};

TEST_F(TransportTest, ReportsOfOtherIdOrSizeAreIgnoredCompletely) {
    const IgnoredCase cases[] = {
        {"six bytes", 5, {0x76, 2, 0, 0, 0, 0}},
        {"four bytes", 5, {0x76, 2, 0, 0}},
        {"no bytes", 5, {}},
        {"report ID 4", 4, {0x76, 2, 0, 0, 0}},
        {"report ID 0", 0, {0x76, 2, 0, 0, 0}},
    };
    auto& receiver = StartWithReceiver();
    receiver.setAnswerLimit(0);
    for (const auto& c : cases) {
        receiver.SendReport(c.reportId, c.data, 10);
        EXPECT_FALSE(link.transport().SendCommand(0x76)) << c.what;
        EXPECT_EQ(config.reportedDpiLevel, -1) << c.what;
    }
}

TEST_F(TransportTest, BatteryReportDuringTheWaitIsHandledAndDoesNotEndIt) {
    auto& receiver = StartWithReceiver();
    receiver.setAnswerLimit(0);
    const auto start = loop.now();
    receiver.SendReport(5, {0x75, 230, 0, 0, 0}, 5);
    receiver.SendReport(5, {0x31, 0, 0, 0, 0}, 15);
    EXPECT_TRUE(link.transport().SendCommand(0x31, 4));
    EXPECT_EQ(loop.now() - start, 20);
    EXPECT_NE(link.battery().level(), -1);
}

TEST_F(TransportTest, LateEchoStillAcknowledges) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(EchoTimeoutMs + 500);
    EXPECT_FALSE(link.transport().SendCommand(0xB2));
    EXPECT_TRUE(link.transport().ackPending());
    loop.RunFor(1000);
    EXPECT_FALSE(link.transport().ackPending());
}

struct WaitCase {
    std::uint8_t code;
    std::int64_t elapsed;
};

TEST_F(TransportTest, SettleWaitAfterButtonStoringCommandsOnly) {
    const WaitCase cases[] = {
        {0x51, 1}, {0x52, 1 + SettleWaitMs}, {0x53, 1 + SettleWaitMs}, {0xB2, 1}, {0x31, 1},
    };
    StartWithReceiver();
    for (const auto& c : cases) {
        loop.RunFor(10);
        const auto start = loop.now();
        EXPECT_TRUE(link.transport().SendCommand(c.code));
        EXPECT_EQ(loop.now() - start, c.elapsed) << int{c.code};
    }
}

TEST_F(TransportTest, NoEchoTimesOut) {
    auto& receiver = StartWithReceiver();
    receiver.setAnswerLimit(0);
    const auto start = loop.now();
    EXPECT_FALSE(link.transport().SendCommand(0x53));
    EXPECT_EQ(loop.now() - start, EchoTimeoutMs);
}

TEST_F(TransportTest, UnplugDuringTheWaitEndsIt) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(1000);
    const auto start = loop.now();
    loop.Post(50, [&] { controller.Unplug(receiver); });
    EXPECT_FALSE(link.transport().SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
    EXPECT_FALSE(link.transport().SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, TerminatingDuringTheWaitEndsIt) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(1000);
    const auto start = loop.now();
    loop.Post(50, [&] { loop.setTerminating(true); });
    EXPECT_FALSE(link.transport().SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, TerminatingDuringTheSettleWaitKeepsTheEcho) {
    StartWithReceiver();
    const auto start = loop.now();
    loop.Post(50, [&] { loop.setTerminating(true); });
    EXPECT_TRUE(link.transport().SendCommand(0x53));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, WithoutDeviceNothingIsWrittenAndNoTimerTouched) {
    SimulatedReceiver& receiver = controller.Add();  // present, but start-up not complete
    EXPECT_FALSE(link.transport().SendCommand(0x53));
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_FALSE(link.transport().devAckTimer().enabled());
    EXPECT_EQ(loop.now(), 0);
}

TEST_F(TransportTest, SendDuringAnotherSendIsRefused) {
    auto& receiver = StartWithReceiver();
    receiver.setLatency(30);
    std::optional<bool> inner;
    loop.Post(10, [&] { inner = link.transport().SendCommand(0x31, 1); });
    EXPECT_TRUE(link.transport().SendCommand(0xB2, 2));
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(*inner);
    ASSERT_EQ(TakeCommands(receiver).size(), 1u);
    EXPECT_EQ(link.transport().lastCommand()[0], 0xB2);
}

TEST_F(TransportTest, FailedOrShortWriteIsNotAcknowledged) {
    auto& receiver = StartWithReceiver();
    receiver.setFailWrites(true);
    EXPECT_FALSE(link.transport().SendCommand(0x31));
    receiver.setFailWrites(false);
    receiver.setShortWrite(6);
    const auto start = loop.now();
    EXPECT_FALSE(link.transport().SendCommand(0x31));
    EXPECT_EQ(loop.now(), start);
    EXPECT_TRUE(link.transport().ackPending());
}

TEST_F(TransportTest, OutputReportCarriesIdAndCommand) {
    auto& receiver = StartWithReceiver();
    EXPECT_TRUE(link.transport().SendCommand(0xB2, 1, 2, 3, 4, 5));
    EXPECT_EQ(TakeCommands(receiver), (std::vector<DeviceCommand>{{0xB2, 1, 2, 3, 4, 5}}));
    EXPECT_EQ(link.transport().lastReport(), (DeviceReport{0xB2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace korvane::test
