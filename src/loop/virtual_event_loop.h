#pragma once
// An event loop on virtual time for tests: timers and posted actions fire in order of their
// due time, and waiting costs no real time.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "loop/event_loop.h"

namespace korvane {

class VirtualEventLoop : public EventLoop {
public:
    VirtualEventLoop() = default;
    ~VirtualEventLoop() override;
    VirtualEventLoop(const VirtualEventLoop&) = delete;
    VirtualEventLoop& operator=(const VirtualEventLoop&) = delete;

    // Runs the earliest due timer or posted action, advancing the clock to its due time;
    // does nothing when nothing is pending.
    void RunOnce() override;
    bool terminating() const override { return terminating_; }
    void Sleep(int milliseconds) override { now_ += milliseconds; }
    std::unique_ptr<Timer> CreateTimer() override;

    void setTerminating(bool terminating) { terminating_ = terminating; }
    // Runs `action` from the loop `delayMs` from now.
    void Post(int delayMs, std::function<void()> action);
    // Runs everything due up to now + `milliseconds`, then sets the clock there.
    void RunFor(std::int64_t milliseconds);
    std::int64_t now() const { return now_; }

private:
    class VirtualTimer;
    struct Posted {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> action;
    };
    struct Next {
        std::int64_t due;
        std::uint64_t order;
        VirtualTimer* timer;      // null for a posted action
        std::size_t postedIndex;  // the posted action's place
    };
    bool FindNext(Next& next) const;
    std::uint64_t NextOrder() { return ++order_; }

    std::int64_t now_ = 0;
    std::uint64_t order_ = 0;
    bool terminating_ = false;
    std::vector<VirtualTimer*> timers_;
    std::vector<Posted> posted_;
};

}  // namespace korvane
