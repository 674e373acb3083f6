#pragma once
// The built-in button function templates and the key table: the device's vocabulary of button
// functions and the map from virtual-key codes to key names and device key codes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "configuration/macro_record.h"

namespace korvane {

// The pop-up window mode that a template's menu item opens, or None for plain functions.
enum class PopupMode : int {
    None = -1,
    KeyCombination = 0,
    MouseFireKey = 1,
    KeyboardFireKey = 2,
    MacroManager = 3,
    MacroSelection = 4,
};

struct FunctionTemplate {
    std::string_view item;     // menu item name, e.g. "MouseBtnLeft"
    std::string_view submenu;  // "Macro", "MultiMedia", "Editor", "Window" or empty
    std::string_view designCaption;
    int textIndex;                 // language entry of the item's caption
    std::string_view englishText;  // that entry in English
    PopupMode popupMode;
    ButtonAction action;
};

inline constexpr int FunctionTemplateCount = 45;
// All templates; MacroManagement and MacroSelect share the first action (the macro template),
// so 46 menu items map onto 45 distinct actions.
std::span<const FunctionTemplate> FunctionTemplates();
const FunctionTemplate* FindFunctionTemplate(std::string_view item);
// The template whose action every new macro receives.
const ButtonAction& MacroTemplate();
// English name of a function by its functionCode (the caption a button holding it shows);
// empty when no template has the code.
std::string_view FunctionNameByCode(std::uint8_t functionCode);

struct KeyTableRow {
    std::string_view name;
    std::uint8_t code;  // device key code; 0 = cannot be sent
};

// Codes of this table range from 0x01 to 0x86; the keypad Enter is 0x6C outside the table.
inline constexpr std::uint8_t KeypadEnterCode = 0x6C;
const std::array<KeyTableRow, 256>& KeyTable();

struct KeyName {
    std::string_view name;
    std::uint8_t code;
};
// Name and device code for a virtual key; keys that exist on the keypad are taken as their
// keypad keys unless the extended flag says they come from the separate block.
KeyName KeyFromVirtualKey(unsigned vk, bool extended);

struct VirtualKey {
    std::uint8_t vk;
    bool extended;
};
std::optional<VirtualKey> KeyFromCode(std::uint8_t code);

// Display name of an event code: a key name, or "Left", "Right", "Middle", "Backward",
// "Forward" for the mouse buttons; empty for unknown codes.
std::string_view EventCodeName(std::uint8_t code);

}  // namespace korvane
