// The apply after a resume from suspend, on virtual time.

#include "desktop/resume_reapply.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

// One step of a case: the virtual time it is posted at and the call it makes on the reapply
// object.
struct Event {
    int at;  // milliseconds
    std::function<void(ResumeReapply&)> what;
};

const auto Sleep = [](ResumeReapply& r) { r.OnPrepareForSleep(true); };
const auto Resume = [](ResumeReapply& r) { r.OnPrepareForSleep(false); };
const auto Applied = [](ResumeReapply& r) { r.OnApplied(); };

// Every case runs on a fresh virtual loop for 30 s and records the loop time of each reapply. The
// expected time is the last resume plus ResumeSettleMs, or nothing when an apply came after the
// resume or no resume came at all.
TEST(ResumeReapplyTest, AppliesOnceAfterTheSettleUnlessAnApplyCameFirst) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<std::int64_t> applies;  // when the apply ran
    };
    const Case cases[] = {
        {"resume", {{0, Sleep}, {100, Resume}}, {100 + ResumeSettleMs}},
        {"the receiver re-enumerated and its arrival applied",
         {{0, Sleep}, {100, Resume}, {600, Applied}},
         {}},
        {"an apply before the resume does not count",
         {{0, Applied}, {50, Sleep}, {100, Resume}},
         {100 + ResumeSettleMs}},
        {"asleep again within the settle, then resumed",
         {{0, Sleep}, {100, Resume}, {1000, Sleep}, {5000, Resume}},
         {5000 + ResumeSettleMs}},
        {"two resume signals in a row apply once, after the later",
         {{0, Resume}, {1500, Resume}},
         {1500 + ResumeSettleMs}},
        {"going to sleep alone", {{0, Sleep}}, {}},
    };
    for (const Case& c : cases) {
        VirtualEventLoop loop;
        std::vector<std::int64_t> applies;
        ResumeReapply resume(loop, [&] { applies.push_back(loop.now()); });
        for (const Event& event : c.events) {
            loop.Post(event.at, [&resume, &event] { event.what(resume); });
        }
        loop.RunFor(30000);
        EXPECT_EQ(applies, c.applies) << c.what;
        // No settle is left waiting at the end of any case, including the ones where an apply or a
        // new sleep cut it short.
        EXPECT_FALSE(resume.pending()) << c.what;
    }
}

}  // namespace
}  // namespace korvane
