#pragma once
// SimulatedReceiver: an in-process model of the receiver's firmware. It answers every command
// with a report that repeats the command's code, keeps what it was sent, sends 'v', 'u' and
// 'b' reports by itself, and can be told to misbehave. SimulatedController holds receivers and
// plays the HID controller for them.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "configuration/device_config.h"
#include "device/device_command.h"
#include "loop/event_loop.h"
#include "device/hid_device.h"

namespace korvane {

class SimulatedController;

// What the receiver shows of itself; tests change rows to build devices that are not it.
struct ReceiverIdentity {
    HidAttributes attributes{DefaultVendorId, DefaultProductId, 0x0105};
    HidCaps caps{0xF1F2, 0xF1F2, ReceiverInputLength, ReceiverOutputLength};
    std::vector<std::uint8_t> inputReportIds{ReceiverReportId};
    std::vector<std::uint8_t> outputReportIds{ReceiverReportId};
};

// What the firmware keeps.
struct ReceiverMemory {
    // Per button: the 'S' parameters, or the event stream assembled from 'Q' chunks.
    std::array<std::vector<std::uint8_t>, 7> buttons{};
    std::array<std::array<std::uint8_t, 5>, 6> levels{};  // level, red, green, blue, DPI code
    int activeLevel = 0;
    std::array<std::uint8_t, 3> mode{};  // report rate, lighting, breathing
};

class SimulatedReceiver : public HidDevice {
public:
    SimulatedReceiver(SimulatedController& controller, EventLoop& loop, ReceiverIdentity identity);

    bool isPluggedIn() const override { return plugged_; }
    bool isCheckedOut() const override { return checkedOut_; }
    HidAttributes attributes() const override { return identity_.attributes; }
    HidCaps caps() const override { return identity_.caps; }
    std::size_t valueCaps(HidReportType type, std::span<HidValueCap> table) const override;
    bool write(std::span<const std::uint8_t> report, std::size_t& written) override;

    // Delay of every answer (1 ms unless set); 0 answers on the next loop step.
    void setLatency(int milliseconds) { latency_ = milliseconds; }
    // Takes `count` more commands with an answer, then keeps quiet; nullopt answers all.
    void setAnswerLimit(std::optional<int> count) { answerLimit_ = count; }
    // Whether a mode command is followed by a 'b' report (20 ms after its echo).
    void setSendsFollowUpTrigger(bool sends) { sendsFollowUpTrigger_ = sends; }
    // While set, every write fails; or writes only `written` bytes.
    void setFailWrites(bool fail) { failWrites_ = fail; }
    void setShortWrite(std::optional<std::size_t> written) { shortWrite_ = written; }

    // The user pressed the DPI button: the next level becomes active and 'v' reports it.
    void PressDpiButton();
    // A battery reading ('u') on a slow discharge curve.
    void SendBatteryReading();
    // Any report, as the device would send it.
    void SendReport(std::uint8_t reportId, std::vector<std::uint8_t> data, int delayMs);

    const std::vector<DeviceCommand>& commands() const { return commands_; }
    const ReceiverMemory& memory() const { return memory_; }

private:
    friend class SimulatedController;
    struct Pending {
        int delayMs;
        std::uint8_t reportId;
        std::vector<std::uint8_t> data;
    };
    void Execute(const DeviceCommand& command);
    void Queue(Pending report);
    void DeliverNext();

    SimulatedController& controller_;
    ReceiverIdentity identity_;
    std::unique_ptr<Timer> answerTimer_;
    std::unique_ptr<Timer> followUpTrigger_;
    std::deque<Pending> pending_;
    std::vector<DeviceCommand> commands_;
    std::vector<std::uint8_t> stream_;
    ReceiverMemory memory_;
    int latency_ = 1;
    std::optional<int> answerLimit_;
    bool sendsFollowUpTrigger_ = true;
    bool failWrites_ = false;
    std::optional<std::size_t> shortWrite_;
    int batteryRaw_ = 250;
    bool plugged_ = true;
    bool checkedOut_ = false;
};

class SimulatedController : public HidController {
public:
    explicit SimulatedController(EventLoop& loop) : loop_(loop) {}

    // A receiver that is plugged in from the start, before anyone listens.
    SimulatedReceiver& Add(ReceiverIdentity identity = {});
    // Plugs a receiver in (again) and reports the arrival.
    void Plug(SimulatedReceiver& receiver);
    // Pulls a receiver out and reports the unplug; its unsent reports are lost.
    void Unplug(SimulatedReceiver& receiver);

    void setEvents(HidControllerEvents* events) override { events_ = events; }
    void enumerate(const DeviceTest& handler) override;
    HidDevice* checkOutByCallback(const DeviceTest& test) override;
    void checkIn(HidDevice& device) override;

private:
    friend class SimulatedReceiver;
    EventLoop& loop_;
    HidControllerEvents* events_ = nullptr;
    std::vector<std::unique_ptr<SimulatedReceiver>> receivers_;
};

}  // namespace korvane
