// Report descriptors written by hand, and real ones of mice, keyboards and receivers.

#include "platform/hid/report_descriptor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/hid/hidraw_nodes.h"

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lengths = std::map<std::uint8_t, std::uint16_t>;

// The receiver's vendor collection: report 5 with 5 bytes in and 6 bytes out.
const Bytes Receiver = {
    0x06, 0xF2, 0xF1,  // Usage Page (0xF1F2)
    0x0A, 0xF2, 0xF1,  // Usage (0xF1F2)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x05,        //   Report ID (5)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x05,        //   Report Count (5)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Var, Abs)
    0x95, 0x06,        //   Report Count (6)
    0x09, 0x02,        //   Usage (2)
    0x91, 0x02,        //   Output (Data, Var, Abs)
    0xC0,              // End Collection
};

// A boot mouse: no report IDs, 3 buttons, 5 bits of padding, X, Y and wheel.
const Bytes Mouse = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19,
    0x01, 0x29, 0x03, 0x15, 0x00, 0x25, 0x01, 0x95, 0x03, 0x75, 0x01, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x05, 0x81, 0x03, 0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x09,
    0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x03, 0x81, 0x06, 0xC0, 0xC0,
};

// A receiver-like interface of another make: keyboard report 1 (8 bytes), consumer report 3
// (2 bytes), a vendor output report 5 of 7 bytes beside input report 5 of 6 bytes, a long
// item, and push/pop around the consumer usage page.
const Bytes Composite = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,              // Keyboard collection
    0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x00,  //   report 1: 8 bytes in
    0xC0,
    0xA4,                                            // Push
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,              // Consumer collection
    0x85, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00,  //   report 3: 2 bytes in
    0xC0,
    0xB4,                                            // Pop
    0xFE, 0x02, 0x10, 0xAA, 0xBB,                    // long item, skipped
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,        // Vendor collection
    0x85, 0x05, 0x75, 0x08, 0x95, 0x05, 0x81, 0x02,  //   report 5: 5 bytes in
    0x95, 0x06, 0x91, 0x02,                          //   report 5: 6 bytes out
    0x85, 0x06, 0x95, 0x04, 0x91, 0x03,              //   report 6: constant only
    0xC0,
};

TEST(ReportDescriptor, Receiver) {
    const auto info = ParseReportDescriptor(Receiver);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->numberedReports);
    ASSERT_EQ(info->collections.size(), 1u);
    const TopLevelCollection& receiver = info->collections[0];
    EXPECT_EQ(receiver.usagePage, 0xF1F2);
    EXPECT_EQ(receiver.usage, 0xF1F2);
    EXPECT_EQ(receiver.input.lengths, (Lengths{{5, 6}}));
    EXPECT_EQ(receiver.output.lengths, (Lengths{{5, 7}}));
    EXPECT_EQ(receiver.input.byteLength(), 6);
    EXPECT_EQ(receiver.output.byteLength(), 7);
    EXPECT_EQ(receiver.feature.byteLength(), 0);
    EXPECT_EQ(receiver.input.reportIds, Bytes{5});
    EXPECT_EQ(receiver.output.reportIds, Bytes{5});
}

TEST(ReportDescriptor, MouseWithoutReportIds) {
    const auto info = ParseReportDescriptor(Mouse);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->numberedReports);
    ASSERT_EQ(info->collections.size(), 1u);
    const TopLevelCollection& mouse = info->collections[0];
    EXPECT_EQ(mouse.usagePage, 0x0001);
    EXPECT_EQ(mouse.usage, 0x0002);
    EXPECT_EQ(mouse.input.lengths, (Lengths{{0, 5}}));  // 4 data bytes and the (zero) ID byte
    EXPECT_EQ(mouse.input.reportIds, Bytes{0});
    EXPECT_EQ(mouse.output.byteLength(), 0);
    EXPECT_TRUE(mouse.output.reportIds.empty());
}

// Each top-level collection keeps its own reports: the vendor collection's lengths are its own,
// not the longest of the whole descriptor.
TEST(ReportDescriptor, EachTopLevelCollectionOnItsOwn) {
    const auto info = ParseReportDescriptor(Composite);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->collections.size(), 3u);
    const TopLevelCollection& keyboard = info->collections[0];
    EXPECT_EQ(keyboard.usagePage, 0x0001);
    EXPECT_EQ(keyboard.usage, 0x0006);
    EXPECT_EQ(keyboard.input.lengths, (Lengths{{1, 9}}));
    const TopLevelCollection& consumer = info->collections[1];
    EXPECT_EQ(consumer.usagePage, 0x000C);
    EXPECT_EQ(consumer.input.lengths, (Lengths{{3, 3}}));
    const TopLevelCollection& vendor = info->collections[2];
    EXPECT_EQ(vendor.usagePage, 0xFF00);
    EXPECT_EQ(vendor.usage, 0x0001);
    EXPECT_EQ(vendor.input.lengths, (Lengths{{5, 6}}));
    EXPECT_EQ(vendor.input.reportIds, Bytes{5});
    EXPECT_EQ(vendor.output.lengths, (Lengths{{5, 7}, {6, 5}}));
    EXPECT_EQ(vendor.output.reportIds, Bytes{5});  // report 6 is constant padding only
}

