/*
 * Checks the path from Linux evdev key codes through Windows virtual keys to the program's key
 * table. One test requires the set of table codes reached from all evdev codes below
 * EvdevCodeLimit to equal the set of named table codes plus the keypad Enter. The other test maps
 * sample codes to names, keeping keypad keys apart from their twins in the separate block. It also
 * checks that 0, EvdevCodeLimit and larger codes map to nothing.
 */
#include "platform/core/evdev_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "configuration/button_functions.h"

namespace korvane {
namespace {

// Every code of the key table, and the keypad Enter beside it, comes from some physical key.
TEST(EvdevKeysTest, EveryKeyOfTheKeyTableIsReachable) {
    std::set<std::uint8_t> reachable;
    for (unsigned code = 0; code < EvdevCodeLimit; ++code) {
        if (const auto key = WindowsKeyFromEvdev(code)) {
            reachable.insert(KeyFromVirtualKey(key->vk, key->extended).code);
        }
    }
    std::set<std::uint8_t> named{KeypadEnterCode};
    for (const auto& row : KeyTable()) {
        if (row.code != 0) named.insert(row.code);
    }
    // Code 0 is removed from both sets, so a key whose lookup yields code 0 neither counts as
    // reached nor needs to be.
    named.erase(0);
    reachable.erase(0);
    EXPECT_EQ(reachable, named);
}

TEST(EvdevKeysTest, KeysOnKeypadAndSeparateBlockStayApart) {
    const struct {
        unsigned evdev;
        std::string_view name;
    } cases[] = {
        {28, "Enter"},   {96, "NPAD Enter"}, {104, "PageUp"}, {73, "NPAD 9"},
        {111, "Delete"}, {83, "NPAD ."},     {29, "L-CTRL"},  {97, "R-CTRL"},
        {30, "A"},       {11, "0"},          {88, "F12"},     {125, "L-SUPER"},
    };
    for (const auto& c : cases) {
        const auto key = WindowsKeyFromEvdev(c.evdev);
        ASSERT_TRUE(key) << c.evdev;
        // Comparing names catches twin keys that collapse into one, such as 104 and 73 both
        // becoming PageUp.
        EXPECT_EQ(KeyFromVirtualKey(key->vk, key->extended).name, c.name) << c.evdev;
    }
    EXPECT_FALSE(WindowsKeyFromEvdev(0));
    EXPECT_FALSE(WindowsKeyFromEvdev(EvdevCodeLimit));
    EXPECT_FALSE(WindowsKeyFromEvdev(~0u));
}

}  // namespace
}  // namespace korvane
