// Verbs that talk to the receiver: apply, status, and devices (in devices_verb.cpp).

#include <QCoreApplication>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/cli_context.h"
#include "cli/devices_verb.h"
#include "cli/instance_route.h"
#include "configuration/printable_text.h"
#include "device/device_link.h"
#include "device/frame_trace.h"
#include "device/receiver_status.h"
#include "device/simulator/fault_plan.h"
#include "device/simulator/simulated_receiver.h"
#include "platform/core/qt_event_loop.h"
#include "platform/hid/hidraw_controller.h"
#include "platform/pointer/pointer_desktops.h"

namespace korvane::cli {

namespace {

// Waited for a battery reading in `status`.
constexpr int BatteryWaitMs = 1500;

// A device link to the real or the simulated receiver, with the receiver taken but not yet
// configured.
class LinkSession {
public:
    // Builds the parts in a fixed order: with --simulate, a simulated controller gets one receiver
    // with the configured vendor and product ID and a fault injector driven by the --simulate
    // value, otherwise the hidraw controller is used; then the optional trace, then the link,
    // which is started last so that its trace and its disabled apply on arrival are in place
    // before it runs.
    explicit LinkSession(CliContext& context) {
        auto& config = context.config;
        if (context.options.simulate) {
            auto simulated = std::make_unique<SimulatedController>(loop_);
            ReceiverIdentity identity;
            identity.attributes.vendorId = static_cast<std::uint16_t>(config.vendorId);
            identity.attributes.productId = static_cast<std::uint16_t>(config.productId);
            receiver_ = &simulated->Add(identity);
            // The fault injector is given the controller while `simulated` still owns it; moving
            // the unique_ptr into controller_ afterwards leaves the object where it is, so its
            // references stay valid.
            faults_.emplace(*context.options.simulate, *simulated, *receiver_, loop_);
            controller_ = std::move(simulated);
        } else {
            controller_ = std::make_unique<HidrawController>();
        }
        if (context.options.trace) {
            traceFile_.open(*context.options.trace, std::ios::trunc);
            if (!traceFile_) {
                context.err << "korvanectl: cannot write the trace to "
                            << QuotedPath(*context.options.trace) << "\n";
            }
            trace_.emplace(traceFile_);
        }
        // korvanectl's apply saves the profiles as the tray program's does; the pointer
        // settings are the tray program's business.
        link_.emplace(config, *controller_, loop_, [&config](bool makeCurrent) {
            // The lambda holds the configuration by reference, so `context` must outlive the
            // session; the link's flag goes on unchanged to StoreProfilesForApply.
            return StoreProfilesForApply(config, makeCurrent);
        });
        if (trace_) link_->setTrace(&*trace_);
        // The link does not apply by itself when the receiver arrives: apply sends once through
        // ApplyProfile, and status sends nothing.
        link_->setApplyOnArrival(false);
        link_->Start();
    }

