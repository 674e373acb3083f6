/*
 * Holds two tables and the lookups over them. The button function templates pair menu texts with
 * the ButtonAction the device receives. The 256-row key table, indexed by Windows virtual-key
 * code, gives a display name and a device key code. Each table is a function-local static built on
 * the first call, so the string_views and references handed out stay valid for the rest of the
 * program. Lookups are linear scans. KeyFromVirtualKey and KeyFromCode map between the two key
 * numberings in opposite directions, telling the keypad from the separate navigation block by an
 * extended flag.
 */
#include "configuration/button_functions.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "configuration/checksum.h"

namespace korvane {

namespace {

// One step of an action's event list: a device key or mouse code and whether it is pressed or
// released.
struct Event {
    std::uint8_t code;
    bool press;
};
constexpr bool Down = true;
constexpr bool Up = false;

// Device key codes of the left modifiers, the same values the key table gives L-CTRL, L-ALT and
// L-SUPER.
constexpr std::uint8_t LCtrl = 0x7F;
constexpr std::uint8_t LAlt = 0x83;
constexpr std::uint8_t LWin = 0x85;

// Events are stored in order, so each list must fit eventCodes; the longest list used here has
// six. checkByte is the event count XORed with CheckConstant, so an empty list yields
// CheckConstant itself.
ButtonAction MakeAction(std::uint8_t kind, std::uint8_t functionCode, std::uint8_t singleCode,
                        std::initializer_list<Event> events) {
    ButtonAction a{};
    a.kind = kind;
    a.functionCode = functionCode;
    a.singleCode = singleCode;
    for (const Event& e : events) {
        a.eventCodes[a.eventCount] = e.code;
        a.setPress(a.eventCount, e.press);
        ++a.eventCount;
    }
    a.checkByte = static_cast<std::uint8_t>(a.eventCount ^ CheckConstant);
    return a;
}

// Takes the popup mode last, with None as default, so plain functions can leave it out; the struct
// keeps it before the action.
FunctionTemplate T(std::string_view item, std::string_view submenu, std::string_view caption,
                   int textIndex, std::string_view text, ButtonAction action,
                   PopupMode mode = PopupMode::None) {
    return {item, submenu, caption, textIndex, text, mode, action};
}

// A key shortcut: modifier down, key down, key up, modifier up.
ButtonAction Shortcut(std::uint8_t kind, std::uint8_t functionCode, std::uint8_t modifier,
                      std::uint8_t key) {
    return MakeAction(kind, functionCode, 0,
                      {{modifier, Down}, {key, Down}, {key, Up}, {modifier, Up}});
}

const std::vector<FunctionTemplate>& Templates() {
    static const std::vector<FunctionTemplate> table = [] {
        // One action shared by both macro entries; MacroTemplate reads it through the first entry,
        // so MacroManagement must stay first.
        const ButtonAction macro = MakeAction(KindMacro, 0x07, 0, {});
        // Key codes below come from the key table, where A..Z are 0x01..0x1A and F1..F12 are
        // 0x45..0x50. Thus Copy's 0x03 is C and CloseWindow's 0x48 is F4, while Max presses Alt,
        // Spacebar (0x39), then X (0x18). The multimedia and window singleCodes match key table
        // rows, e.g. PreviousTrack's 0x7A is the Prev Track row.
        return std::vector<FunctionTemplate>{
            T("MacroManagement", "Macro", "Management", 54, "Macro Manager", macro,
              PopupMode::MacroManager),
            T("MacroSelect", "Macro", "Select", 55, "Select", macro, PopupMode::MacroSelection),
            T("MouseBtnLeft", "", "Mouse Btn Left", 13, "Left Click",
              MakeAction(0, 0x0D, MouseLeft, {})),
            T("MouseBtnRight", "", "Mouse Btn Right", 14, "Right Click",
              MakeAction(0, 0x0E, MouseRight, {})),
            T("MouseBtnMid", "", "Mouse Btn Mid", 15, "Middle button",
              MakeAction(0, 0x0F, MouseMiddle, {})),
            T("MouseBtn5F", "", "Mouse Btn 5(F)", 21, "Forward",
              MakeAction(0, 0x15, MouseForward, {})),
            T("MouseBtn4B", "", "Mouse Btn 4(B)", 20, "Back", MakeAction(0, 0x14, MouseBack, {})),
            T("DpiCycle", "", "DPI", 30, "DPI Switch", MakeAction(KindDpi, 0x1E, 0, {})),
            T("DpiInc", "", "Dpi+", 31, "DPI+", MakeAction(KindDpi, 0x1F, 0, {})),
            T("DpiDec", "", "Dpi-", 32, "DPI-", MakeAction(KindDpi, 0x20, 0, {})),
            T("MouseBtnLDBClick", "", "Mouse Btn L DB Click", 16, "Double Click",
              MakeAction(0, 0x10, 0,
                         {{MouseLeft, Down}, {MouseLeft, Up}, {MouseLeft, Down}, {MouseLeft, Up}})),
            T("FireKey", "", "Fire Key", 4, "Fire Key",
              MakeAction(0, 0x04, 0,
                         {{MouseLeft, Down},
                          {MouseLeft, Up},
                          {MouseLeft, Down},
                          {MouseLeft, Up},
                          {MouseLeft, Down},
                          {MouseLeft, Up}})),
            T("MediaCenter", "MultiMedia", "MediaCenter", 22, "Media player",
              MakeAction(KindMultimedia, 0x16, 0x7C, {})),
            T("PreviousTrack", "MultiMedia", "Previous Track", 23, "Prev Track",
              MakeAction(KindMultimedia, 0x17, 0x7A, {})),
            T("NextTrack", "MultiMedia", "Next Track", 24, "Next Track",
              MakeAction(KindMultimedia, 0x18, 0x7B, {})),
            T("PlayPause", "MultiMedia", "Play/Pause", 25, "Play / pause",
              MakeAction(KindMultimedia, 0x19, 0x78, {})),
            T("Stop", "MultiMedia", "Stop", 26, "Stop", MakeAction(KindMultimedia, 0x1A, 0x79, {})),
            T("Mute", "MultiMedia", "Mute", 27, "Mute", MakeAction(KindMultimedia, 0x1B, 0x75, {})),
            T("VolInc", "MultiMedia", "Vol+", 28, "Volume+",
              MakeAction(KindMultimedia, 0x1C, 0x77, {})),
            T("VolDec", "MultiMedia", "Vol-", 29, "Volume-",
              MakeAction(KindMultimedia, 0x1D, 0x76, {})),
            T("Copy", "Editor", "Copy", 36, "Copy", Shortcut(KindEditing, 0x24, LCtrl, 0x03)),
            T("Cut", "Editor", "Cut", 37, "Cut", Shortcut(KindEditing, 0x25, LCtrl, 0x18)),
            T("New", "Editor", "New", 38, "New", Shortcut(KindEditing, 0x26, LCtrl, 0x0E)),
            T("Open", "Editor", "Open", 39, "Open", Shortcut(KindEditing, 0x27, LCtrl, 0x0F)),
            T("Paste", "Editor", "Paste", 40, "Paste", Shortcut(KindEditing, 0x28, LCtrl, 0x16)),
            T("Print", "Editor", "Print", 41, "Print", Shortcut(KindEditing, 0x29, LCtrl, 0x10)),
            T("Repeat", "Editor", "Repeat", 42, "Redo", Shortcut(KindEditing, 0x2A, LCtrl, 0x19)),
            T("Save", "Editor", "Save", 43, "Save", Shortcut(KindEditing, 0x2B, LCtrl, 0x13)),
            T("SelectAll", "Editor", "Select All", 44, "Select All",
              Shortcut(KindEditing, 0x2C, LCtrl, 0x01)),
            T("Cancel", "Editor", "Cancel", 45, "Undo", Shortcut(KindEditing, 0x2D, LCtrl, 0x1A)),
            T("MyComputer", "Window", "My Computer", 46, "My computer",
              MakeAction(KindWindow, 0x2E, 0x7D, {})),
            T("WindowMail", "Window", "Mail", 58, "Mail", MakeAction(KindWindow, 0x3A, 0x74, {})),
            T("ACHome", "Window", "AC Home", 47, "WWW Home",
              MakeAction(KindWindow, 0x2F, 0x73, {})),
            T("WindowWebSearch", "Window", "WWW Search", 59, "WWW Search",
              MakeAction(KindWindow, 0x3B, 0x71, {})),
            T("CloseWindow", "Window", "CloseWindow", 48, "Close windows",
              Shortcut(KindWindow, 0x30, LAlt, 0x48)),
            T("Search", "Window", "Search", 49, "Search", Shortcut(KindWindow, 0x31, LCtrl, 0x06)),
            T("Max", "Window", "Max", 50, "Maximized",
              MakeAction(
                  KindWindow, 0x32, 0,
                  {{LAlt, Down}, {0x39, Down}, {0x39, Up}, {LAlt, Up}, {0x18, Down}, {0x18, Up}})),
            T("Min", "Window", "Min", 51, "Minimized",
              MakeAction(
                  KindWindow, 0x33, 0,
                  {{LAlt, Down}, {0x39, Down}, {0x39, Up}, {LAlt, Up}, {0x0E, Down}, {0x0E, Up}})),
            T("WindowFiles", "Window", "File", 60, "File", Shortcut(KindWindow, 0x3C, LAlt, 0x06)),
            T("WindowGUI", "Window", "Super", 57, "Super", MakeAction(KindWindow, 0x39, LWin, {})),
            T("Desktop", "Window", "Desktop", 52, "Show Desktop",
              Shortcut(KindWindow, 0x34, LWin, 0x04)),
            T("Execute", "Window", "Execute", 53, "Run", Shortcut(KindWindow, 0x35, LWin, 0x12)),
            T("MouseBtnRepeat", "", "MS Repeat", 18, "Mouse click",
              MakeAction(KindMouseFireKey, 0x12, 0, {}), PopupMode::MouseFireKey),
            T("KeyboardRepeat", "", "Keyboard Repeat", 17, "Keyboard keys",
              MakeAction(KindKeyboardFireKey, 0x11, 0, {}), PopupMode::KeyboardFireKey),
            T("HotKey", "", "Hot Key", 19, "Hot key", MakeAction(KindKeyCombination, 0x13, 0, {}),
              PopupMode::KeyCombination),
            T("KeyDisable", "", "Disable", 56, "Disable", MakeAction(KindDpi, 0x38, 0, {{0, Up}})),
        };
    }();
    return table;
}

std::array<KeyTableRow, 256> MakeKeyTable() {
    std::array<KeyTableRow, 256> t{};
    // Static because rows keep string_views into these strings, which must outlive this function
    // and the table it returns.
    static const std::array<std::string, 256> hexNames = [] {
        std::array<std::string, 256> names;
        const char* digits = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i)
            names[i] = std::string("0x") + digits[i >> 4] + digits[i & 15];
        return names;
    }();
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = {hexNames[i], 0};

