#pragma once
// Which HID device is the mouse's receiver, and the firmware version text it carries.

#include <cstddef>
#include <cstdint>
#include <string>

#include "device/hid_device.h"

namespace korvane {

inline constexpr std::uint16_t ReceiverUsagePage = 0xF1F2;
inline constexpr std::uint16_t ReceiverUsage = 0xF1F2;
// Value capabilities read per report type; a device with more counts as having none.
inline constexpr std::size_t MaxValueCaps = 512;

// The first row of the receiver's signature that a device fails, in the order they are checked.
enum class SignatureMismatch {
    None,
    OtherIds,             // vendor or product ID differs from the settings
    NotVendorCollection,  // usage page or usage is not 0xF1F2
    OtherReportLengths,   // the input report is not 6 or the output report not 7 bytes long
    NoReceiverReportId,   // report ID 5 is missing among the input or the output values
};

// The receiver's identity: the vendor and product ID of the settings, usage page and usage
// 0xF1F2, input and output report lengths 6 and 7, and report ID 5 among both its input and
// its output value capabilities.
SignatureMismatch CheckReceiverSignature(const HidDevice& device, int vendorId, int productId);

// True when the device exists, is plugged in and has the receiver's identity.
bool IsReceiver(const HidDevice* device, int vendorId, int productId);

// The version number as text: 0x0105 gives "1.05", 0x1234 "12.34", 0x00A0 "0.A0".
std::string FirmwareVersionText(std::uint16_t versionNumber);

}  // namespace korvane
