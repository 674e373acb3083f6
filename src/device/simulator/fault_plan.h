#pragma once
// Faults of the simulated receiver, named by words: "latency=5,stop-after=40". The words come
// from `--simulate=...` and from the running program's control channel; both use this parser.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loop/event_loop.h"

namespace korvane {

class SimulatedController;
class SimulatedReceiver;

struct FaultPlan {
    struct Report {
        std::vector<std::uint8_t> data;  // sent with the receiver's report ID
        int afterMs = 0;                 // after the plan was applied

        bool operator==(const Report&) const = default;
    };

    std::optional<int> latencyMs;           // latency=MS
    std::optional<int> answerLimit;         // stop-after=N
    bool noFollowUpTrigger = false;         // no-follow-up
    bool failWrites = false;                // fail-writes
    std::optional<std::size_t> shortWrite;  // short-write=BYTES
    std::optional<int> unplugAfterMs;       // unplug-after=MS
    std::optional<int> replugAfterMs;       // replug-after=MS, counted from the unplug
    std::vector<Report> reports;            // report=HEX or report=HEX@MS, any number

    bool operator==(const FaultPlan&) const = default;
};

struct FaultPlanParse {
    std::optional<FaultPlan> plan;  // nothing when the words were refused
    std::string error;              // why, naming the word
};

// Words are separated by commas or blanks; no words is a plan without faults.
FaultPlanParse ParseFaultPlan(std::string_view words);

// One line per word, for --help.
std::string_view FaultWordsHelp();

// Applies a plan to a simulated receiver; keeps the timers that unplug, replug and send
// reports later, so it must live as long as the receiver is used.
class FaultInjector {
public:
    FaultInjector(const FaultPlan& plan, SimulatedController& controller,
                  SimulatedReceiver& receiver, EventLoop& loop);

    // Whether every unplug, replug and report has been done, none of them still running
    // (an arrival may run the event loop); only then may the injector go.
    bool finished() const;

private:
    // A one-shot action `delayMs` from now.
    void After(int delayMs, std::function<void()> action);

    EventLoop& loop_;
    std::vector<std::unique_ptr<Timer>> timers_;
    int running_ = 0;  // actions under way
};

}  // namespace korvane