    // Only names change here; these keys keep code 0 and so cannot be sent.
    const std::pair<unsigned, std::string_view> constantNames[] = {
        {0x01, "VK_LBUTTON"},
        {0x02, "VK_RBUTTON"},
        {0x03, "VK_CANCEL"},
        {0x04, "VK_MBUTTON"},
        {0x05, "VK_XBUTTON1"},
        {0x06, "VK_XBUTTON2"},
        {0x0C, "VK_CLEAR"},
        {0x10, "VK_SHIFT"},
        {0x11, "VK_CONTROL"},
        {0x12, "VK_MENU"},
        {0x15, "VK_KANA/VK_HANGEUL/VK_HANGUL"},
        {0x17, "VK_JUNJA"},
        {0x18, "VK_FINAL"},
        {0x19, "VK_HANJA/VK_KANJI"},
        {0x1C, "VK_CONVERT"},
        {0x1D, "VK_NONCONVERT"},
        {0x1E, "VK_ACCEPT"},
        {0x1F, "VK_MODECHANGE"},
        {0x29, "VK_SELECT"},
        {0x2A, "VK_PRINT"},
        {0x2B, "VK_EXECUTE"},
        {0x2F, "VK_HELP"},
        {0x5F, "VK_SLEEP"},
        {0x6C, "VK_SEPARATOR"},
        {0x92, "VK_OEM_NEC_EQUAL/VK_OEM_FJ_JISHO"},
        {0x93, "VK_OEM_FJ_MASSHOU"},
        {0x94, "VK_OEM_FJ_TOUROKU"},
        {0x95, "VK_OEM_FJ_LOYA"},
        {0x96, "VK_OEM_FJ_ROYA"},
        {0xDF, "VK_OEM_8"},
        {0xE1, "VK_OEM_AX"},
        {0xE2, "VK_OEM_102"},
        {0xE3, "VK_ICO_HELP"},
        {0xE4, "VK_ICO_00"},
        {0xE5, "VK_PROCESSKEY"},
        {0xE6, "VK_ICO_CLEAR"},
        {0xE7, "VK_PACKET"},
        {0xE9, "VK_OEM_RESET"},
        {0xEA, "VK_OEM_JUMP"},
        {0xEB, "VK_OEM_PA1"},
        {0xEC, "VK_OEM_PA2"},
        {0xED, "VK_OEM_PA3"},
        {0xEE, "VK_OEM_WSCTRL"},
        {0xEF, "VK_OEM_CUSEL"},
        {0xF0, "VK_OEM_ATTN"},
        {0xF1, "VK_OEM_FINISH"},
        {0xF2, "VK_OEM_COPY"},
        {0xF3, "VK_OEM_AUTO"},
        {0xF4, "VK_OEM_ENLW"},
        {0xF5, "VK_OEM_BACKTAB"},
        {0xF6, "VK_ATTN"},
        {0xF7, "VK_CRSEL"},
        {0xF8, "VK_EXSEL"},
        {0xF9, "VK_EREOF"},
        {0xFA, "VK_PLAY"},
        {0xFB, "VK_ZOOM"},
        {0xFC, "VK_NONAME"},
        {0xFD, "VK_PA1"},
        {0xFE, "VK_OEM_CLEAR"},
    };
    for (const auto& [vk, name] : constantNames) t[vk].name = name;
    // Static for the same reason as hexNames.
    static const std::array<std::string, 12> fKeysHigh = [] {
        std::array<std::string, 12> names;
        for (int i = 0; i < 12; ++i) names[i] = "F" + std::to_string(13 + i);
        return names;
    }();
    // 0x7C + 11 = 0x87 is F24; these rows keep code 0.
    for (unsigned i = 0; i < 12; ++i) t[0x7C + i].name = fKeysHigh[i];

