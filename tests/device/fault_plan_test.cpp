// The fault words of the simulated receiver and what they do to it.

#include "device/simulator/fault_plan.h"

#include <gtest/gtest.h>

#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

// Each case starts from a default FaultPlan and sets only the fields its words should change, so
// the comparison also proves every other field keeps its default. The cases show that an empty
// text gives a default plan, spaces and commas both separate words, runs of spaces are skipped,
// and a repeated word keeps its last value: latency=1 then latency=9 gives 9.
TEST(FaultPlan, ParsesEveryWord) {
    struct Case {
        const char* words;
        void (*expect)(FaultPlan& plan);  // fills in what the words mean
    };
    const Case cases[] = {
        {"", [](FaultPlan&) {}},
        {"latency=5,stop-after=40",
         [](FaultPlan& p) {
             p.latencyMs = 5;
             p.answerLimit = 40;
         }},
        {" no-follow-up  fail-writes ,short-write=3",
         [](FaultPlan& p) {
             p.noFollowUpTrigger = p.failWrites = true;
             p.shortWrite = 3;
         }},
        {"unplug-after=100,replug-after=50",
         [](FaultPlan& p) {
             p.unplugAfterMs = 100;
             p.replugAfterMs = 50;
         }},
        {"report=7602000000,report=62@20",
         [](FaultPlan& p) {
             // A report word is hex bytes with an optional @ and delay: "7602000000" becomes the
             // five bytes 0x76, 0x02, 0, 0, 0 at delay 0, and "62@20" the one byte 0x62 at delay
             // 20.
             p.reports = {{{0x76, 0x02, 0, 0, 0}, 0}, {{0x62}, 20}};
         }},
        {"latency=1,latency=9", [](FaultPlan& p) { p.latencyMs = 9; }},
    };
    for (const auto& c : cases) {
        FaultPlan expected;
        c.expect(expected);
        const FaultPlanParse parse = ParseFaultPlan(c.words);
        EXPECT_EQ(parse.error, "") << c.words;
        EXPECT_EQ(parse.plan, expected) << c.words;
    }
}

// Refused are a missing or empty value, a negative, unit-suffixed or too large number, a value on
// a flag word, short-write=8, an odd or non-hex byte string, a non-numeric delay, replug-after
// without unplug-after, and unplug alone.
TEST(FaultPlan, RefusesWhatItCannotDo) {
    const char* const refused[] = {
        "latency",        "latency=",        "latency=-1",    "latency=5ms", "latency=999999999",
        "stop-after=x",   "fail-writes=yes", "short-write=8", "report=7",    "report=zz",
        "report=76@soon", "replug-after=5",  "unplug",        "\x1B[2J",
    };
    for (const char* words : refused) {
        const FaultPlanParse parse = ParseFaultPlan(words);
        EXPECT_FALSE(parse.plan) << words;
        EXPECT_NE(parse.error, "") << words;
        // The error text must not carry the escape byte of the refused input back out.
        EXPECT_EQ(parse.error.find('\x1B'), std::string::npos);
    }
}

// Records what the controller reports.
class Recorder : public HidControllerEvents {
public:
    std::vector<std::string> events;
    void HidCtrlArrival(HidDevice&) override { events.push_back("arrival"); }
    void HidCtrlDeviceUnplug(HidDevice&) override { events.push_back("unplug"); }
    // Only the first byte is recorded, in decimal, so a report with no bytes must not reach this
    // recorder.
    void HidCtrlDeviceData(HidDevice&, std::uint8_t, std::span<const std::uint8_t> data) override {
        events.push_back("report " + std::to_string(data[0]));
    }
};

// Traced: the first write is answered and the second is not (stop-after=1), and the 0x76 report
// comes at 10 ms (118 in decimal). The unplug is due at 30 ms, so the receiver is still plugged in
// after 29 ms and gone after 30. The replug follows 20 ms later, at 50 ms, and its arrival is the
// last event.
TEST(FaultPlan, InjectorPlaysTheFaultsOnTime) {
    VirtualEventLoop loop;
    SimulatedController controller(loop);
    SimulatedReceiver& receiver = controller.Add();
    Recorder recorder;
    controller.setEvents(&recorder);
    // ParseFaultPlan's plan is dereferenced without a check; this text is one the parse tests
    // accept.
    const FaultInjector injector(
        *ParseFaultPlan("stop-after=1,report=76@10,unplug-after=30,replug-after=20").plan,
        controller, receiver, loop);

    std::size_t written = 0;
    const std::uint8_t command[] = {ReceiverReportId, CmdButtonSingle, 0, 0, 0, 0, 0};
    ASSERT_TRUE(receiver.write(command, written));
    ASSERT_TRUE(receiver.write(command, written));  // not answered: the limit is reached
    loop.RunFor(29);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"report 83", "report 118"}));
    EXPECT_TRUE(receiver.isPluggedIn());
    loop.RunFor(1);
    EXPECT_FALSE(receiver.isPluggedIn());
    loop.RunFor(20);
    EXPECT_TRUE(receiver.isPluggedIn());
    EXPECT_EQ(recorder.events.back(), "arrival");
}

}  // namespace
}  // namespace korvane
