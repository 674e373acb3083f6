#pragma once
// A device link on virtual time with a simulated receiver, default profiles in a fresh
// program folder, and a main window that records what it is asked to do, in one list with
// what the link tells its listeners: a test checks the whole conversation at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "configuration/device_config.h"
#include "device/device_link.h"
#include "device/device_ui.h"
#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"
#include "support/temp_dir.h"

namespace korvane::test {

class RecordingUi : public KeyboardHook, public PointerSettingsSink, public MainWindowControl {
public:
    void SetKeyHook(bool on, bool remember) override {
        calls.push_back(std::string("hook ") + (on ? "on" : "off") + (remember ? " remember" : ""));
    }
    void ApplyPointerSettings(const PointerSettings&) override { calls.push_back("pointer"); }
    void SetUserInterfaceEnabled(bool enabled) override {
        uiEnabled = enabled;
        calls.push_back(enabled ? "ui on" : "ui off");
    }
    void ShowMainWindow(bool show) override { calls.push_back(show ? "show" : "hide"); }
    void CloseMainWindow() override { calls.push_back("close"); }
    void RefreshDpiLevelDisplay() override { calls.push_back("refresh dpi"); }

    DeviceUi ui() { return {*this, *this, *this}; }
    // Adds the link's connection states and send results to `calls`.
    void Listen(DeviceLink& link);

    std::vector<std::string> calls;
    bool uiEnabled = true;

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
    LinkRig() : config(MakeConfig(folder.path())), link(config, controller, loop, ui.ui()) {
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
