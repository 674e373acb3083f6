#pragma once
// Settings that survive suspend: the receiver may stay enumerated while the mouse loses its
// state, so after a resume the profile is applied once more after a short settle, unless an
// apply (a receiver that re-enumerated on resume, for one) has come since.

#include <functional>
#include <memory>

#include "loop/event_loop.h"

namespace korvane {

inline constexpr int ResumeSettleMs = 2000;

class ResumeReapply {
public:
    ResumeReapply(EventLoop& loop, std::function<void()> apply);

    // The login manager's sleep signal: true before the system sleeps, false after it resumed.
    void OnPrepareForSleep(bool sleeping);
    // A profile was applied (an arrival's apply included).
    void OnApplied() { settle_->setEnabled(false); }

    bool pending() const { return settle_->enabled(); }

private:
    std::function<void()> apply_;
    std::unique_ptr<Timer> settle_;  // from the resume to the apply
};

}  // namespace korvane
