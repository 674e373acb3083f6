// Command parameters from profile fields: colours, DPI codes, lighting, key codes, buttons.

#include <gtest/gtest.h>

#include <vector>

#include "configuration/checksum.h"
#include "configuration/profile_record.h"
#include "device/button_upload.h"
#include "device/device_key_table.h"
#include "device/level_encoding.h"

namespace korvane {
namespace {

struct ColourCase {
    DeviceColour scaled;
    DeviceColour sent;
};

// Each scaled colour is compared whole with the colour expected on the wire.
TEST(ColourCorrection, WorkedValues) {
    const ColourCase cases[] = {
        {{9, 9, 9}, {4, 4, 9}}, {{0, 9, 9}, {0, 4, 9}}, {{9, 0, 9}, {4, 0, 9}},
        {{4, 4, 4}, {1, 1, 2}}, {{9, 9, 8}, {5, 5, 8}}, {{9, 4, 0}, {9, 1, 0}},
        {{0, 0, 9}, {0, 0, 9}}, {{1, 0, 9}, {1, 0, 9}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const DeviceColour sent = CorrectColour(c.scaled);
        // The int{} conversions print the channels as numbers, since uint8_t would otherwise
        // stream as characters.
        EXPECT_EQ(sent, c.sent) << int{c.scaled.red} << "," << int{c.scaled.green} << ","
                                << int{c.scaled.blue} << " gave " << int{sent.red} << ","
                                << int{sent.green} << "," << int{sent.blue};
    }
}

// Each result channel lies between 0 and 9. 0xFF000000 gives all zeros, so the top byte plays no
// part.
TEST(ColourCorrection, ScalesEachChannelToNine) {
    EXPECT_EQ(ScaleColour(0x00FF8000), (DeviceColour{0, 4, 9}));
    EXPECT_EQ(ScaleColour(0x001C1CFF), (DeviceColour{9, 0, 0}));
    EXPECT_EQ(ScaleColour(0xFF000000), (DeviceColour{0, 0, 0}));
}

// Indices 0 to 5 map through the table. Anything from 6 up falls back to 4, the same code as index
// 0.
TEST(DpiCodes, EveryIndexAndOutOfRange) {
    const std::uint8_t expected[] = {4, 0, 1, 2, 3, 5};
    for (std::uint8_t i = 0; i < 6; ++i) EXPECT_EQ(DpiCode(i), expected[i]);
    EXPECT_EQ(DpiCode(6), 4);
    EXPECT_EQ(DpiCode(255), 4);
}

struct LightingCase {
    std::uint8_t breathMode, breathSpeed, lightLevel, lightOption;
    std::uint8_t lighting, breathing;
};

// Worked fallbacks: lightLevel 9 with option 0 gives 0x04, the same as level 3. With breathMode 0
// the breathing byte is 0 whatever the speed. Speeds 3 and 255 give 0x40, the same as speed 2.
TEST(ModeBytes, LightingAndBreathing) {
    const LightingCase cases[] = {
        {1, 0, 3, 1, 0x0C, 0x10},  // defaults
        {0, 0, 0, 0, 0x00, 0x00},
        {0, 2, 1, 0, 0x01, 0x00},
        {0, 0, 2, 1, 0x0A, 0x00},
        {0, 0, 3, 0, 0x04, 0x00},
        {1, 1, 0, 0, 0x04, 0x20},
        {1, 2, 0, 1, 0x0C, 0x40},
        // Values no page produces read as the nearest meaningful one.
        {0, 0, 9, 0, 0x04, 0x00},
        {0, 0, 255, 1, 0x0C, 0x00},
        {1, 3, 0, 0, 0x04, 0x40},
        {2, 255, 0, 7, 0x0C, 0x40},
    };
    for (const auto& c : cases) {
        // Value-initialised, so every field the case does not set is zero.
        ProfileRecord profile{};
        profile.breathMode = c.breathMode;
        profile.breathSpeed = c.breathSpeed;
        profile.lightLevel = c.lightLevel;
        profile.lightOption = c.lightOption;
        EXPECT_EQ(LightingByte(profile), c.lighting)
            << int{c.lightLevel} << " " << int{c.breathMode};
        EXPECT_EQ(BreathingByte(profile), c.breathing) << int{c.breathSpeed};
    }
}

// Only the four known rates pass unchanged, and anything else becomes Rate500. Levels 0 to 5 are
// kept, and anything else becomes 0.
TEST(ModeBytes, ReportRateAndLevelGuards) {
    for (std::uint8_t rate : {Rate125, Rate250, Rate500, Rate1000})
        EXPECT_EQ(ValidReportRate(rate), rate);
    for (int rate : {0, 3, 16, 255}) {
        EXPECT_EQ(ValidReportRate(static_cast<std::uint8_t>(rate)), Rate500);
    }
    for (std::uint8_t level = 0; level < 6; ++level) EXPECT_EQ(ValidLevel(level), level);
    EXPECT_EQ(ValidLevel(6), 0);
    EXPECT_EQ(ValidLevel(200), 0);
}

// Stored codes from 142 up have no entry and map to 0, as does stored code 0.
TEST(DeviceKeyTable, RowsAndCodesWithoutEntry) {
    ASSERT_EQ(DeviceKeyTable.size(), 142u);
    const std::pair<std::uint8_t, std::uint8_t> rows[] = {
        {0, 0},     {1, 31},    {3, 48},    {15, 25},   {27, 1},    {47, 40},
        {50, 43},   {63, 84},   {64, 80},   {91, 107},  {109, 150}, {126, 167},
        {127, 58},  {133, 127}, {134, 128}, {135, 181}, {139, 185}, {140, 136},
        {141, 137}, {142, 0},   {200, 0},   {255, 0},
    };
    for (const auto& [stored, wire] : rows) EXPECT_EQ(WireCode(stored), wire) << int{stored};
}

// Makes a macro whose events carry codes 1, 2, 3 and so on, alternating press and release starting
// with a press. eventCount keeps the raw count even above MaxEvents, so the clamp inside
// ButtonCommands is what gets tested.
ButtonAction EventsAction(int count) {
    ButtonAction action{};
    action.kind = KindMacro;
    action.eventCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count && i < MaxEvents; ++i) {
        action.eventCodes[i] = static_cast<std::uint8_t>(1 + i);
        action.setPress(i, i % 2 == 0);
    }
    return action;
}

// The third chunk holds the four event codes through WireCode: 0x7F (127) becomes 58 and 0x03
// becomes 48, as in the key table rows checked above. A 0x52 command closes the upload.
TEST(ButtonUpload, CtrlCOnButtonTwo) {
    ButtonAction action{};
    action.kind = KindKeyCombination;
    action.eventCount = 4;
    action.pressFlags[0] = 0x03;
    const std::uint8_t codes[] = {0x7F, 0x03, 0x03, 0x7F};
    std::copy(std::begin(codes), std::end(codes), action.eventCodes);
    const std::vector<DeviceCommand> expected = {
        {0x51, 0, 2, 4, 4 ^ CheckConstant, 0x03},
        {0x51, 4, 0, 0, 0, 0},
        {0x51, 8, 58, 48, 48, 58},
        {0x52, 0x80, 0, 0, 0, 0},
    };
    EXPECT_EQ(ButtonCommands(action, 2), expected);
}

// A single code takes priority even when events are present. A DPI function sends only the button
// index. A code without a table entry sends 0 where MouseLeft sends 181.
TEST(ButtonUpload, SingleCodesAndEmptyFunctions) {
    ButtonAction left{};
    left.singleCode = MouseLeft;
    left.eventCount = 3;  // a single code wins over events
    EXPECT_EQ(ButtonCommands(left, 0),
              (std::vector<DeviceCommand>{{0x53, 0, 0xFF, 0xFF ^ CheckConstant, 181, 0}}));

    ButtonAction dpi{};
    dpi.kind = KindDpi;
    dpi.functionCode = 0x20;
    dpi.buttonNumber = 3;  // the stored number is not relied on
    EXPECT_EQ(ButtonCommands(dpi, 5), (std::vector<DeviceCommand>{{0x53, 5, 0, 0, 0, 0}}));

    ButtonAction foreign{};
    foreign.singleCode = 142;
    EXPECT_EQ(ButtonCommands(foreign, 1),
              (std::vector<DeviceCommand>{{0x53, 1, 0xFF, 0xFF ^ CheckConstant, 0, 0}}));
}

struct ChunkCase {
    int events;
    std::size_t chunks;
};

// The chunk count is 2 plus the event count divided by 4, rounded up. For example, 5 events give 2
// + 2 = 4 chunks, and 39 give 2 + 10 = 12. Each chunk's second byte is its offset, 4 * i, and one
// 0x52 command follows the chunks.
TEST(ButtonUpload, ChunkCounts) {
    // An event count above 40 (only from foreign files) is read as 40.
    const ChunkCase cases[] = {{1, 3}, {4, 3}, {5, 4}, {39, 12}, {40, 12}, {41, 12}, {255, 12}};
    for (const auto& c : cases) {
        const auto commands = ButtonCommands(EventsAction(c.events), 6);
        ASSERT_EQ(commands.size(), c.chunks + 1) << c.events;
        for (std::size_t i = 0; i < c.chunks; ++i) {
            EXPECT_EQ(commands[i][0], 0x51);
            EXPECT_EQ(commands[i][1], 4 * i);
        }
        EXPECT_EQ(commands.back(), (DeviceCommand{0x52, 0x80, 0, 0, 0, 0}));
        // The header chunk carries the clamped count and that count XORed with CheckConstant. For
        // 255 events, it carries the MaxEvents value.
        const auto count = static_cast<std::uint8_t>(std::min(c.events, MaxEvents));
        EXPECT_EQ(commands[0][3], count) << c.events;
        EXPECT_EQ(commands[0][4], count ^ CheckConstant) << c.events;
    }
}

// A single event's code, 1, appears in the third chunk as WireCode(1) = 31, followed by zero
// padding. With 40 events, the last chunk, at offset 44, holds events 37 to 40.
TEST(ButtonUpload, LastChunkIsTranslatedWithPadding) {
    const auto one = ButtonCommands(EventsAction(1), 4);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], (DeviceCommand{0x51, 0, 4, 1, 1 ^ CheckConstant, 0x01}));
    EXPECT_EQ(one[2], (DeviceCommand{0x51, 8, 31, 0, 0, 0}));

    const auto forty = ButtonCommands(EventsAction(40), 0);
    EXPECT_EQ(forty[11],
              (DeviceCommand{0x51, 44, WireCode(37), WireCode(38), WireCode(39), WireCode(40)}));
}

// Codes 142 and 255 have no table entry, so both go out as 0.
TEST(ButtonUpload, EventCodesWithoutEntrySendZero) {
    ButtonAction action = EventsAction(2);
    action.eventCodes[0] = 142;
    action.eventCodes[1] = 255;
    const auto commands = ButtonCommands(action, 1);
    EXPECT_EQ(commands[2], (DeviceCommand{0x51, 8, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace korvane
