#include "platform/core/evdev_keys.h"

#include <array>
#include <utility>

namespace korvane {

namespace {

// Key codes of linux/input-event-codes.h, kept here so that the table reads as a list.
// Keypad keys map to their number-lock-on virtual keys, the separate block's keys to the
// extended virtual keys, as a Windows keyboard hook reports them.
constexpr std::pair<std::uint8_t, WindowsKey> Keys[] = {
    {1, {0x1B, false}},  // Esc
    {2, {0x31, false}},   {3, {0x32, false}},  {4, {0x33, false}},  {5, {0x34, false}},
    {6, {0x35, false}},   {7, {0x36, false}},  {8, {0x37, false}},  {9, {0x38, false}},
    {10, {0x39, false}},  {11, {0x30, false}},  // 1 to 9, 0
    {12, {0xBD, false}},                        // minus
    {13, {0xBB, false}},                        // equal
    {14, {0x08, false}},                        // backspace
    {15, {0x09, false}},                        // tab
    {16, {'Q', false}},   {17, {'W', false}},  {18, {'E', false}},  {19, {'R', false}},
    {20, {'T', false}},   {21, {'Y', false}},  {22, {'U', false}},  {23, {'I', false}},
    {24, {'O', false}},   {25, {'P', false}},  {26, {0xDB, false}},  // left brace
    {27, {0xDD, false}},                                             // right brace
    {28, {0x0D, false}},                                             // enter
    {29, {0xA2, false}},                                             // left ctrl
    {30, {'A', false}},   {31, {'S', false}},  {32, {'D', false}},  {33, {'F', false}},
    {34, {'G', false}},   {35, {'H', false}},  {36, {'J', false}},  {37, {'K', false}},
    {38, {'L', false}},   {39, {0xBA, false}},  // semicolon
    {40, {0xDE, false}},                        // apostrophe
    {41, {0xC0, false}},                        // grave
    {42, {0xA0, false}},                        // left shift
    {43, {0xDC, false}},                        // backslash
    {44, {'Z', false}},   {45, {'X', false}},  {46, {'C', false}},  {47, {'V', false}},
    {48, {'B', false}},   {49, {'N', false}},  {50, {'M', false}},  {51, {0xBC, false}},  // comma
    {52, {0xBE, false}},                                                                  // dot
    {53, {0xBF, false}},                                                                  // slash
    {54, {0xA1, false}},  // right shift
    {55, {0x6A, false}},  // keypad *
    {56, {0xA4, false}},  // left alt
    {57, {0x20, false}},  // space
    {58, {0x14, false}},  // caps lock
    {59, {0x70, false}},  {60, {0x71, false}}, {61, {0x72, false}}, {62, {0x73, false}},
    {63, {0x74, false}},  {64, {0x75, false}}, {65, {0x76, false}}, {66, {0x77, false}},
    {67, {0x78, false}},  {68, {0x79, false}},                       // F1 to F10
    {69, {0x90, true}},                                              // num lock
    {70, {0x91, false}},                                             // scroll lock
    {71, {0x67, false}},  {72, {0x68, false}}, {73, {0x69, false}},  // keypad 7 8 9
    {74, {0x6D, false}},                                             // keypad -
    {75, {0x64, false}},  {76, {0x65, false}}, {77, {0x66, false}},  // keypad 4 5 6
    {78, {0x6B, false}},                                             // keypad +
    {79, {0x61, false}},  {80, {0x62, false}}, {81, {0x63, false}},  // keypad 1 2 3
    {82, {0x60, false}},                                             // keypad 0
    {83, {0x6E, false}},                                             // keypad .
    {87, {0x7A, false}},  {88, {0x7B, false}},                       // F11, F12
    {96, {0x0D, true}},                                              // keypad enter
    {97, {0xA3, true}},                                              // right ctrl
    {98, {0x6F, true}},                                              // keypad /
    {99, {0x2C, true}},                                              // print screen
    {100, {0xA5, true}},                                             // right alt
    {102, {0x24, true}},                                             // home
    {103, {0x26, true}},                                             // up
    {104, {0x21, true}},                                             // page up
    {105, {0x25, true}},                                             // left
    {106, {0x27, true}},                                             // right
    {107, {0x23, true}},                                             // end
    {108, {0x28, true}},                                             // down
    {109, {0x22, true}},                                             // page down
    {110, {0x2D, true}},                                             // insert
    {111, {0x2E, true}},                                             // delete
    {113, {0xAD, true}},                                             // mute
    {114, {0xAE, true}},                                             // volume down
    {115, {0xAF, true}},                                             // volume up
    {119, {0x13, false}},                                            // pause
    {125, {0x5B, true}},                                             // left meta
    {126, {0x5C, true}},                                             // right meta
    {127, {0x5D, true}},                                             // compose (menu)
    {128, {0xA9, true}},                                             // stop (browser)
    {140, {0xB7, true}},                                             // calculator
    {155, {0xB4, true}},                                             // mail
    {156, {0xAB, true}},                                             // bookmarks
    {157, {0xB6, true}},                                             // computer
    {158, {0xA6, true}},                                             // back
    {159, {0xA7, true}},                                             // forward
    {163, {0xB0, true}},                                             // next song
    {164, {0xB3, true}},                                             // play/pause
    {165, {0xB1, true}},                                             // previous song
    {166, {0xB2, true}},                                             // stop cd
    {172, {0xAC, true}},                                             // home page
    {173, {0xA8, true}},                                             // refresh
    {217, {0xAA, true}},                                             // search
    {226, {0xB5, true}},                                             // media
};

constexpr std::array<std::optional<WindowsKey>, EvdevCodeLimit> MakeTable() {
    std::array<std::optional<WindowsKey>, EvdevCodeLimit> table{};
    for (const auto& [code, key] : Keys) table[code] = key;
    return table;
}

constexpr auto Table = MakeTable();

}  // namespace

std::optional<WindowsKey> WindowsKeyFromEvdev(unsigned evdevCode) {
    if (evdevCode >= EvdevCodeLimit) return std::nullopt;
    return Table[evdevCode];
}

}  // namespace korvane
