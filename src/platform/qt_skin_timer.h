#pragma once
// The skin engine's Timer on a QTimer.

#include <QTimer>
#include <functional>

#include "skin/timer.h"

namespace korvane {

class QtSkinTimer : public Timer {
public:
    explicit QtSkinTimer(std::function<void()> onTick);
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

}  // namespace korvane
