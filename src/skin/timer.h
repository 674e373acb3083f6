#pragma once
// Timer: a repeating timer of the window system; its owner gives the tick callback.

namespace korvane {

class Timer {
public:
    virtual ~Timer() = default;
    // Starts or restarts the timer with the period in milliseconds.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
};

}  // namespace korvane
