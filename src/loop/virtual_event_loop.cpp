/*
 * Runs timers and posted actions on a virtual clock that moves only when the loop runs something
 * or when Sleep or RunFor advance it. A VirtualTimer adds itself to the loop's timers_ list when
 * built and removes itself when destroyed. The loop's destructor detaches any timers still alive
 * so they never reach back into it. Each arming or posting takes a fresh number from NextOrder, so
 * entries due at the same time run in the order they were armed or posted. FindNext scans both
 * lists for the smallest (due, order) pair, RunOnce advances now_ to it and runs it, and RunFor
 * repeats this up to an end time.
 */
#include "loop/virtual_event_loop.h"

#include <algorithm>

namespace korvane {

class VirtualEventLoop::VirtualTimer : public Timer {
public:
    explicit VirtualTimer(VirtualEventLoop& loop) : loop_(&loop) { loop.timers_.push_back(this); }
    ~VirtualTimer() override {
        if (loop_) std::erase(loop_->timers_, this);
    }
    VirtualTimer(const VirtualTimer&) = delete;
    VirtualTimer& operator=(const VirtualTimer&) = delete;

    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void setInterval(int milliseconds) override {
        interval_ = milliseconds;
        if (enabled_) Arm();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        // Only a switch from disabled to enabled arms the timer from now; enabling an already
        // enabled timer keeps its due time. Disabling leaves due as it is, and FindNext skips the
        // timer.
        if (enabled && !enabled_) {
            enabled_ = true;
            Arm();
        }
        enabled_ = enabled;
    }
    bool enabled() const override { return enabled_; }

    void Fire() {
        // The timer is re-armed before the handler runs, so the handler can change the interval or
        // disable the timer and its change wins. Example: interval 1000, fired at now 3000, next
        // due 4000.
        Arm();
        if (handler_) handler_();
    }
    // After this, Arm does nothing and the destructor no longer touches the destroyed loop's list.
    void Detach() { loop_ = nullptr; }

    std::int64_t due = 0;
    std::uint64_t order = 0;

private:
    void Arm() {
        if (!loop_) return;
        due = loop_->now_ + interval_;
        order = loop_->NextOrder();
    }

    VirtualEventLoop* loop_;
    std::function<void()> handler_;
    int interval_ = 1000;
    bool enabled_ = false;
};

VirtualEventLoop::~VirtualEventLoop() {
    for (VirtualTimer* timer : timers_) timer->Detach();
}

std::unique_ptr<Timer> VirtualEventLoop::CreateTimer() {
    return std::make_unique<VirtualTimer>(*this);
}

void VirtualEventLoop::Post(int delayMs, std::function<void()> action) {
    posted_.push_back({now_ + delayMs, NextOrder(), std::move(action)});
}

bool VirtualEventLoop::FindNext(Next& next) const {
    bool found = false;
    const auto consider = [&](std::int64_t due, std::uint64_t order, VirtualTimer* timer,
                              std::size_t index) {
        if (!found || due < next.due || (due == next.due && order < next.order)) {
            next = {due, order, timer, index};
            found = true;
        }
    };
    for (VirtualTimer* timer : timers_) {
        if (timer->enabled()) consider(timer->due, timer->order, timer, 0);
    }
    for (std::size_t i = 0; i < posted_.size(); ++i) {
        consider(posted_[i].due, posted_[i].order, nullptr, i);
    }
    return found;
}

void VirtualEventLoop::RunOnce() {
    Next next{};
    if (!FindNext(next)) return;
    // max keeps the clock from going back when the entry was already overdue, for instance after
    // Sleep moved now_ past its due time.
    now_ = std::max(now_, next.due);
    if (next.timer) {
        next.timer->Fire();
        return;
    }
    // The action is moved out and erased before it is called, so it may Post more actions (which
    // can reallocate posted_) without affecting the running action.
    auto action = std::move(posted_[next.postedIndex].action);
    posted_.erase(posted_.begin() + static_cast<std::ptrdiff_t>(next.postedIndex));
    action();
}

void VirtualEventLoop::RunFor(std::int64_t milliseconds) {
    const std::int64_t end = now_ + milliseconds;
    Next next{};
    while (FindNext(next) && next.due <= end) RunOnce();
    // Entries due exactly at end still run. Example: now 0, RunFor(500) with a post due at 300
    // runs it at 300, then the clock ends at 500.
    now_ = std::max(now_, end);
}

}  // namespace korvane
