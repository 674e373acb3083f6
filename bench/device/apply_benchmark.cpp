// An apply of the default profile against the simulated receiver with zero latency, on the
// real clock and the Qt event loop. It should spend its time in the seven 100 ms settle waits
// and the 100 ms sleep; the counter "ratio" is the time taken divided by those 800 ms.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>

#include "configuration/device_config.h"
#include "device/device_link.h"
#include "device/simulator/simulated_receiver.h"
#include "platform/core/qt_event_loop.h"

namespace korvane {
namespace {

constexpr double SpecifiedWaitMs = 7 * 100 + 100;

void ApplyDefaultProfile(benchmark::State& state) {
    int argc = 1;
    char name[] = "apply_benchmark";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);

    const auto folder = std::filesystem::temp_directory_path() / "korvane-apply-benchmark";
    std::filesystem::create_directories(folder);
    DeviceConfig config;
    config.paths = PortablePaths(folder);
    for (int p = 0; p < ProfileCount; ++p) {
        config.profiles[static_cast<std::size_t>(p)] =
            DefaultProfile(p, sensitivityDefaults, pointerDefaults);
    }
    QtEventLoop loop;
    SimulatedController controller(loop);
    controller.Add().setLatency(0);
    DeviceLink link(config, controller, loop, [&config](bool makeCurrent) {
        return StoreProfilesForApply(config, makeCurrent);
    });
    link.setApplyOnArrival(false);
    link.Start();
    if (!link.connected()) {
        state.SkipWithError("the simulated receiver was not taken");
        return;
    }

    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ApplyResult result = link.ApplyProfile(false);
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        if (result != ApplyResult::Acknowledged) {
            state.SkipWithError("the apply was not acknowledged");
        }
        totalMs += elapsed.count();
    }
    state.counters["ratio"] = totalMs / (SpecifiedWaitMs * static_cast<double>(state.iterations()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(ApplyDefaultProfile)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
}  // namespace korvane

BENCHMARK_MAIN();
