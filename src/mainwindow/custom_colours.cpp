/*
 * Keeps sixteen colour slots in memory and turns them into and out of the text file. Load empties
 * every slot, reads at most ReadLimit bytes and parses each line only against its own slot's key.
 * Save writes Text's sixteen lines through ReplaceFile after creating the folder. Set, value and
 * Colour ignore slots outside the sixteen, while Find and FreeSlot search only the nine shown
 * slots.
 */
#include "mainwindow/custom_colours.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

namespace {

// Sixteen canonical lines take about 300 bytes; more than this is not read.
constexpr std::size_t ReadLimit = 4096;
constexpr std::uint32_t LargestColour = 0xFFFFFF;
// This is the written form of an empty slot: -1 printed as unsigned comes out as FFFFFFFF, so
// reading it back has to give an empty slot.
constexpr std::uint32_t EmptyText = 0xFFFFFFFF;

std::string KeyOf(int slot) {
    // Slot 0 gives "ColorA" and slot 15 gives "ColorP".
    return std::string("Color") + static_cast<char>('A' + slot);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "ColorX=" and one to eight hexadecimal digits (a 0x before them and blanks around them
// allowed); anything else is no colour.
std::int32_t ParseLine(std::string_view line, int slot) {
    const std::string key = KeyOf(slot) + "=";
    // A line counts only for its own slot's key: "ColorC=FF" read as the second line leaves slot 1
    // empty.
    if (!line.starts_with(key)) return EmptyCustomColour;
    std::string_view rest = line.substr(key.size());
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
    if (rest.starts_with("0x") || rest.starts_with("0X")) rest.remove_prefix(2);
    // Allowing at most eight digits also keeps the shifts below within 32 bits.
    if (rest.empty() || rest.size() > 8) return EmptyCustomColour;
    std::uint32_t value = 0;
    for (const char c : rest) {
        const int digit = HexDigit(c);
        if (digit < 0) return EmptyCustomColour;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // For "ColorB= 0x00FF8000 " the blanks and the 0x go, the digits give 0xFF8000, and slot 1
    // holds that value; 0x1000000 would exceed 24 bits and read as empty.
    if (value == EmptyText || value > LargestColour) return EmptyCustomColour;
    return static_cast<std::int32_t>(value);
}

}  // namespace

CustomColours::CustomColours(std::filesystem::path file) : file_(std::move(file)) {
    slots_.fill(EmptyCustomColour);
}

void CustomColours::Load() {
    slots_.fill(EmptyCustomColour);
    const FileContent content = ReadFile(file_, ReadLimit);
    if (content.state == FileContent::State::Unreadable) {
        notices.add({FileNoticeKind::ColoursUnreadable, file_, content.reason});
    }
    if (!content.read()) return;
    // More bytes than the limit mean the text was cut.
    const bool cut = content.bytes.size() > ReadLimit;
    const std::string_view text(reinterpret_cast<const char*>(content.bytes.data()),
                                std::min(content.bytes.size(), ReadLimit));
    std::size_t start = 0;
    // Lines after the sixteenth are ignored, and slots after the last line stay empty.
    for (int slot = 0; slot < CustomColourSlots && start < text.size(); ++slot) {
        const std::size_t end = text.find('\n', start);
        // The last line read may go on beyond the limit: it is not read at all.
        if (end == std::string_view::npos && cut) break;
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        // Text writes CR LF line ends, and a bare LF reads the same way.
        if (line.ends_with('\r')) line.remove_suffix(1);
        slots_[static_cast<std::size_t>(slot)] = ParseLine(line, slot);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

SaveResult CustomColours::Save() const {
    const std::string text = Text();
    std::error_code error;
    // The folder's error is not checked here; only ReplaceFile's result goes back.
    std::filesystem::create_directory(file_.parent_path(), error);
    return ReplaceFile(file_,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void CustomColours::Set(int slot, std::int32_t value) {
    if (slot < 0 || slot >= CustomColourSlots) return;
    // Any negative value empties the slot, and other values keep their low 24 bits: 0x12345678 is
    // stored as 0x345678.
    slots_[static_cast<std::size_t>(slot)] =
        value < 0 ? EmptyCustomColour : static_cast<std::int32_t>(value & LargestColour);
}

std::int32_t CustomColours::value(int slot) const {
    if (slot < 0 || slot >= CustomColourSlots) return EmptyCustomColour;
    return slots_[static_cast<std::size_t>(slot)];
}

TColor CustomColours::Colour(int slot) const {
    const std::int32_t v = value(slot);
    return v == EmptyCustomColour ? 0 : v;
}

int CustomColours::Find(TColor colour) const {
    for (int slot = 0; slot < ShownCustomColours; ++slot) {
        if (slots_[static_cast<std::size_t>(slot)] == colour) return slot;
    }
    return -1;
}

int CustomColours::FreeSlot() const {
    return Find(EmptyCustomColour);
}

std::string CustomColours::Text() const {
    std::string text;
    for (int slot = 0; slot < CustomColourSlots; ++slot) {
        char line[32];
        // %06X pads to six digits, so 0xFF8000 in slot 1 writes "ColorB=FF8000" followed by CR LF.
        std::snprintf(line, sizeof line, "%s=%06X\r\n", KeyOf(slot).c_str(),
                      static_cast<unsigned>(slots_[static_cast<std::size_t>(slot)]));
        text += line;
    }
    return text;
}

}  // namespace korvane
