#pragma once
// The HID access the device link works through: a controller that lists devices, reports
// arrivals, unplugs and input reports, and hands devices out for exclusive use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace korvane {

struct HidAttributes {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t versionNumber = 0;
};

// Top-level collection and report lengths; a length counts the report ID byte and is 0 when
// the device has no report of that direction.
struct HidCaps {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::uint16_t inputReportByteLength = 0;
    std::uint16_t outputReportByteLength = 0;
};

enum class HidReportType { Input, Output, Feature };

struct HidValueCap {
    std::uint8_t reportId = 0;
};

class HidDevice {
public:
    virtual ~HidDevice() = default;

    virtual bool isPluggedIn() const = 0;
    virtual bool isCheckedOut() const = 0;
    virtual HidAttributes attributes() const = 0;
    virtual HidCaps caps() const = 0;
    // Fills `table` with the value capabilities of one report type and returns their number;
    // 0 when the call does not succeed, also when the table is too small.
    virtual std::size_t valueCaps(HidReportType type, std::span<HidValueCap> table) const = 0;
    // Writes one output report (report ID first); returns false on failure, else the number
    // of bytes written in `written`.
    virtual bool write(std::span<const std::uint8_t> report, std::size_t& written) = 0;
};

// What the controller tells its owner. Device references stay valid during the call; an
// unplugged device stays valid until it has been checked in.
class HidControllerEvents {
public:
    virtual ~HidControllerEvents() = default;
    virtual void HidCtrlArrival(HidDevice& device) = 0;
    virtual void HidCtrlDeviceUnplug(HidDevice& device) = 0;
    virtual void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                                   std::span<const std::uint8_t> data) = 0;
};

// Why a device that passed the check-out test could not be checked out.
enum class CheckOutRefusal {
    None,
    InUse,         // another program holds it
    NoPermission,  // this user may not open it
    OpenFailed,    // it could not be opened for another reason (e.g. it is going away)
};

class HidController {
public:
    using DeviceTest = std::function<bool(HidDevice& device)>;

    virtual ~HidController() = default;
    virtual void setEvents(HidControllerEvents* events) = 0;
    // Calls `handler` once per HID device until it returns false.
    virtual void enumerate(const DeviceTest& handler) = 0;
    // Checks out the first free device that `test` accepts; nullptr when there is none.
    virtual HidDevice* checkOutByCallback(const DeviceTest& test) = 0;
    virtual void checkIn(HidDevice& device) = 0;
    // Why the last checkOutByCallback handed out nothing although a device passed its test;
    // None after a check-out that succeeded or found no such device.
    virtual CheckOutRefusal checkOutRefusal() const { return CheckOutRefusal::None; }
    // The pause before the first command to a newly taken device, in milliseconds.
    virtual int deviceThreadSleepMs() const { return 100; }
};

}  // namespace korvane
