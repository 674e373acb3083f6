/*
 * Checks the built-in button function templates and key tables. The tests compare one template
 * byte for byte and require each template to keep checkByte equal to eventCount XOR CheckConstant.
 * They also check that key lookups convert between virtual-key numbers with an extended flag,
 * device codes and names in both directions.
 */
#include "configuration/button_functions.h"

#include <gtest/gtest.h>

#include <set>

#include "configuration/checksum.h"

namespace korvane {
namespace {

// Reads the ButtonAction as raw bytes; every byte past the expected list must be zero. Byte 5 is 4
// ^ CheckConstant, the rule the next test applies to every template.
TEST(FunctionTemplates, CopyTemplateBytes) {
    const auto* copy = FindFunctionTemplate("Copy");
    ASSERT_NE(copy, nullptr);
    const std::uint8_t expected[] = {5, 0x24, 0,    0,    4,   4 ^ CheckConstant, 0x03, 0, 0, 0,
                                     0, 0x7F, 0x03, 0x03, 0x7F};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&copy->action);
    for (std::size_t i = 0; i < sizeof(ButtonAction); ++i) {
        EXPECT_EQ(bytes[i], i < std::size(expected) ? expected[i] : 0) << "byte " << i;
    }
    EXPECT_EQ(FunctionNameByCode(0x24), "Copy");
}

TEST(FunctionTemplates, FortyFiveDistinctActionsAndConsistentCheckBytes) {
    std::set<std::uint8_t> codes;
    // Only pressFlags[0] may be set in a template; the other four flags and the button number must
    // be zero.
    for (const auto& t : FunctionTemplates()) {
        SCOPED_TRACE(std::string(t.item));
        codes.insert(t.action.functionCode);
        EXPECT_EQ(t.action.checkByte, t.action.eventCount ^ CheckConstant);
        EXPECT_EQ(t.action.buttonNumber, 0);
        for (int b = 1; b < 5; ++b) EXPECT_EQ(t.action.pressFlags[b], 0);
    }
    EXPECT_EQ(FunctionTemplates().size(), 46u);  // two macro items share one template
    // The codes set must reach FunctionTemplateCount, so no two templates may share a function
    // code.
    EXPECT_EQ(codes.size(), static_cast<std::size_t>(FunctionTemplateCount));
    EXPECT_EQ(FindFunctionTemplate("MacroSelect")->action.kind, MacroTemplate().kind);
    EXPECT_EQ(FindFunctionTemplate("KeyDisable")->action.eventCount, 1);
    EXPECT_EQ(FindFunctionTemplate("Max")->action.pressFlags[0], 0b010011);
    EXPECT_EQ(FindFunctionTemplate("NoSuchItem"), nullptr);
}

TEST(KeyTable, CodesAreUniqueAndInRange) {
    std::set<std::uint8_t> codes;
    for (const auto& row : KeyTable()) {
        EXPECT_FALSE(row.name.empty());
        // Rows with code 0 are skipped, so only the 121 non-zero codes must be unique and lie in
        // 0x01 to 0x86.
        if (row.code == 0) continue;
        EXPECT_TRUE(codes.insert(row.code).second) << row.name;
        EXPECT_GE(row.code, 0x01);
        EXPECT_LE(row.code, 0x86);
    }
    EXPECT_EQ(codes.size(), 121u);
    EXPECT_EQ(KeyTable()[0x30].code, 0x25);  // the digit 0 comes after 9
    EXPECT_EQ(KeyTable()[0xC0].name, "`~");
    // A row without a key name carries its index in hex as its name, as 0x88 does.
    EXPECT_EQ(KeyTable()[0x88].name, "0x88");
    EXPECT_EQ(KeyTable()[0x87].name, "F24");
}

TEST(KeyFromVirtualKey, KeypadAndExtendedKeys) {
    struct Case {
        unsigned vk;
        bool extended;
        std::string_view name;
        std::uint8_t code;
    };
    // The same virtual key gives different keys depending on the extended flag, for example 0x2E
    // as "NPAD ." or "Delete". F13 has a name but code 0, and 0x100 gives an empty name with code
    // 0.
    const Case cases[] = {
        {0x2E, false, "NPAD .", 0x69},
        {0x2E, true, "Delete", 0x3B},
        {0x0D, true, "NPAD Enter", 0x6C},
        {0x0D, false, "Enter", 0x32},
        {0x7C, false, "F13", 0},
        {0x7C, true, "F13", 0},
        {0x25, true, "Left", 0x3C},
        {0x25, false, "NPAD 4", 0x61},
        {0x100, false, "", 0},
        {0x41, false, "A", 0x01},
    };
    for (const auto& c : cases) {
        const auto key = KeyFromVirtualKey(c.vk, c.extended);
        EXPECT_EQ(key.name, c.name) << c.vk;
        EXPECT_EQ(key.code, c.code) << c.vk;
    }
}

TEST(KeyFromCode, FindsVirtualKeyAndExtendedFlag) {
    struct Case {
        std::uint8_t code;
        bool found;
        std::uint8_t vk;
        bool extended;
    };
    // The reverse lookup is empty for 0x00, for 0x87 just past the key range, and for 0xFF. For
    // found codes it must return the virtual key and extended flag that the forward lookup uses.
    const Case cases[] = {
        {0x3C, true, 0x25, true}, {0x61, true, 0x64, false}, {0x87, false, 0, false},
        {0x00, false, 0, false},  {0x6C, true, 0x0D, true},  {0xFF, false, 0, false},
        {0x43, true, 0x22, true}, {0x44, true, 0x1B, false},
    };
    for (const auto& c : cases) {
        const auto key = KeyFromCode(c.code);
        ASSERT_EQ(key.has_value(), c.found) << int{c.code};
        if (!key) continue;
        EXPECT_EQ(key->vk, c.vk);
        EXPECT_EQ(key->extended, c.extended);
    }
}

// EventCodeName also names mouse buttons at codes above the key range, and 0x8C has no name,
// giving an empty string.
TEST(EventCodeName, MouseButtonsAndKeys) {
    EXPECT_EQ(EventCodeName(0x87), "Left");
    EXPECT_EQ(EventCodeName(0x8A), "Backward");
    EXPECT_EQ(EventCodeName(0x7F), "L-CTRL");
    EXPECT_EQ(EventCodeName(0x8C), "");
}

}  // namespace
}  // namespace korvane
