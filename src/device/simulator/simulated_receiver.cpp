/*
 * Models the receiver's firmware over the HidDevice interface, with a controller that hands the
 * simulated receivers out. A write carrying the receiver's report ID is logged, executed against
 * ReceiverMemory while the answer limit allows, and echoed. Echoes and the receiver's own reports
 * share one queue that answerTimer_ drains into the controller's event sink. Plug and Unplug flip
 * plugged_, which gates writes, queuing, enumeration and check-out.
 */
#include "device/simulator/simulated_receiver.h"

#include <algorithm>

namespace korvane {

namespace {

// These match the seven button and six level arrays of ReceiverMemory; commands naming a higher
// slot are only echoed.
constexpr std::uint8_t ButtonSlots = 7;
constexpr std::uint8_t LevelSlots = 6;
// Floor of the battery reading: batteryRaw_ starts at 250 and drops by one per reading, so from
// the 39th reading on it stays at 212.
constexpr int BatteryEmptyRaw = 212;
constexpr int FollowUpTriggerMs = 20;

}  // namespace

SimulatedReceiver::SimulatedReceiver(SimulatedController& controller, EventLoop& loop,
                                     ReceiverIdentity identity)
    : controller_(controller),
      identity_(std::move(identity)),
      answerTimer_(loop.CreateTimer()),
      followUpTrigger_(loop.CreateTimer()) {
    answerTimer_->setHandler([this] { DeliverNext(); });
    // The 'b' report goes through the same queue as every other, so it is dropped while unplugged
    // and never overtakes a pending echo.
    followUpTrigger_->setHandler([this] {
        followUpTrigger_->setEnabled(false);
        SendReport(ReceiverReportId, {ReportFollowUp, 0, 0, 0, 0}, 0);
    });
}

std::size_t SimulatedReceiver::valueCaps(HidReportType type, std::span<HidValueCap> table) const {
    const auto& ids = type == HidReportType::Input    ? identity_.inputReportIds
                      : type == HidReportType::Output ? identity_.outputReportIds
                                                      : std::vector<std::uint8_t>{};
    // A table too small for all IDs yields 0, the same as having none; report types other than
    // input and output have none.
    if (ids.size() > table.size()) return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) table[i].reportId = ids[i];
    return ids.size();
}

bool SimulatedReceiver::write(std::span<const std::uint8_t> report, std::size_t& written) {
    if (!plugged_ || failWrites_) return false;
    // The byte count is set before the checks, so a report too short or with another ID counts as
    // written but is ignored.
    written = shortWrite_.value_or(report.size());
    if (report.size() < ReceiverOutputLength || report[0] != ReceiverReportId) return true;
    DeviceCommand command{};
    std::copy_n(report.begin() + 1, CommandSize, command.begin());
    commands_.push_back(command);
    // Every well-formed command is logged, but once the limit reaches 0 it is neither executed nor
    // answered; with stop-after=2 the third command only lands in commands_.
    if (answerLimit_) {
        if (*answerLimit_ <= 0) return true;
        --*answerLimit_;
    }
    Execute(command);
    return true;
}

void SimulatedReceiver::Execute(const DeviceCommand& command) {
    const std::uint8_t code = command[0];
    if (code == CmdButtonSingle && command[1] < ButtonSlots) {
        memory_.buttons[command[1]].assign(command.begin() + 2, command.end());
    } else if (code == CmdButtonChunk) {
        // Each chunk places four bytes at the offset in command[1], growing the stream as needed:
        // offset 8 makes it at least 12 bytes and fills bytes 8 to 11, any gap staying zero.
        const std::size_t offset = command[1];
        if (stream_.size() < offset + 4) stream_.resize(offset + 4);
        std::copy_n(command.begin() + 2, 4, stream_.begin() + static_cast<std::ptrdiff_t>(offset));
    } else if (code == CmdButtonEnd) {
        // The stream's first byte names the button slot and stays in the stored stream; an
        // out-of-range slot discards the stream.
        if (!stream_.empty() && stream_[0] < ButtonSlots) memory_.buttons[stream_[0]] = stream_;
        stream_.clear();
    } else if (code == CmdDpiLevel && command[1] < LevelSlots) {
        // The five bytes start at the slot byte itself, so levels[n][0] holds n.
        std::copy_n(command.begin() + 1, 5, memory_.levels[command[1]].begin());
        memory_.activeLevel = command[1];
    } else if (code == CmdMode) {
        std::copy_n(command.begin() + 1, 3, memory_.mode.begin());
    }
    Queue({latency_, ReceiverReportId, {code, 0, 0, 0, 0}});
    if (code == CmdMode && sendsFollowUpTrigger_) {
        followUpTrigger_->restart(latency_ + FollowUpTriggerMs);
    }
}

