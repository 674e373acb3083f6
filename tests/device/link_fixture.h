#pragma once
// A device link on virtual time with a simulated receiver, default profiles in a fresh
// program folder, and a listener that records in one list what the link tells (the sending
// state, the connection state, send results, level changes) and when its BeforeApply runs:
// a test checks the whole conversation at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "configuration/device_config.h"
#include "device/device_link.h"
#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"
#include "support/temp_dir.h"

namespace korvane::test {

class RecordingUi {
public:
    // Stores and saves as the program does, recording "pointer" where the pointer settings go.
    BeforeApply beforeApply(DeviceConfig& config);
    // Adds what the link tells to `calls`: "sending", "sent" (the sending state), the
    // connection states, send results and "refresh dpi".
    void Listen(DeviceLink& link);

    std::vector<std::string> calls;
    bool uiEnabled = true;  // follows the sending state

private:
    std::vector<Subscription> subscriptions_;
};

std::string Describe(ConnectionState state);
std::string Describe(SendKind kind, ApplyResult result);

// Five default profiles and default settings whose files live in `folder`.
DeviceConfig MakeConfig(const std::filesystem::path& folder);

// A link with its folder, loop, controller and recording user interface; tables of cases
// build one per case.
template <typename Controller = SimulatedController>
struct LinkRig {
    LinkRig()
        : config(MakeConfig(folder.path())),
          link(config, controller, loop, ui.beforeApply(config)) {
        ui.Listen(link);
    }

    TempDir folder;
    VirtualEventLoop loop;
    Controller controller{loop};
    DeviceConfig config;
    RecordingUi ui;
    DeviceLink link;
};

class LinkTest : public ::testing::Test, public LinkRig<> {
protected:
    // Takes the receiver that is plugged in (as start-up does) and clears its command log.
    SimulatedReceiver& StartWithReceiver();
    // The commands the receiver got since the last call.
    std::vector<DeviceCommand> TakeCommands(const SimulatedReceiver& receiver);

private:
    std::size_t taken_ = 0;
};

// The commands of an apply of the default profile, in order.
std::vector<DeviceCommand> DefaultProfileCommands();

}  // namespace korvane::test