    const std::pair<unsigned, KeyTableRow> keys[] = {
        {0x08, {"Backspace", 0x29}},   {0x09, {"TAB", 0x2A}},
        {0x0D, {"Enter", 0x32}},       {0x13, {"Pause", 0x53}},
        {0x14, {"CapsLock", 0x2E}},    {0x1B, {"Esc", 0x44}},
        {0x20, {"Spacebar", 0x39}},    {0x21, {"PageUp", 0x42}},
        {0x22, {"PageDown", 0x43}},    {0x23, {"End", 0x41}},
        {0x24, {"Home", 0x40}},        {0x25, {"Left", 0x3C}},
        {0x26, {"Up", 0x3E}},          {0x27, {"Right", 0x3D}},
        {0x28, {"Down", 0x3F}},        {0x2C, {"PrintScreen", 0x51}},
        {0x2D, {"Insert", 0x3A}},      {0x2E, {"Delete", 0x3B}},
        {0x5B, {"L-SUPER", 0x85}},     {0x5C, {"R-SUPER", 0x86}},
        {0x5D, {"Menu", 0x54}},        {0x6A, {"NPAD *", 0x68}},
        {0x6B, {"NPAD +", 0x6B}},      {0x6D, {"NPAD -", 0x6A}},
        {0x6E, {"NPAD .", 0x69}},      {0x6F, {"NPAD /", 0x67}},
        {0x90, {"NumLock", 0x5C}},     {0x91, {"ScrollLock", 0x52}},
        {0xA0, {"L-SHIFT", 0x81}},     {0xA1, {"R-SHIFT", 0x82}},
        {0xA2, {"L-CTRL", 0x7F}},      {0xA3, {"R-CTRL", 0x80}},
        {0xA4, {"L-ALT", 0x83}},       {0xA5, {"R-ALT", 0x84}},
        {0xA6, {"WWW Back", 0x6D}},    {0xA7, {"WWW Forward", 0x6E}},
        {0xA8, {"WWW Refresh", 0x70}}, {0xA9, {"WWW Stop", 0x6F}},
        {0xAA, {"WWW Search", 0x71}},  {0xAB, {"WWW Favorites", 0x72}},
        {0xAC, {"WWW Home", 0x73}},    {0xAD, {"Mute", 0x75}},
        {0xAE, {"Volume-", 0x76}},     {0xAF, {"Volume+", 0x77}},
        {0xB0, {"Next Track", 0x7B}},  {0xB1, {"Prev Track", 0x7A}},
        {0xB2, {"Stop", 0x79}},        {0xB3, {"Play/Pause", 0x78}},
        {0xB4, {"E-Mail", 0x74}},      {0xB5, {"MediaSelect", 0x7C}},
        {0xB6, {"MyComputer", 0x7D}},  {0xB7, {"Calculator", 0x7E}},
        {0xBA, {";:", 0x2F}},          {0xBB, {"=+", 0x27}},
        {0xBC, {",<", 0x34}},          {0xBD, {"-_", 0x26}},
        {0xBE, {".>", 0x35}},          {0xBF, {"/?", 0x36}},
        {0xC0, {"`~", 0x1B}},          {0xDB, {"[{", 0x2B}},
        {0xDC, {"\\|", 0x2D}},         {0xDD, {"]}", 0x2C}},
        {0xDE, {"'\"", 0x30}},
    };
    for (const auto& [vk, row] : keys) t[vk] = row;

