// Report descriptors written by hand, shaped like those of real devices.

#include "platform/report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
    EXPECT_EQ(info->usagePage, 0xF1F2);
    EXPECT_EQ(info->usage, 0xF1F2);
    EXPECT_TRUE(info->numberedReports);
    EXPECT_EQ(info->input.byteLength, 6);
    EXPECT_EQ(info->output.byteLength, 7);
    EXPECT_EQ(info->feature.byteLength, 0);
    EXPECT_EQ(info->input.reportIds, Bytes{5});
    EXPECT_EQ(info->output.reportIds, Bytes{5});
}

TEST(ReportDescriptor, MouseWithoutReportIds) {
    const auto info = ParseReportDescriptor(Mouse);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->usagePage, 0x0001);
    EXPECT_EQ(info->usage, 0x0002);
    EXPECT_FALSE(info->numberedReports);
    EXPECT_EQ(info->input.byteLength, 5);  // 4 data bytes and the (zero) report ID byte
    EXPECT_EQ(info->input.reportIds, Bytes{0});
    EXPECT_EQ(info->output.byteLength, 0);
    EXPECT_TRUE(info->output.reportIds.empty());
}

TEST(ReportDescriptor, CompositeTakesTheFirstCollectionAndTheLongestReports) {
    const auto info = ParseReportDescriptor(Composite);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->usagePage, 0x0001);
    EXPECT_EQ(info->usage, 0x0006);
    EXPECT_EQ(info->input.byteLength, 9);
    EXPECT_EQ(info->input.reportIds, (Bytes{1, 3, 5}));
    EXPECT_EQ(info->output.byteLength, 7);
    EXPECT_EQ(info->output.reportIds, Bytes{5});
}

TEST(ReportDescriptor, FourByteUsageCarriesItsPage) {
    const Bytes bytes = {0x05, 0x01, 0x0B, 0xF2, 0xF1, 0xF2, 0xF1, 0xA1, 0x01, 0xC0};
    const auto info = ParseReportDescriptor(bytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->usagePage, 0xF1F2);
    EXPECT_EQ(info->usage, 0xF1F2);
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
    EXPECT_EQ(info->input.byteLength, 0xFFFF);
}

}  // namespace
}  // namespace korvane