    DeviceLink& link() { return *link_; }
    QtEventLoop& loop() { return loop_; }
    SimulatedReceiver* simulatedReceiver() { return receiver_; }

private:
    // QCoreApplication keeps references to argc and argv, so they are members declared before
    // application_ and live as long as it; members are built in declaration order, so the
    // application exists before the loop, and destroyed in reverse, so link_ goes before the
    // trace, controller and loop it uses.
    int argc_ = 1;
    char name_[11] = "korvanectl";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication application_{argc_, argv_};
    QtEventLoop loop_;
    std::unique_ptr<HidController> controller_;
    // Points into the simulated controller that controller_ owns; null for the real receiver.
    SimulatedReceiver* receiver_ = nullptr;
    std::optional<FaultInjector> faults_;
    std::ofstream traceFile_;
    std::optional<StreamFrameTrace> trace_;
    std::optional<DeviceLink> link_;
};

// Which pointer settings an apply of the tray program gives this session's desktop.
std::string PointerSettingsStatus(bool enabled) {
    // With the setting off, no desktop session is opened.
    if (!enabled) return PointerSessionText(false, PointerDesktopKind::None, nullptr);
    const SessionPointerDesktop session = OpenSessionPointerDesktop();
    return PointerSessionText(true, session.kind, session.desktop.get());
}

// Says why no receiver could be used; the exit status for it.
int NotConnected(CliContext& context, ConnectionState state) {
    // A receiver held by another program is a refusal; one that cannot be opened and one that is
    // not found both give the no-receiver status.
    if (state == ConnectionState::InUse) {
        context.err << "korvanectl: the receiver is in use by another running program (is "
                       "korvane running?)\n";
        return ExitRefused;
    }
    if (state == ConnectionState::NoPermission) {
        context.err << "korvanectl: the receiver was found but you may not open it; install "
                    << UdevRuleHint << "\n";
        return ExitNoReceiver;
    }
    // The IDs print as four upper-case hex digits, e.g. 0x1A2B as 1A2B; setw holds for one value
    // only, so it is repeated, and dec and a blank fill are restored for later output to the same
    // stream.
    context.err << "korvanectl: no receiver was found (vendor ID " << std::hex << std::uppercase
                << std::setfill('0') << std::setw(4) << context.config.vendorId << ", product ID "
                << std::setw(4) << context.config.productId << std::dec << std::setfill(' ')
                << "); is it plugged in? 'korvanectl devices' shows what was found\n";
    return ExitNoReceiver;
}

// Waits for the report-rate follow-up of an apply (a 'b' report shortens the wait); its result,
// or not acknowledged when the receiver went away first.
ApplyResult WaitForFollowUp(LinkSession& session) {
    DeviceLink& link = session.link();
    std::optional<ApplyResult> result;
    // Results of other send kinds are ignored; the subscription is declared after `result`, so it
    // ends before the captured `result` does. The loop below runs until the result arrives, no
    // follow-up is pending or the receiver disconnects; the last two leave `result` empty, which
    // reads as not acknowledged.
    const Subscription watch = link.SubscribeSendResults([&](SendKind kind, ApplyResult sent) {
        if (kind == SendKind::FollowUp) result = sent;
    });
    while (!result && link.followUpPending() && link.connected()) session.loop().RunOnce();
    return result.value_or(ApplyResult::NotAcknowledged);
}

int Apply(CliContext& context, std::span<const std::string> args) {
    if (args.size() > 1) {
        context.err << "korvanectl: usage: korvanectl apply [N]\n";
        return ExitRefused;
    }
    std::optional<int> profile;
    if (!args.empty()) {
        profile = ParseProfileNumber(context, args[0]);
        if (!profile) return ExitRefused;
    }
    // A running korvane on the same folder does the apply itself and its status is returned; only
    // otherwise is the receiver opened here.
    if (auto status = RunInRunningProgram(context, {CommandVerb::Apply, profile, {}, {}})) {
        return *status;
    }
    if (!LoadConfiguration(context)) return ExitRefused;
    auto& config = context.config;
    // The profile index is zero-based: "apply 3" edits index 2, and without N the current profile
    // is applied.
    config.editedProfile = profile.value_or(config.currentProfile);

    LinkSession session(context);
    DeviceLink& link = session.link();
    if (!link.connected()) return NotConnected(context, link.connectionState());
    // The save is reported even when the send failed, so the message below can say whether the
    // profiles reached the files.
    const bool sent = link.ApplyProfile(true) == ApplyResult::Acknowledged;
    const bool saved = ReportSave(context, link.lastSave());
    if (!sent) {
        context.err << "korvanectl: the receiver stopped answering; Profile"
                    << config.editedProfile + 1 << " was " << (saved ? "saved" : "not saved")
                    << " and not completely sent\n";
        return ExitRefused;
    }
    // The report-rate follow-up is part of the apply.
    if (link.followUpPending() && WaitForFollowUp(session) != ApplyResult::Acknowledged) {
        context.err << "korvanectl: the receiver did not take the report rate of Profile"
                    << config.editedProfile + 1 << "; it stays at 250 Hz until the next apply\n";
        return ExitRefused;
    }
    if (!saved) {
        context.err << "korvanectl: Profile" << config.editedProfile + 1
                    << " was sent to the receiver but not saved\n";
        return ExitRefused;
    }
    context.out << "Applied Profile" << config.editedProfile + 1 << "\n";
    return ExitOk;
}

int Status(CliContext& context, std::span<const std::string> args) {
    if (!args.empty()) {
        context.err << "korvanectl: usage: korvanectl status\n";
        return ExitRefused;
    }
    if (auto status = RunInRunningProgram(context, {CommandVerb::Status, {}, {}, {}})) {
        return *status;
    }
    if (!LoadConfiguration(context)) return ExitRefused;
    auto& config = context.config;
    // Worked out before the receiver is opened and printed whether or not one is found.
    const std::string pointerLine = "Pointer settings to the desktop: " +
                                    PointerSettingsStatus(config.pointerSettingsToDesktop) + "\n";
    LinkSession session(context);
    DeviceLink& link = session.link();
    if (!link.connected()) {
        context.out << "Receiver: not found\n" << pointerLine;
        return NotConnected(context, link.connectionState());
    }
    // A simulated receiver is told to send a battery reading, so the wait below can end early.
    if (auto* receiver = session.simulatedReceiver()) receiver->SendBatteryReading();
    auto wait = session.loop().CreateTimer();
    // The handler disables the timer when it fires, ending the wait after 1500 ms at most; a level
    // of zero or more, or a disconnect, ends it sooner, and a level still below zero is printed as
    // it is.
    wait->setHandler([&] { wait->setEnabled(false); });
    wait->restart(BatteryWaitMs);
    while (wait->enabled() && link.batteryLevel() < 0 && link.connected()) {
        session.loop().RunOnce();
    }

    context.out << ReceiverStatusText(config, link.firmwareText(), link.batteryLevel())
                << pointerLine;
    return ExitOk;
}

// Each entry gives a name, an argument synopsis and a help summary, and the function that runs the
// verb.
constexpr Verb Verbs[] = {
    {"apply", "[N]",
     "Save the profiles, make profile N (default: the current one) current and send it to the "
     "receiver.",
     Apply},
    {"status", "",
     "Show whether the receiver is there, its firmware, DPI level and battery, and which pointer "
     "settings the desktop takes.",
     Status},
    {"devices", "[--descriptor FILE]",
     "List the HID devices and why each is or is not taken as the receiver; with --descriptor, "
     "judge a saved raw report descriptor (e.g. a copy of "
     "/sys/class/hidraw/hidrawN/device/report_descriptor).",
     Devices},
};

}  // namespace

std::span<const Verb> DeviceVerbs() {
    return Verbs;
}

}  // namespace korvane::cli
