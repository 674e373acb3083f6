/*
 * Builds the default profile data and computes the checksum that every profile record carries. The
 * sensitivity and pointer defaults are built once into the global copies. DefaultProfile assembles
 * a whole record from them plus each button's template action, and the checksum helpers sum every
 * byte before the checksum field.
 */
#include "configuration/profile_record.h"

#include <cstring>

#include "configuration/button_functions.h"
#include "configuration/checksum.h"

namespace korvane {

namespace {

struct DefaultLevel {
    std::uint8_t dpiIndex;
    std::int32_t colourIndex;
    std::uint32_t colour;
};
// Each level's custom colour equals the palette entry at its colourIndex; for example, level 0 has
// index 11 and colour 0x0000FF00.
constexpr DefaultLevel DefaultLevels[DpiLevelCount] = {
    {0, 11, 0x0000FF00}, {1, 23, 0x00FF0000}, {2, 1, 0x000000FF},
    {3, 6, 0x0000FFFF},  {4, 17, 0x00FFFF00}, {5, 30, 0x00FF00FF},
};

SensitivityBlock MakeSensitivityDefaults() {
    // A whole zeroed record is filled in, and then only bytes 1728 to 1794, reportRate through the
    // last DPI level, are copied out.
    ProfileRecord r{};
    r.reportRate = Rate500;
    r.currentDpiLevel = 1;
    r.lightOption = 1;
    r.reserved = 2;
    r.breathMode = 1;
    r.breathSpeed = 0;
    r.lightLevel = 3;
    for (int i = 0; i < DpiLevelCount; ++i) {
        auto& level = r.dpiLevels[i];
        level.enabled = 1;
        level.dpiIndex = DefaultLevels[i].dpiIndex;
        level.colourIndex.set(DefaultLevels[i].colourIndex);
        level.colour.set(DefaultLevels[i].colour);
    }
    SensitivityBlock block;
    std::memcpy(block.data(), BytesOf(r).subspan(SensitivityOffset).data(), block.size());
    return block;
}

PointerSettings MakePointerDefaults() {
    PointerSettings p{};
    p.pointerSpeed.set(10);
    p.enhancePrecision = 0;
    p.doubleClickTime.set(550);
    p.scrollLines.set(3);
    p.scrollPage = 0;
    return p;
}

// Menu items of the default functions of buttons 0 to 6.
constexpr std::string_view DefaultButtonItems[ButtonCount] = {
    "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "MouseBtn4B",
    "MouseBtn5F",   "DpiDec",        "DpiCycle"};

}  // namespace

const SensitivityBlock sensitivityDefaults = MakeSensitivityDefaults();
const PointerSettings pointerDefaults = MakePointerDefaults();

const std::array<std::uint32_t, PaletteSize> ColourPalette{
    0x000064, 0x0000FF, 0x0064FF, 0x0075EA, 0x0096FF, 0x00C8FF, 0x00FFFF, 0x1CFFFF, 0x00FF96,
    0x00FF80, 0x00FF32, 0x00FF00, 0x009B00, 0x006400, 0x00B900, 0x51A200, 0xD2D200, 0xFFFF00,
    0xFFC838, 0xFF9A38, 0xFF996F, 0xEA7500, 0xFF1C1C, 0xFF0000, 0xA00000, 0x800040, 0xC80040,
    0xFF0080, 0xFF80FF, 0xA800A8, 0xFF00FF, 0xC800FF, 0x8000FF};

std::uint16_t ProfileChecksum(const ProfileRecord& record) {
    return AdditiveChecksum(BytesOf(record).first(offsetof(ProfileRecord, checksum)));
}

void StoreProfileChecksum(ProfileRecord& record) {
    record.checksum.set(ProfileChecksum(record));
}

bool HasValidChecksum(const ProfileRecord& record) {
    return record.checksum.get() == ProfileChecksum(record);
}

std::uint32_t LevelColour(const ProfileRecord& profile, int level) {
    const auto& l = profile.dpiLevels[level];
    const std::int32_t index = l.colourIndex.get();
    // A negative index, or one of 33 or more, falls back to the level's stored colour; index 11
    // gives palette entry 0x00FF00.
    if (index >= 0 && index < PaletteSize) return ColourPalette[static_cast<std::size_t>(index)];
    return l.colour.get();
}

ProfileRecord DefaultProfile(int p, const SensitivityBlock& sensitivity,
                             const PointerSettings& pointer) {
    ProfileRecord r{};
    for (int b = 0; b < ButtonCount; ++b) {
        auto& action = r.buttons[b].action;
        action = FindFunctionTemplate(DefaultButtonItems[b])->action;
        // The template's action is copied first, and then buttonNumber is set so each button
        // carries its own index, 0 to 6.
        action.buttonNumber = static_cast<std::uint8_t>(b);
    }
    std::memcpy(MutableBytesOf(r).subspan(SensitivityOffset).data(), sensitivity.data(),
                sensitivity.size());
    r.profileName.set(Utf8ToUtf16("Default" + std::to_string(p + 1)));
    r.pointer = pointer;
    // The checksum is stored last, after the name, sensitivity and pointer bytes are in place, so
    // it covers them all.
    StoreProfileChecksum(r);
    return r;
}

}  // namespace korvane
