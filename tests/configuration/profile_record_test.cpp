/*
 * Checks the fixed-layout profile record in memory: the 16-bit byte-sum checksum and which bytes
 * it covers, the defaults DefaultProfile builds for each profile from the sensitivity and pointer
 * blocks it is passed, the length limit on the profile name, and how LevelColour chooses between
 * the palette and a level's custom colour. Records are either zero-initialised or built through
 * the Default helper, so each test starts from a known byte image.
 */
#include "configuration/profile_record.h"

#include <gtest/gtest.h>

#include <cstring>

#include "configuration/button_functions.h"
#include "configuration/checksum.h"

namespace korvane {
namespace {

// Builds profile p from the shared default blocks, the same inputs DefaultProfile gets in normal
// use.
ProfileRecord Default(int p) {
    return DefaultProfile(p, sensitivityDefaults, pointerDefaults);
}

// The checksum is a byte sum, so an all-zero record adds nothing and the result is the start value
// alone.
TEST(ProfileChecksum, ZeroRecordSumsToStartValue) {
    ProfileRecord record{};
    EXPECT_EQ(ProfileChecksum(record), ChecksumStart);
}

// Setting one byte to 7 raises the sum by exactly 7. Filling the checksum field with 0xFFFF leaves
// the sum unchanged, so that field lies outside the summed range.
TEST(ProfileChecksum, CoversByte1808ButNotTheChecksumField) {
    ProfileRecord record{};
    record.pointer.scrollPage = 7;  // byte 1808
    EXPECT_EQ(ProfileChecksum(record), ChecksumStart + 7);
    record.checksum.set(0xFFFF);
    EXPECT_EQ(ProfileChecksum(record), ChecksumStart + 7);
}

TEST(ProfileChecksum, WrapsModulo65536) {
    ProfileRecord record{};
    // Fills every byte before the checksum field, which is the 1809 bytes 0 to 1808.
    std::memset(&record, 0xFF, offsetof(ProfileRecord, checksum));
    // 1809 * 255 = 461295, well past 65535, so the cast to uint16 checks that the sum wraps
    // instead of saturating.
    EXPECT_EQ(ProfileChecksum(record), static_cast<std::uint16_t>(ChecksumStart + 1809 * 255));
}

// The profile names differ only in their last code unit, which rises by one per profile. Since the
// checksum sums bytes, each profile's checksum is the previous one plus one.
TEST(DefaultProfile, ChecksumsRiseByOneFromProfileToProfile) {
    for (int p = 0; p < ProfileCount; ++p) {
        const auto record = Default(p);
        EXPECT_TRUE(HasValidChecksum(record));
        EXPECT_EQ(record.profileName.get(), u"Default" + std::u16string(1, char16_t(u'1' + p)));
        if (p > 0) {
            EXPECT_EQ(record.checksum.get(), Default(p - 1).checksum.get() + 1);
        }
    }
}

TEST(DefaultProfile, ButtonsAreTheDefaultFunctions) {
    struct Row {
        std::uint8_t kind, functionCode, singleCode;
    };
    // Per button: the action kind, the function code and the single code. The last two buttons use
    // kind 8 with no single code.
    const Row expected[ButtonCount] = {{0, 0x0D, 0x87}, {0, 0x0E, 0x88}, {0, 0x0F, 0x89},
                                       {0, 0x14, 0x8A}, {0, 0x15, 0x8B}, {8, 0x20, 0},
                                       {8, 0x1E, 0}};
    const auto record = Default(2);
    for (int b = 0; b < ButtonCount; ++b) {
        const auto& button = record.buttons[b];
        SCOPED_TRACE(b);
        EXPECT_EQ(button.action.kind, expected[b].kind);
        EXPECT_EQ(button.action.functionCode, expected[b].functionCode);
        EXPECT_EQ(button.action.singleCode, expected[b].singleCode);
        EXPECT_EQ(button.action.buttonNumber, b);
        EXPECT_EQ(button.action.eventCount, 0);
        EXPECT_EQ(button.action.checkByte, CheckConstant);
        // The first 41 bytes of each button entry must be zero, so the action fields checked above
        // must sit after them in the layout.
        const auto* options = reinterpret_cast<const std::uint8_t*>(&button);
        for (int i = 0; i < 41; ++i) EXPECT_EQ(options[i], 0) << "option byte " << i;
    }
}

TEST(DefaultProfile, SensitivityAndPointerDefaults) {
    const auto record = Default(0);
    EXPECT_EQ(record.reportRate, Rate500);
    EXPECT_EQ(record.currentDpiLevel, 1);
    EXPECT_EQ(record.lightOption, 1);
    EXPECT_EQ(record.reserved, 2);
    EXPECT_EQ(record.breathMode, 1);
    EXPECT_EQ(record.breathSpeed, 0);
    EXPECT_EQ(record.lightLevel, 3);
    // The expected colour for each DPI level, in level order, as LevelColour reports it for a
    // default profile.
    const std::uint32_t colours[] = {0x00FF00, 0xFF0000, 0x0000FF, 0x00FFFF, 0xFFFF00, 0xFF00FF};
    for (int i = 0; i < DpiLevelCount; ++i) {
        EXPECT_EQ(record.dpiLevels[i].enabled, 1);
        EXPECT_EQ(record.dpiLevels[i].dpiIndex, i);
        EXPECT_EQ(LevelColour(record, i), colours[i]) << "level " << i;
    }
    EXPECT_EQ(record.pointer.pointerSpeed.get(), 10);
    EXPECT_EQ(record.pointer.enhancePrecision, 0);
    EXPECT_EQ(record.pointer.doubleClickTime.get(), 550);
    EXPECT_EQ(record.pointer.scrollLines.get(), 3);
    EXPECT_EQ(record.pointer.scrollPage, 0);
    EXPECT_TRUE(record.exePath.get().empty());
}

// DefaultProfile must copy from the blocks it is given, not from fixed tables. The first
// sensitivity byte becomes the report rate, and the checksum still matches after both changes.
TEST(DefaultProfile, BuiltFromTheWorkingCopies) {
    SensitivityBlock sensitivity = sensitivityDefaults;
    sensitivity[0] = Rate1000;
    PointerSettings pointer = pointerDefaults;
    pointer.pointerSpeed.set(17);
    const auto record = DefaultProfile(0, sensitivity, pointer);
    EXPECT_EQ(record.reportRate, Rate1000);
    EXPECT_EQ(record.pointer.pointerSpeed.get(), 17);
    EXPECT_TRUE(HasValidChecksum(record));
}

// Setting a 25-unit name keeps the first 20 UTF-16 units and writes a zero unit at index 20.
TEST(ProfileName, LongNameKeepsTwentyUnitsAndTerminator) {
    ProfileRecord record{};
    record.profileName.set(u"ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(record.profileName.get(), u"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(record.profileName.unit(20), 0);
}

TEST(LevelColour, SignOfColourIndexChoosesPaletteOrCustom) {
    struct Case {
        std::int32_t colourIndex;
        std::uint32_t expected;
    };
    // A negative index or one past 32 gives the custom colour. Indices from 0 to 32 read the
    // palette. The most negative int32 must still give the custom colour.
    const Case cases[] = {
        {-11, 0x00123456},  // negative: the custom colour
        {11, 0x0000FF00},   // palette entry whatever the custom colour holds
        {0, 0x00000064},    // -0 is 0: always palette entry 0
        {32, 0x008000FF},
        {33, 0x00123456},  // no palette entry: the custom colour, never past the table
        {1000000, 0x00123456},
        {-2147483647 - 1, 0x00123456},
    };
    for (const auto& c : cases) {
        ProfileRecord record{};
        record.dpiLevels[2].colourIndex.set(c.colourIndex);
        record.dpiLevels[2].colour.set(0x00123456);
        EXPECT_EQ(LevelColour(record, 2), c.expected) << "colourIndex " << c.colourIndex;
    }
}

}  // namespace
}  // namespace korvane
