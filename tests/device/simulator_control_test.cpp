// The control lines testers send to a running program's simulated receiver.
#include "device/simulator/simulator_control.h"

#include <gtest/gtest.h>

#include <functional>

#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

// Logs each controller event as text so a whole sequence can be compared at once.
struct Events : HidControllerEvents {
    void HidCtrlArrival(HidDevice&) override {
        log += "arrival;";
        // onArrival lets a test run code inside an arrival, while the event loop is still
        // dispatching it.
        if (onArrival) onArrival();
    }
    void HidCtrlDeviceUnplug(HidDevice&) override { log += "unplug;"; }
    void HidCtrlDeviceData(HidDevice&, std::uint8_t id,
                           std::span<const std::uint8_t> data) override {
        // Logs the report ID and the first two data bytes, so every report reaching this must have
        // at least two bytes.
        log += "data " + std::to_string(id) + ":" + std::to_string(data[0]) + "," +
               std::to_string(data[1]) + ";";
    }
    std::string log;
    std::function<void()> onArrival;  // as a link's apply, which runs the event loop
};

class SimulatorControlTest : public ::testing::Test {
protected:
    // Events are set only after all members are built, so the receiver added while building the
    // members is logged by no one.
    SimulatorControlTest() { controller.setEvents(&events); }

    VirtualEventLoop loop;
    SimulatedController controller{loop};
    SimulatedReceiver& receiver = controller.Add();
    Events events;
    SimulatorControl control{controller, receiver, loop};
};

// The cases run in order on one receiver and their state carries over. A second unplug is an
// error, a battery reading while unplugged is accepted but sends nothing, and plug brings an
// arrival. dpi 3 gives report 5 with 118 (0x76) and 3. Lines in fault-word form are accepted too,
// and a refused one returns ParseFaultPlan's own error after "error: ".
TEST_F(SimulatorControlTest, LinesActOnTheReceiverOrSayWhatIsWrong) {
    struct Case {
        std::string line;
        std::string answer;
        std::string events;
    };
    const Case cases[] = {
        {"dpi 3", "ok", "data 5:118,3;"},
        {"battery 200", "ok", "data 5:117,200;"},
        {"  unplug ", "ok", "unplug;"},
        {"unplug", "error: not plugged in", ""},
        {"battery 20", "ok", ""},  // an unplugged receiver sends nothing
        {"plug", "ok", "arrival;"},
        {"dpi 256", "error: dpi takes a level from 0 to 255", ""},
        {"battery -1", "error: battery takes a raw reading from 0 to 255", ""},
        {"latency 5x", "error: latency takes milliseconds from 0 to 60000", ""},
        {"plug now", "error: unknown command 'plug now'", ""},
        {"dpi 1 2", "error: too many words", ""},
        {"", "error: empty command", ""},
        {"format c:", "error: unknown command 'format c:'", ""},
        {"report=7602000000@5", "ok", "data 5:118,2;"},
        {"latency=-3", "error: " + ParseFaultPlan("latency=-3").error, ""},
        {"fail-writes bogus", "error: unknown command 'fail-writes bogus'", ""},
        {",", "error: unknown command ','", ""},
    };
    for (const Case& c : cases) {
        // Labels every failure with the line that caused it.
        SCOPED_TRACE(c.line);
        events.log.clear();
        EXPECT_EQ(control.Execute(c.line), c.answer);
        // The 10 ms lets any report due from the line arrive before the log is compared.
        loop.RunFor(10);
        EXPECT_EQ(events.log, c.events);
    }
}

TEST_F(SimulatorControlTest, StopAnsweringSilencesCommandsUntilAnswerAgain) {
    // The receiver's answer is the command's first byte in decimal, 83, then 0, as the second half
    // of this test shows.
    const std::uint8_t command[] = {ReceiverReportId, 0x53, 0, 0xFF, 0x5A, 0xB5, 0};
    std::size_t written = 0;
    ASSERT_EQ(control.Execute("stop-answering"), "ok");
    receiver.write(command, written);
    loop.RunFor(10);
    EXPECT_EQ(events.log, "");
    ASSERT_EQ(control.Execute("answer"), "ok");
    receiver.write(command, written);
    loop.RunFor(10);
    EXPECT_EQ(events.log, "data 5:83,0;");
}

// The faults waiting are held while one of them is acting: the replug's arrival runs more lines,
// and the fail-writes added from inside it is accepted. The number waiting is capped at 64, the
// 65th is refused, and once the 100 ms pass the reports that were sent free room again.
TEST_F(SimulatorControlTest, FaultsStillToComeAreBoundedAndKeptWhileTheyAct) {
    // A replug's arrival runs the event loop (the link's apply), in which more lines come.
    ASSERT_EQ(control.Execute("unplug-after=10,replug-after=10"), "ok");
    std::string nested;
    events.onArrival = [&] { nested = control.Execute("fail-writes"); };
    loop.RunFor(30);
    EXPECT_EQ(events.log, "unplug;arrival;");
    EXPECT_EQ(nested, "ok");
    events.onArrival = nullptr;

    for (int i = 0; i < 64; ++i) ASSERT_EQ(control.Execute("report=7602000000@100"), "ok") << i;
    EXPECT_EQ(control.Execute("report=7602000000@100"), "error: too many faults waiting");
    loop.RunFor(100);  // those sent make room
    EXPECT_EQ(control.Execute("report=7602000000@100"), "ok");
}

// What a mode command brings within 100 ms: whether it was written, and the reports after it.
std::string ModeCommandBrings(SimulatedReceiver& receiver, VirtualEventLoop& loop, Events& events) {
    events.log.clear();
    const std::uint8_t command[] = {ReceiverReportId, CmdMode, 0, 0, 0, 0, 0};
    std::size_t written = 0;
    // The result of write gives "sent" or "failed", and the log then gathers every report that
    // arrives within 100 ms.
    const bool sent = receiver.write(command, written);
    loop.RunFor(100);
    return (sent ? "sent;" : "failed;") + events.log;
}

// Every case builds its own loop, controller and receiver, so no fault word carries over to the
// next case. Plain answering gives the echo (49) and then the follow-up (98). no-follow-up drops
// the second, fail-writes makes the write fail, latency=200 moves the echo past the 100 ms window,
// and a report word adds its report after both.
TEST(SimulatorControl, TakesEveryFaultWordOfSimulate) {
    struct Case {
        const char* line;
        std::string afterwards;
    };
    const Case cases[] = {
        {"answer", "sent;data 5:49,0;data 5:98,0;"},  // the echo, then the 'b' report
        {"no-follow-up", "sent;data 5:49,0;"},
        {"fail-writes", "failed;"},
        {" no-follow-up fail-writes", "failed;"},
        {"no-follow-up,latency=200", "sent;"},  // the echo comes later
        {"report=7602000000@50", "sent;data 5:49,0;data 5:98,0;data 5:118,2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        VirtualEventLoop loop;
        SimulatedController controller{loop};
        SimulatedReceiver& receiver = controller.Add();
        Events events;
        controller.setEvents(&events);
        SimulatorControl control{controller, receiver, loop};
        EXPECT_EQ(control.Execute(c.line), "ok");
        EXPECT_EQ(ModeCommandBrings(receiver, loop, events), c.afterwards);
    }
}

}  // namespace
}  // namespace korvane