    static constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static constexpr std::string_view keypad[] = {"NPAD 0", "NPAD 1", "NPAD 2", "NPAD 3", "NPAD 4",
                                                  "NPAD 5", "NPAD 6", "NPAD 7", "NPAD 8", "NPAD 9"};
    static constexpr std::string_view letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                   "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                   "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static constexpr std::string_view fKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                 "F7", "F8", "F9", "F10", "F11", "F12"};
    // The device gives '1'..'9' the codes 0x1C..0x24 and '0' the next one, 0x25, so '0' cannot be
    // computed with the others.
    constexpr std::uint8_t digitCodes[] = {0x25, 0x1C, 0x1D, 0x1E, 0x1F,
                                           0x20, 0x21, 0x22, 0x23, 0x24};
    for (unsigned i = 0; i < 10; ++i) {
        t[0x30 + i] = {digits[i], digitCodes[i]};
        // NPAD 0..9 are VK 0x60..0x69 and device codes 0x5D..0x66; NPAD 7, for instance, is VK
        // 0x67 with code 0x64.
        t[0x60 + i] = {keypad[i], static_cast<std::uint8_t>(0x5D + i)};
    }
    // Letter VKs 0x41..0x5A get device codes 0x01..0x1A.
    for (unsigned i = 0; i < 26; ++i) t[0x41 + i] = {letters[i], static_cast<std::uint8_t>(1 + i)};
    for (unsigned i = 0; i < 12; ++i) t[0x70 + i] = {fKeys[i], static_cast<std::uint8_t>(0x45 + i)};
    return t;
}

}  // namespace

