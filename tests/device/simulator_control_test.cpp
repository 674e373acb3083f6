// The control lines testers send to a running program's simulated receiver.
#include "device/simulator/simulator_control.h"

#include <gtest/gtest.h>

#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

struct Events : HidControllerEvents {
    void HidCtrlArrival(HidDevice&) override { log += "arrival;"; }
    void HidCtrlDeviceUnplug(HidDevice&) override { log += "unplug;"; }
    void HidCtrlDeviceData(HidDevice&, std::uint8_t id,
                           std::span<const std::uint8_t> data) override {
        log += "data " + std::to_string(id) + ":" + std::to_string(data[0]) + "," +
               std::to_string(data[1]) + ";";
    }
    std::string log;
};

class SimulatorControlTest : public ::testing::Test {
protected:
    SimulatorControlTest() { controller.setEvents(&events); }

    VirtualEventLoop loop;
    SimulatedController controller{loop};
    SimulatedReceiver& receiver = controller.Add();
    Events events;
    SimulatorControl control{controller, receiver, loop};
};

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        events.log.clear();
        EXPECT_EQ(control.Execute(c.line), c.answer);
        loop.RunFor(10);
        EXPECT_EQ(events.log, c.events);
    }
}

TEST_F(SimulatorControlTest, StopAnsweringSilencesCommandsUntilAnswerAgain) {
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

}  // namespace
}  // namespace korvane
