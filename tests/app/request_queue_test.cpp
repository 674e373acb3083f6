// The show and exit requests: carried out at once when the program is free, kept while it is
// busy, and looked at again only when woken, after the event being handled.

#include "app/request_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

using Calls = std::vector<std::string>;

// Drives a RequestQueue on a virtual loop with a busy flag the script sets, recording show, exit
// and each settle in order, so a test can tell what ran inside the handled event and what ran
// later from the loop.
struct QueueRig {
    VirtualEventLoop loop;
    bool busy = false;
    Calls calls;
    RequestQueue queue{loop,
                       {[this] { return busy; }, [this] { calls.push_back("show"); },
                        [this] { calls.push_back("exit"); }}};

    // Ends the event being handled: what the program does next runs from the loop.
    void Settle() {
        calls.push_back("settled");
        // Runs the virtual loop long enough for anything the queue has posted to run before the
        // script goes on.
        loop.RunFor(10'000);
    }
};

struct QueueCase {
    const char* what;
    std::function<void(QueueRig&)> script;
    Calls expected;
    bool waiting;  // still waiting at the end
};

TEST(RequestQueue, RunsWhenFreeAndOtherwiseWaitsForAWake) {
    const QueueCase cases[] = {
        {"a request while free runs at once",
         [](QueueRig& r) {
             // While free, the show runs inside the call, so it is recorded before the settle.
             r.queue.RequestShow();
             r.Settle();
         },
         {"show", "settled"},
         false},
        {"a request while busy waits: becoming free is not enough without a wake",
         [](QueueRig& r) {
             r.busy = true;
             r.queue.RequestShow();
             r.Settle();
             r.busy = false;
             r.Settle();
         },
         {"settled", "settled"},
         true},
        {"a wake runs it once the event being handled is over",
         [](QueueRig& r) {
             r.busy = true;
             r.queue.RequestShow();
             r.busy = false;
             // The wake only arranges a later look; the show comes from the loop, after the
             // settle.
             r.queue.Wake();
             r.Settle();
         },
         {"settled", "show"},
         false},
        {"a wake while still busy keeps it for the next wake",
         [](QueueRig& r) {
             r.busy = true;
             r.queue.RequestShow();
             // Still busy at this wake, so the request stays kept until the next wake finds the
             // program free.
             r.queue.Wake();
             r.Settle();
             r.busy = false;
             r.queue.Wake();
             r.Settle();
         },
         {"settled", "settled", "show"},
         false},
        {"a wake just before the request counts (a dialog closed for the exit)",
         [](QueueRig& r) {
             r.busy = true;
             r.queue.Wake();
             r.queue.RequestExit();
             r.busy = false;
             r.Settle();
         },
         {"settled", "exit"},
         false},
        {"an exit outranks a show, runs once and drops what comes after",
         [](QueueRig& r) {
             r.busy = true;
             r.queue.RequestShow();
             r.queue.RequestExit();
             // Repeated exits merge into one, and the earlier show is dropped.
             r.queue.RequestExit();
             r.busy = false;
             r.queue.Wake();
             r.Settle();
             // Once the exit has run, later requests of either kind are dropped without a wake.
             r.queue.RequestShow();
             r.queue.RequestExit();
             r.Settle();
         },
         {"settled", "exit", "settled"},
         false},
    };
    for (const auto& c : cases) {
        QueueRig rig;
        c.script(rig);
        EXPECT_EQ(rig.calls, c.expected) << c.what;
        // `waiting()` tells whether a request is still kept when the script ends.
        EXPECT_EQ(rig.queue.waiting(), c.waiting) << c.what;
    }
}

}  // namespace
}  // namespace korvane
