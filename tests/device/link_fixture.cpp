/*
 * Builds the pieces the device link tests share: a config with every profile at its default whose
 * files live in a given folder, and the text forms of connection states and send results that
 * RecordingUi puts into its single call list. It also holds the LinkTest helpers that start the
 * link and hand out the receiver's commands one slice at a time. StartWithReceiver has to run
 * before TakeCommands, because it moves the slice start past the start-up commands. Tests compare
 * the recorded strings verbatim, so any change to a Describe text changes what they expect.
 */
#include "link_fixture.h"

namespace korvane::test {

DeviceConfig MakeConfig(const std::filesystem::path& folder) {
    DeviceConfig config;
    config.paths = PortablePaths(folder);
    for (int p = 0; p < ProfileCount; ++p) {
        // The index is cast because profiles is indexed by size_t while p counts in int up to
        // ProfileCount.
        config.profiles[static_cast<std::size_t>(p)] =
            DefaultProfile(p, sensitivityDefaults, pointerDefaults);
    }
    ComputeBatteryThresholds(config.battery);
    return config;
}

std::string Describe(ConnectionState state) {
    switch (state) {
        case ConnectionState::NoReceiver:
            return "no receiver";
        case ConnectionState::Connected:
            return "connected";
        case ConnectionState::InUse:
            return "in use";
        case ConnectionState::NoPermission:
            return "no permission";
    }
    // Reached only for a value outside the listed enumerators; the switch returns for each one it
    // names.
    return "?";
}

std::string Describe(SendKind kind, ApplyResult result) {
    // Any kind other than Apply or Switch is described as a follow-up.
    std::string text = kind == SendKind::Apply    ? "apply "
                       : kind == SendKind::Switch ? "switch "
                                                  : "follow-up ";
    switch (result) {
        case ApplyResult::Acknowledged:
            return text + "acknowledged";
        case ApplyResult::NotAcknowledged:
            return text + "not acknowledged";
        case ApplyResult::Refused:
            return text + "refused";
        case ApplyResult::Deferred:
            return text + "deferred";
    }
    return text + "?";
}

BeforeApply RecordingUi::beforeApply(DeviceConfig& config) {
    // The callable keeps a reference to config, so config must outlive every use of it; LinkRig
    // declares config before link for this.
    return [this, &config](bool makeCurrent) {
        return StoreProfilesForApply(
            config, makeCurrent, [this](const PointerSettings&) { calls.push_back("pointer"); });
    };
}

void RecordingUi::Listen(DeviceLink& link) {
    // The subscriptions are kept in subscriptions_ so that they last as long as this RecordingUi.
    subscriptions_.push_back(link.SubscribeSending([this](const bool& sending) {
        // uiEnabled is false exactly while the link reports that it is sending.
        uiEnabled = !sending;
        calls.push_back(sending ? "sending" : "sent");
    }));
    subscriptions_.push_back(link.SubscribeEditedLevel([this] { calls.push_back("refresh dpi"); }));
    subscriptions_.push_back(link.SubscribeConnectionState(
        [this](const ConnectionState& state) { calls.push_back(Describe(state)); }));
    subscriptions_.push_back(link.SubscribeSendResults(
        [this](SendKind kind, ApplyResult result) { calls.push_back(Describe(kind, result)); }));
}

SimulatedReceiver& LinkTest::StartWithReceiver() {
    SimulatedReceiver& receiver = controller.Add();
    // Apply on arrival is off only while Start takes the receiver that is already plugged in, and
    // it is back on for any arrival later in the test.
    link.setApplyOnArrival(false);
    link.Start();
    link.setApplyOnArrival(true);
    // The command log and the call list are both reset to this point, so a test sees only what its
    // own steps cause.
    taken_ = receiver.commands().size();
    ui.calls.clear();
    return receiver;
}

std::vector<DeviceCommand> LinkTest::TakeCommands(const SimulatedReceiver& receiver) {
    const auto& all = receiver.commands();
    // Copies the log from taken_ to its end: with taken_ at 3 and five commands logged, the last
    // two are returned and taken_ becomes 5.
    std::vector<DeviceCommand> taken(all.begin() + static_cast<std::ptrdiff_t>(taken_), all.end());
    taken_ = all.size();
    return taken;
}

std::vector<DeviceCommand> DefaultProfileCommands() {
    return {
        {0x53, 0, 0xFF, 0x5A, 181, 0}, {0x53, 1, 0xFF, 0x5A, 182, 0}, {0x53, 2, 0xFF, 0x5A, 183, 0},
        {0x53, 3, 0xFF, 0x5A, 184, 0}, {0x53, 4, 0xFF, 0x5A, 185, 0}, {0x53, 5, 0, 0, 0, 0},
        {0x53, 6, 0, 0, 0, 0},         {0xB2, 0, 0, 9, 0, 4},         {0xB2, 1, 0, 0, 9, 0},
        {0xB2, 2, 9, 0, 0, 1},         {0xB2, 3, 9, 9, 0, 2},         {0xB2, 4, 0, 4, 9, 3},
        {0xB2, 5, 4, 0, 9, 5},         {0x31, 4, 0x0C, 0x10, 0, 0},   {0xB2, 1, 0, 0, 9, 0},
    };
}

}  // namespace korvane::test
