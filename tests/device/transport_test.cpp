// Sending one command: the echo rule, the waits and how they end.

#include "device/transport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"

namespace korvane::test {
namespace {

// A transport on an open simulated receiver, without the rest of the link: the controller
// hands it every report, and it hands on the accepted ones.
class TransportTest : public ::testing::Test, public HidControllerEvents {
protected:
    // Every device event goes to the fixture, the single simulated device is checked out into
    // open.device, and every report the transport accepts is collected in handled.
    TransportTest() {
        controller.setEvents(this);
        open.device = controller.checkOutByCallback([](HidDevice&) { return true; });
        transport.setReportHandler(
            [this](const DeviceReport& report) { handled.push_back(report); });
    }
    void HidCtrlArrival(HidDevice&) override {}
    // The device is checked back in on unplug, so the transport is left with no device to write
    // to.
    void HidCtrlDeviceUnplug(HidDevice& device) override { controller.checkIn(device); }
    void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                           std::span<const std::uint8_t> data) override {
        transport.OnDeviceData(device, reportId, data);
    }

    VirtualEventLoop loop;
    SimulatedController controller{loop};
    SimulatedReceiver& receiver = controller.Add();
    OpenDevice open;
    LinkActivity activity;
    // Declared after loop, open and activity because it is built from them.
    Transport transport{loop, open, activity};
    std::vector<DeviceReport> handled;
};

// An answer limit of 0 stops the receiver's own echo. The report with 0x51 and then four 9s, due
// at 10 ms, acknowledges the command 0x51, 1, 2, 3, 4, 5, so only the first byte is compared.
TEST_F(TransportTest, EchoComparesTheFirstByteOnly) {
    receiver.setAnswerLimit(0);
    receiver.SendReport(5, {0x51, 9, 9, 9, 9}, 10);
    EXPECT_TRUE(transport.SendCommand(0x51, 1, 2, 3, 4, 5));
    EXPECT_FALSE(transport.ackPending());
}

struct IgnoredCase {
    const char* what;
    std::uint8_t reportId;
    std::vector<std::uint8_t> data;
};

// Only report ID 5 with exactly five bytes is accepted: none of these acknowledges 0x76, and none
// reaches the handler.
TEST_F(TransportTest, ReportsOfOtherIdOrSizeAreIgnoredCompletely) {
    const IgnoredCase cases[] = {
        {"six bytes", 5, {0x76, 2, 0, 0, 0, 0}},
        {"four bytes", 5, {0x76, 2, 0, 0}},
        {"no bytes", 5, {}},
        {"report ID 4", 4, {0x76, 2, 0, 0, 0}},
        {"report ID 0", 0, {0x76, 2, 0, 0, 0}},
    };
    receiver.setAnswerLimit(0);
    for (const auto& c : cases) {
        receiver.SendReport(c.reportId, c.data, 10);
        // Each send waits out its whole timeout before returning false.
        EXPECT_FALSE(transport.SendCommand(0x76)) << c.what;
    }
    EXPECT_TRUE(handled.empty());
}

// The battery report, due at 5 ms, is handed on and the wait goes on. The 0x31 report comes 15 ms
// after it, so the wait ends at 20 ms, and the acknowledging report is handed on as well.
TEST_F(TransportTest, BatteryReportDuringTheWaitIsHandledAndDoesNotEndIt) {
    receiver.setAnswerLimit(0);
    const auto start = loop.now();
    receiver.SendReport(5, {0x75, 230, 0, 0, 0}, 5);
    receiver.SendReport(5, {0x31, 0, 0, 0, 0}, 15);
    EXPECT_TRUE(transport.SendCommand(0x31, 4));
    EXPECT_EQ(loop.now() - start, 20);
    EXPECT_EQ(handled, (std::vector<DeviceReport>{{0x75, 230, 0, 0, 0}, {0x31, 0, 0, 0, 0}}));
}

TEST_F(TransportTest, LateEchoStillAcknowledges) {
    // The echo comes 500 ms after the timeout: the send returns false with the acknowledgement
    // still pending, and the late echo clears it.
    receiver.setLatency(EchoTimeoutMs + 500);
    EXPECT_FALSE(transport.SendCommand(0xB2));
    EXPECT_TRUE(transport.ackPending());
    loop.RunFor(1000);
    EXPECT_FALSE(transport.ackPending());
}

struct WaitCase {
    std::uint8_t code;
    std::int64_t elapsed;
};

// With the receiver answering, the echo takes 1 ms. Only 0x52 and 0x53 add SettleWaitMs after it,
// and the 10 ms before each case lets the reports of the previous case drain.
TEST_F(TransportTest, SettleWaitAfterButtonStoringCommandsOnly) {
    const WaitCase cases[] = {
        {0x51, 1}, {0x52, 1 + SettleWaitMs}, {0x53, 1 + SettleWaitMs}, {0xB2, 1}, {0x31, 1},
    };
    for (const auto& c : cases) {
        loop.RunFor(10);
        const auto start = loop.now();
        EXPECT_TRUE(transport.SendCommand(c.code));
        EXPECT_EQ(loop.now() - start, c.elapsed) << int{c.code};
    }
}

TEST_F(TransportTest, NoEchoTimesOut) {
    receiver.setAnswerLimit(0);
    const auto start = loop.now();
    EXPECT_FALSE(transport.SendCommand(0x53));
    // With no echo, the send ends after exactly EchoTimeoutMs.
    EXPECT_EQ(loop.now() - start, EchoTimeoutMs);
}

TEST_F(TransportTest, UnplugDuringTheWaitEndsIt) {
    receiver.setLatency(1000);
    const auto start = loop.now();
    // The unplug at 50 ms ends the wait then. The next send returns at once, with no time passing,
    // because no device is left.
    loop.Post(50, [&] { controller.Unplug(receiver); });
    EXPECT_FALSE(transport.SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
    EXPECT_FALSE(transport.SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, TerminatingDuringTheWaitEndsIt) {
    receiver.setLatency(1000);
    const auto start = loop.now();
    // Terminating at 50 ms ends the wait then, long before the 1000 ms echo.
    loop.Post(50, [&] { loop.setTerminating(true); });
    EXPECT_FALSE(transport.SendCommand(0x51));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, TerminatingDuringTheSettleWaitKeepsTheEcho) {
    const auto start = loop.now();
    // The 0x53 echo comes at 1 ms, and terminating at 50 ms cuts only the settle wait after it, so
    // the send still reports true.
    loop.Post(50, [&] { loop.setTerminating(true); });
    EXPECT_TRUE(transport.SendCommand(0x53));
    EXPECT_EQ(loop.now() - start, 50);
}

TEST_F(TransportTest, WithoutDeviceNothingIsWrittenAndNoTimerTouched) {
    // The receiver is plugged in, but with no open device the send writes nothing, enables no
    // timer and lets no time pass.
    open.device = nullptr;  // present, but not taken
    EXPECT_FALSE(transport.SendCommand(0x53));
    EXPECT_TRUE(receiver.commands().empty());
    EXPECT_FALSE(transport.devAckTimer().enabled());
    EXPECT_EQ(loop.now(), 0);
}

TEST_F(TransportTest, SendDuringAnotherSendIsRefused) {
    receiver.setLatency(30);
    std::optional<bool> inner;
    // The inner send runs at 10 ms while the outer one waits for its echo at 30 ms: it is refused
    // and writes nothing, so the only command logged is 0xB2.
    loop.Post(10, [&] { inner = transport.SendCommand(0x31, 1); });
    EXPECT_TRUE(transport.SendCommand(0xB2, 2));
    ASSERT_TRUE(inner.has_value());
    EXPECT_FALSE(*inner);
    ASSERT_EQ(receiver.commands().size(), 1u);
    EXPECT_EQ(transport.lastCommand()[0], 0xB2);
}

TEST_F(TransportTest, FailedOrShortWriteIsNotAcknowledged) {
    receiver.setFailWrites(true);
    EXPECT_FALSE(transport.SendCommand(0x31));
    receiver.setFailWrites(false);
    // A short write of 6 of the report's 7 bytes fails at once, with no time passing, and leaves
    // ackPending true.
    receiver.setShortWrite(6);
    const auto start = loop.now();
    EXPECT_FALSE(transport.SendCommand(0x31));
    EXPECT_EQ(loop.now(), start);
    EXPECT_TRUE(transport.ackPending());
}

TEST_F(TransportTest, OutputReportCarriesIdAndCommand) {
    EXPECT_TRUE(transport.SendCommand(0xB2, 1, 2, 3, 4, 5));
    EXPECT_EQ(receiver.commands(), (std::vector<DeviceCommand>{{0xB2, 1, 2, 3, 4, 5}}));
    // The command log holds the six bytes after the report ID, and lastReport holds the echo: the
    // command byte followed by zeros.
    EXPECT_EQ(transport.lastReport(), (DeviceReport{0xB2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace korvane::test
