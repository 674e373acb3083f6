#pragma once
// The device link's event loop and timers on the Qt event loop of the calling thread.

#include <QTimer>
#include <functional>
#include <memory>

#include "loop/event_loop.h"

namespace korvane {

class QtTimer : public Timer {
public:
    QtTimer();
    void setHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    int interval() const override { return timer_.interval(); }
    void setEnabled(bool enabled) override;
    bool enabled() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> handler_;
};

class QtEventLoop : public EventLoop {
public:
    // One step of the Qt event loop; it sleeps until an event arrives when none is pending.
    void RunOnce() override;
    bool terminating() const override { return terminating_; }
    void Sleep(int milliseconds) override;
    std::unique_ptr<Timer> CreateTimer() override { return std::make_unique<QtTimer>(); }

    void setTerminating(bool terminating) { terminating_ = terminating; }

private:
    bool terminating_ = false;
};

}  // namespace korvane
