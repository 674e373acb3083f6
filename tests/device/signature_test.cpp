// Recognising the receiver, and the firmware version text.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/receiver_signature.h"
#include "device/simulator/simulated_receiver.h"
#include "loop/virtual_event_loop.h"

namespace korvane {
namespace {

struct SignatureCase {
    std::string row;
    // Applied to a default ReceiverIdentity, which the "receiver" row shows matches vendor 0x258A
    // and product 0x1007.
    std::function<void(ReceiverIdentity&)> change;
    SignatureMismatch mismatch;  // the first row that fails, which korvanectl devices names
};

// The rows also fix the order of the checks: with both the product ID and the usage wrong,
// OtherIds is reported. Report ID 5 among other IDs is accepted, more than MaxValueCaps IDs fail
// as NoReceiverReportId even when every one is 5, and the version number is never checked.
// IsReceiver agrees with a None result and is false for a null device.
TEST(ReceiverSignature, EveryRow) {
    const SignatureCase cases[] = {
        {"receiver", [](ReceiverIdentity&) {}, SignatureMismatch::None},
        {"vendor ID", [](ReceiverIdentity& i) { i.attributes.vendorId = 0x258B; },
         SignatureMismatch::OtherIds},
        {"product ID", [](ReceiverIdentity& i) { i.attributes.productId = 0x1008; },
         SignatureMismatch::OtherIds},
        {"usage page", [](ReceiverIdentity& i) { i.caps.usagePage = 0xFF00; },
         SignatureMismatch::NotVendorCollection},
        {"usage", [](ReceiverIdentity& i) { i.caps.usage = 0x0001; },
         SignatureMismatch::NotVendorCollection},
        {"input length 7", [](ReceiverIdentity& i) { i.caps.inputReportByteLength = 7; },
         SignatureMismatch::OtherReportLengths},
        {"output length 6", [](ReceiverIdentity& i) { i.caps.outputReportByteLength = 6; },
         SignatureMismatch::OtherReportLengths},
        {"no output ID 5", [](ReceiverIdentity& i) { i.outputReportIds = {6}; },
         SignatureMismatch::NoReceiverReportId},
        {"no input ID 5", [](ReceiverIdentity& i) { i.inputReportIds = {}; },
         SignatureMismatch::NoReceiverReportId},
        {"IDs come first",
         [](ReceiverIdentity& i) {
             i.attributes.productId = 0;
             i.caps.usage = 0;
         },
         SignatureMismatch::OtherIds},
        {"ID 5 among others",
         [](ReceiverIdentity& i) {
             i.inputReportIds = {1, 2, 5};
         },
         SignatureMismatch::None},
        {"too many value caps",
         [](ReceiverIdentity& i) { i.inputReportIds.assign(MaxValueCaps + 1, 5); },
         SignatureMismatch::NoReceiverReportId},
        {"version does not matter",
         [](ReceiverIdentity& i) { i.attributes.versionNumber = 0xFFFF; }, SignatureMismatch::None},
    };
    VirtualEventLoop loop;
    SimulatedController controller(loop);
    for (const auto& c : cases) {
        ReceiverIdentity identity;
        c.change(identity);
        // Every case adds a new device to the same controller and checks only the device it just
        // added.
        const SimulatedReceiver& device = controller.Add(identity);
        EXPECT_EQ(CheckReceiverSignature(device, 0x258A, 0x1007), c.mismatch) << c.row;
        EXPECT_EQ(IsReceiver(&device, 0x258A, 0x1007), c.mismatch == SignatureMismatch::None)
            << c.row;
    }
    EXPECT_FALSE(IsReceiver(nullptr, 0x258A, 0x1007));
}

TEST(ReceiverSignature, UnpluggedDeviceIsNotTheReceiver) {
    VirtualEventLoop loop;
    SimulatedController controller(loop);
    SimulatedReceiver& device = controller.Add();
    // The identity still matches, so the unplugged state alone makes IsReceiver false.
    controller.Unplug(device);
    EXPECT_FALSE(IsReceiver(&device, 0x258A, 0x1007));
}

// The high byte is printed in hex without leading zeros, then a dot, then the low byte as two
// uppercase hex digits: 0x0105 gives "1.05", 0x00A0 "0.A0" and 0x1000 "10.00".
TEST(FirmwareVersion, Text) {
    const std::pair<std::uint16_t, std::string> cases[] = {
        {0x0105, "1.05"}, {0x1234, "12.34"}, {0x00A0, "0.A0"}, {0x0100, "1.00"},
        {0x0FFF, "F.FF"}, {0x1000, "10.00"}, {0x0000, "0.00"}, {0xABCD, "AB.CD"},
    };
    for (const auto& [version, text] : cases) EXPECT_EQ(FirmwareVersionText(version), text);
}

}  // namespace
}  // namespace korvane
