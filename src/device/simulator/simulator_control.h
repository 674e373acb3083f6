#pragma once
// Commands for a simulated receiver from outside the program, one line each, for testers and
// the end-to-end tests: plug, unplug, dpi [LEVEL], battery [RAW], stop-answering, answer,
// latency MS. Every line is answered with "ok" or "error: ...".

#include <string>
#include <string_view>

namespace korvane {

class SimulatedController;
class SimulatedReceiver;

class SimulatorControl {
public:
    SimulatorControl(SimulatedController& controller, SimulatedReceiver& receiver)
        : controller_(controller), receiver_(receiver) {}

    std::string Execute(std::string_view line);

private:
    SimulatedController& controller_;
    SimulatedReceiver& receiver_;
};

}  // namespace korvane