// What each real descriptor's top-level collections come to; usage page, usage, and the bytes
// of each report (with the ID byte) by report ID, in and out.
struct Collection {
    std::uint16_t usagePage, usage;
    Lengths input, output;

    bool operator==(const Collection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Collection& c) {
    out << std::hex << c.usagePage << "/" << c.usage << std::dec << " in";
    for (const auto& [id, length] : c.input) out << " " << int{id} << ":" << length;
    out << " out";
    for (const auto& [id, length] : c.output) out << " " << int{id} << ":" << length;
    return out;
}

struct RealCase {
    const char* file;
    bool numbered;
    std::vector<Collection> collections;
};

TEST(ReportDescriptor, RealDevices) {
    const RealCase cases[] = {
        {"mi-dongle-mouse-2717-003b.rdesc",
         true,
         {{0x0001, 0x0002, {{1, 4}, {2, 4}}, {}}, {0x000C, 0x0001, {{3, 2}}, {}}}},
        {"microsoft-transceiver-mouse.rdesc", true, {{0x0001, 0x0002, {{26, 10}}, {}}}},
        {"ite-keyboard-06cb-2968.rdesc",
         true,
         {{0xFF85, 0x0095, {}, {}},
          {0x0001, 0x0006, {{1, 9}}, {{1, 2}}},
          {0x000C, 0x0001, {{2, 3}}, {}},
          {0x0001, 0x000C, {{3, 2}}, {}},
          {0x0088, 0x0001, {{4, 3}}, {}},
          {0x0001, 0x0080, {{5, 2}}, {}}}},
        {"apple-wireless-keyboard-05ac-0256.rdesc",
         true,
         {{0x0001, 0x0006, {{1, 9}}, {{1, 2}}},
          {0x000C, 0x0001, {{71, 2}}, {}},
          {0x000C, 0x0001, {{17, 2}, {18, 2}, {19, 2}}, {}}}},
    };
    for (const auto& c : cases) {
        const auto bytes =
            ReadSmallFile(std::string(KORVANE_DESCRIPTORS) + "/" + c.file, MaxReportDescriptorSize);
        ASSERT_TRUE(bytes) << c.file;
        const auto info = ParseReportDescriptor(*bytes);
        ASSERT_TRUE(info) << c.file;
        EXPECT_EQ(info->numberedReports, c.numbered) << c.file;
        std::vector<Collection> collections;
        for (const auto& collection : info->collections) {
            collections.push_back({collection.usagePage, collection.usage, collection.input.lengths,
                                   collection.output.lengths});
        }
        EXPECT_EQ(collections, c.collections) << c.file;
    }
}

TEST(ReportDescriptor, FourByteUsageCarriesItsPage) {
    const Bytes bytes = {0x05, 0x01, 0x0B, 0xF2, 0xF1, 0xF2, 0xF1, 0xA1, 0x01, 0xC0};
    const auto info = ParseReportDescriptor(bytes);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->collections.size(), 1u);
    EXPECT_EQ(info->collections[0].usagePage, 0xF1F2);
    EXPECT_EQ(info->collections[0].usage, 0xF1F2);
}

TEST(ReportDescriptor, MalformedDescriptorsAreRefused) {
    const Bytes cases[] = {
        {0x06, 0xF2},              // item cut short
        {0x27, 0xFF, 0xFF},        // four-byte item cut short
        {0xFE, 0x05, 0x00, 0x01},  // long item cut short
        {0xFE},                    // long item without size
        {0xB4},                    // pop without push
    };
    for (const auto& bytes : cases) EXPECT_FALSE(ParseReportDescriptor(bytes)) << bytes.size();
    Bytes deep(200, 0xA4);  // push after push
    EXPECT_FALSE(ParseReportDescriptor(deep));
    EXPECT_TRUE(ParseReportDescriptor(Bytes{}));
}

TEST(ReportDescriptor, HugeReportsDoNotOverflow) {
    const Bytes bytes = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x77, 0xFF, 0xFF, 0xFF,
                         0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x02, 0x81, 0x02, 0xC0};
    const auto info = ParseReportDescriptor(bytes);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->collections.size(), 1u);
    EXPECT_EQ(info->collections[0].input.byteLength(), 0xFFFF);
}

}  // namespace
}  // namespace korvane