// The span views the static vector, so it stays valid for the program's lifetime.
std::span<const FunctionTemplate> FunctionTemplates() {
    return Templates();
}

// Exact, case-sensitive match on item; the first template with that name wins, or nullptr when
// none has it.
const FunctionTemplate* FindFunctionTemplate(std::string_view item) {
    for (const auto& t : Templates()) {
        if (t.item == item) return &t;
    }
    return nullptr;
}

const ButtonAction& MacroTemplate() {
    return Templates().front().action;
}

// Requiring textIndex to equal functionCode leaves out both macro entries (code 0x07, indexes 54
// and 55). So code 0x07 gives an empty name, while 0x0D finds MouseBtnLeft's "Left Click".
std::string_view FunctionNameByCode(std::uint8_t functionCode) {
    for (const auto& t : Templates()) {
        if (t.action.functionCode == functionCode && t.textIndex == functionCode) {
            return t.englishText;
        }
    }
    return {};
}

// Built on the first call and shared by every lookup after it.
const std::array<KeyTableRow, 256>& KeyTable() {
    static const std::array<KeyTableRow, 256> table = MakeKeyTable();
    return table;
}

// A VK above 255 gives an empty name and code 0, like a row with no device code. Without the
// extended flag the navigation and Clear keys are read as their keypad twins: 0x24 becomes VK
// 0x67, "NPAD 7", code 0x64, while 0x24 with the flag stays "Home", 0x40.
KeyName KeyFromVirtualKey(unsigned vk, bool extended) {
    if (vk > 255) return {{}, 0};
    // No row holds KeypadEnterCode, so the extended Enter is answered here rather than from the
    // table.
    if (extended && vk == 0x0D) return {"NPAD Enter", KeypadEnterCode};
    if (!extended) {
        constexpr std::pair<unsigned, unsigned> keypadKeys[] = {
            {0x0C, 0x65}, {0x21, 0x69}, {0x22, 0x63}, {0x23, 0x61}, {0x24, 0x67}, {0x25, 0x64},
            {0x26, 0x68}, {0x27, 0x66}, {0x28, 0x62}, {0x2D, 0x60}, {0x2E, 0x6E}};
        for (const auto& [from, to] : keypadKeys) {
            if (vk == from) {
                vk = to;
                break;
            }
        }
    }
    const auto& row = KeyTable()[vk];
    return {row.name, row.code};
}

