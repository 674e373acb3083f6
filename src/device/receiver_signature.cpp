/*
 * Decides whether a HID device is the receiver by comparing its IDs, top-level usage, report
 * lengths and value capabilities against fixed values, and formats its firmware version number.
 * CheckReceiverSignature runs the checks in order and stops at the first that fails; IsReceiver
 * adds the null and plugged-in tests and reduces the result to yes or no.
 */
#include "device/receiver_signature.h"

#include <algorithm>
#include <array>

#include "device/device_command.h"

namespace korvane {

namespace {

bool HasReceiverReportId(const HidDevice& device, HidReportType type) {
    std::array<HidValueCap, MaxValueCaps> table{};
    // valueCaps returns how many entries it filled; min keeps the scan inside the fixed table of
    // MaxValueCaps entries whatever count comes back.
    const std::size_t count = std::min(device.valueCaps(type, table), table.size());
    return std::any_of(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const HidValueCap& cap) { return cap.reportId == ReceiverReportId; });
}

}  // namespace

SignatureMismatch CheckReceiverSignature(const HidDevice& device, int vendorId, int productId) {
    const HidAttributes attributes = device.attributes();
    if (attributes.vendorId != vendorId || attributes.productId != productId) {
        return SignatureMismatch::OtherIds;
    }
    const HidCaps caps = device.caps();
    if (caps.usagePage != ReceiverUsagePage || caps.usage != ReceiverUsage) {
        return SignatureMismatch::NotVendorCollection;
    }
    if (caps.inputReportByteLength != ReceiverInputLength ||
        caps.outputReportByteLength != ReceiverOutputLength) {
        return SignatureMismatch::OtherReportLengths;
    }
    if (!HasReceiverReportId(device, HidReportType::Input) ||
        !HasReceiverReportId(device, HidReportType::Output)) {
        return SignatureMismatch::NoReceiverReportId;
    }
    return SignatureMismatch::None;
}

bool IsReceiver(const HidDevice* device, int vendorId, int productId) {
    return device && device->isPluggedIn() &&
           CheckReceiverSignature(*device, vendorId, productId) == SignatureMismatch::None;
}

std::string FirmwareVersionText(std::uint16_t versionNumber) {
    constexpr char Digits[] = "0123456789ABCDEF";
    const auto digit = [&](int shift) { return Digits[(versionNumber >> shift) & 0x0F]; };
    std::string text;
    // The top nibble is printed only when nonzero, so 0x2A07 gives "2A.07" while numbers below
    // 0x1000 get one digit before the point; the lower three nibbles always appear.
    if (versionNumber >= 0x1000) text += digit(12);
    text += digit(8);
    text += '.';
    text += digit(4);
    text += digit(0);
    return text;
}

}  // namespace korvane
