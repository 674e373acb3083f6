#pragma once
// The message loop and timers of the user-interface thread, as the logic libraries see them:
// the device link waits for echoes through it, the skin engine runs its hover timer on it.

#include <functional>
#include <memory>

namespace korvane {

// A repeating timer: while enabled it calls its handler every `interval` milliseconds.
// Enabling it, or setting the interval while it is enabled, starts a new interval.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setHandler(std::function<void()> handler) = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;

    // Disables the timer, sets the interval and enables it again.
    void restart(int milliseconds) {
        setEnabled(false);
        setInterval(milliseconds);
        setEnabled(true);
    }
};

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Handles pending events; when there are none, waits for the next one.
    virtual void RunOnce() = 0;
    virtual bool terminating() const = 0;
    // Blocks the thread; events wait until the loop runs again.
    virtual void Sleep(int milliseconds) = 0;
    // A new timer, disabled, on this loop.
    virtual std::unique_ptr<Timer> CreateTimer() = 0;
};

}  // namespace korvane