// Codes 0 and 0x8E upward are refused before the scan. The scan returns the lowest VK whose row
// has the code. Codes 0x3A..0x43 (Insert, Delete, the arrows, Home, End, PageUp, PageDown) are
// flagged extended, so KeyFromVirtualKey maps the result back: 0x40 gives VK 0x24 extended, which
// reads back as Home, 0x40.
std::optional<VirtualKey> KeyFromCode(std::uint8_t code) {
    if (code == 0 || code >= 0x8E) return std::nullopt;
    // Needed because the scan would never find 0x6C; it returns Enter's VK with the extended flag.
    if (code == KeypadEnterCode) return VirtualKey{0x0D, true};
    const auto& table = KeyTable();
    for (std::size_t vk = 0; vk < table.size(); ++vk) {
        if (table[vk].code == code) {
            return VirtualKey{static_cast<std::uint8_t>(vk), code >= 0x3A && code <= 0x43};
        }
    }
    return std::nullopt;
}

std::string_view EventCodeName(std::uint8_t code) {
    constexpr std::string_view mouseNames[] = {"Left", "Right", "Middle", "Backward", "Forward"};
    // mouseNames is indexed by code - MouseLeft, so the five constants must be consecutive in this
    // order.
    if (code >= MouseLeft && code <= MouseForward) return mouseNames[code - MouseLeft];
    // Tested before KeyFromCode, which would turn this code into VK 0x0D and so name it "Enter".
    if (code == KeypadEnterCode) return "NPAD Enter";
    if (auto key = KeyFromCode(code)) return KeyTable()[key->vk].name;
    return {};
}

}  // namespace korvane
