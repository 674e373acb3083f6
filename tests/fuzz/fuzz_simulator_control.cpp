// Fuzz target: the simulated receiver's control channel, fed in pieces whose size the first
// byte picks. Every line is run on a simulated receiver on virtual time and must be answered
// with one line, "ok" or "error: ...".

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "device/simulator/control_lines.h"
#include "device/simulator/simulated_receiver.h"
#include "device/simulator/simulator_control.h"
#include "loop/virtual_event_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = std::size_t{data[0]} + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    korvane::VirtualEventLoop loop;
    korvane::SimulatedController controller{loop};
    korvane::SimulatedReceiver& receiver = controller.Add();
    korvane::SimulatorControl control{controller, receiver, loop};
    korvane::ControlLineReader reader;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        reader.Append(stream.substr(at, std::min(step, stream.size() - at)));
        while (const auto line = reader.Next()) {
            const std::string answer = control.Execute(*line);
            if (answer.find('\n') != std::string::npos) std::abort();
            if (answer != "ok" && !answer.starts_with("error: ")) std::abort();
            loop.RunFor(10);
        }
    }
    return 0;
}
