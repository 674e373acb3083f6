/*
 * Turns profile records into English text for korvanectl. DescribeButton picks its wording from a
 * button's kind: key combinations and macros list or count their events, fire keys add a repeat
 * count, and anything else is a function named by its code. PrintProfile prints a whole profile,
 * using DescribeButton for the buttons and ReportRateText for the rate. Unknown event codes,
 * function codes and rates are printed as numbers rather than refused, and names taken from files
 * go through PrintableText.
 */
#include "cli/profile_text.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "configuration/button_functions.h"
#include "configuration/printable_text.h"
#include "device/level_encoding.h"

namespace korvane::cli {

namespace {

// An unnamed code prints as two hex digits, e.g. 200 as 0xC8; the 8-byte buffer holds that with
// room to spare.
std::string CodeName(std::uint8_t code) {
    auto name = EventCodeName(code);
    if (!name.empty()) return std::string(name);
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

std::string EventList(const ButtonAction& action) {
    std::string text;
    // Never more than MaxEvents events, whatever eventCount says; each prints as its code name
    // followed by down or up, joined with commas.
    const int count = std::min<int>(action.eventCount, MaxEvents);
    for (int i = 0; i < count; ++i) {
        if (!text.empty()) text += ", ";
        text += CodeName(action.eventCodes[i]) + (action.isPress(i) ? " down" : " up");
    }
    return text;
}

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    // The width comes from `digits`: Hex(7, 2) gives 0x07.
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

}  // namespace

std::string DescribeButton(const MacroRecord& button) {
    const ButtonAction& action = button.action;
    switch (action.kindLow()) {
        case KindKeyCombination:
            return "Key combination: " + EventList(action);
        case KindKeyboardFireKey:
        case KindMouseFireKey: {
            // A nonzero singleCode names the key; otherwise the event list is shown.
            std::string key =
                action.singleCode != 0 ? CodeName(action.singleCode) : EventList(action);
            return std::string(action.kindLow() == KindMouseFireKey ? "Mouse" : "Keyboard") +
                   " fire key: " + key + ", " + std::to_string(button.repeatCount) + " times";
        }
        case KindMacro: {
            // What the device gets: never more than its 40 events.
            const int events = std::min<int>(action.eventCount, MaxEvents);
            return "Macro \"" + PrintableText(Utf16ToUtf8(button.name.get())) + "\" (" +
                   std::to_string(events) + " events)";
        }
        // Any other kind is a plain function looked up by its code, shown in hex when it has no
        // name.
        default: {
            auto name = FunctionNameByCode(action.functionCode);
            if (!name.empty()) return std::string(name);
            return "Unknown function " + Hex(action.functionCode, 2);
        }
    }
}

std::string ReportRateText(std::uint8_t code) {
    switch (code) {
        case Rate125:
            return "125 Hz";
        case Rate250:
            return "250 Hz";
        case Rate500:
            return "500 Hz";
        case Rate1000:
            return "1000 Hz";
        default:
            return "unknown (" + std::to_string(code) + ")";
    }
}

void PrintProfile(std::ostream& out, const ProfileRecord& profile) {
    // Names come from files that anyone may have made: printed with control characters escaped.
    out << "Name:        " << PrintableText(Utf16ToUtf8(profile.profileName.get())) << "\n";
    out << "Executable:  " << PrintableText(Utf16ToUtf8(profile.exePath.get())) << "\n";
    out << "Buttons:\n";
    for (int b = 0; b < ButtonCount; ++b) {
        out << "  " << b + 1 << "  " << DescribeButton(profile.buttons[b]) << "\n";
    }
    out << "DPI levels:\n";
    // A level out of range is marked where an apply sends it.
    const int active = ValidLevel(profile.currentDpiLevel);
    for (int i = 0; i < DpiLevelCount; ++i) {
        const auto& level = profile.dpiLevels[i];
        // An index of DpiLevelCount or more prints as unknown DPI instead of being looked up.
        const std::string dpi = level.dpiIndex < DpiLevelCount
                                    ? std::to_string(DpiValues[level.dpiIndex]) + " DPI"
                                    : "unknown DPI";
        const std::uint32_t colour = LevelColour(profile, i);
        char rgb[32];
        // The colour's low byte is printed first: 0x0000FF prints as #FF0000.
        std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                      (colour >> 16) & 0xFF);
        out << "  " << i + 1 << "  " << dpi << "  colour " << rgb
            << (level.enabled ? "" : "  (off)") << (i == active ? "  (active)" : "") << "\n";
    }
    out << "Report rate: " << ReportRateText(profile.reportRate) << "\n";
    const auto& pointer = profile.pointer;
    // A page-wise wheel is shown as one screen per notch instead of a line count.
    out << "Pointer:     speed " << pointer.pointerSpeed.get() << ", precision "
        << (pointer.enhancePrecision ? "on" : "off") << ", double-click "
        << pointer.doubleClickTime.get() << " ms, wheel "
        << (pointer.scrollPage ? std::string("one screen")
                               : std::to_string(pointer.scrollLines.get()) + " lines")
        << " per notch\n";
}

}  // namespace korvane::cli
