#pragma once
// Commands for a simulated receiver from outside the program, one line each, for testers and
// the end-to-end tests: plug, unplug, dpi [LEVEL], battery [RAW], stop-answering, answer,
// latency MS, and the fault words of --simulate=... ("latency=5,fail-writes"). Every line is
// answered with "ok" or "error: ...".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/simulator/control_lines.h"
#include "device/simulator/fault_plan.h"

namespace korvane {

class SimulatedController;
class SimulatedReceiver;

class SimulatorControl {
public:
    SimulatorControl(SimulatedController& controller, SimulatedReceiver& receiver, EventLoop& loop)
        : controller_(controller), receiver_(receiver), loop_(loop) {}

    std::string Execute(std::string_view line);
    // A line of the control channel; an overlong one is refused.
    std::string Execute(const ControlLine& line);

private:
    std::string AddFaults(const FaultPlan& plan);

    SimulatedController& controller_;
    SimulatedReceiver& receiver_;
    EventLoop& loop_;
    std::vector<std::unique_ptr<FaultInjector>> faults_;  // faults asked for that still wait
};

}  // namespace korvane