void SimulatedReceiver::PressDpiButton() {
    memory_.activeLevel = (memory_.activeLevel + 1) % LevelSlots;
    SendReport(ReceiverReportId,
               {ReportDpiLevel, static_cast<std::uint8_t>(memory_.activeLevel), 0, 0, 0}, latency_);
}

void SimulatedReceiver::SendBatteryReading() {
    SendReport(ReceiverReportId, {ReportBattery, static_cast<std::uint8_t>(batteryRaw_), 0, 0, 0},
               latency_);
    batteryRaw_ = std::max(batteryRaw_ - 1, BatteryEmptyRaw);
}

void SimulatedReceiver::SendReport(std::uint8_t reportId, std::vector<std::uint8_t> data,
                                   int delayMs) {
    Queue({delayMs, reportId, std::move(data)});
}

// A report queued while another waits only joins the queue, and its delay counts from the delivery
// before it: two commands at once with latency 1 are answered after 1 ms and 2 ms.
void SimulatedReceiver::Queue(Pending report) {
    if (!plugged_) return;
    pending_.push_back(std::move(report));
    if (!answerTimer_->enabled()) answerTimer_->restart(pending_.front().delayMs);
}

void SimulatedReceiver::DeliverNext() {
    // Reports without a delay of their own go out together with the one before them.
    do {
        Pending report = std::move(pending_.front());
        pending_.pop_front();
        // Without an event sink the report is still taken off the queue and lost.
        if (controller_.events_) {
            controller_.events_->HidCtrlDeviceData(*this, report.reportId, report.data);
        }
    } while (!pending_.empty() && pending_.front().delayMs == 0);
    if (pending_.empty()) {
        answerTimer_->setEnabled(false);
    } else {
        answerTimer_->restart(pending_.front().delayMs);
    }
}

SimulatedReceiver& SimulatedController::Add(ReceiverIdentity identity) {
    receivers_.push_back(std::make_unique<SimulatedReceiver>(*this, loop_, std::move(identity)));
    return *receivers_.back();
}

void SimulatedController::Plug(SimulatedReceiver& receiver) {
    receiver.plugged_ = true;
    if (events_) events_->HidCtrlArrival(receiver);
}

void SimulatedController::Unplug(SimulatedReceiver& receiver) {
    receiver.plugged_ = false;
    // Clearing the queue and stopping both timers keeps anything from arriving after the unplug
    // event; checkedOut_ is left as it was.
    receiver.pending_.clear();
    receiver.answerTimer_->setEnabled(false);
    receiver.followUpTrigger_->setEnabled(false);
    if (events_) events_->HidCtrlDeviceUnplug(receiver);
}

void SimulatedController::enumerate(const DeviceTest& handler) {
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        // Only plugged receivers are offered, and a handler returning false ends the walk.
        if (receivers_[i]->plugged_ && !handler(*receivers_[i])) return;
    }
}

HidDevice* SimulatedController::checkOutByCallback(const DeviceTest& test) {
    for (const auto& receiver : receivers_) {
        if (receiver->plugged_ && !receiver->checkedOut_ && test(*receiver)) {
            receiver->checkedOut_ = true;
            return receiver.get();
        }
    }
    return nullptr;
}

void SimulatedController::checkIn(HidDevice& device) {
    for (const auto& receiver : receivers_) {
        if (receiver.get() == &device) receiver->checkedOut_ = false;
    }
}

}  // namespace korvane
