#pragma once
// The skin files the program opens and, for each, the element names its code looks up.
// The generator refuses to write a skin that lacks one of them, and the skin test checks the
// written files against the same table.

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace skingen::contract {

using Names = std::span<const std::string_view>;

// The lists keep the grouping of the program's lookup tables.
// clang-format off

inline constexpr std::string_view kFrame[] = {
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5",
    "Buttons", "Sensitivity", "Macro", "Mode Settings", "Help",
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name",
    "BUTTON_MIN", "BUTTON_EXIT", "BUTTON_OK", "BUTTON_APPLY", "BUTTON_CANCEL", "WWW", "Reset",
    "Page position", "ProfileSelect", "MacroEdit", "Battery", "Battery Low Level",
    "ProfileSelectPage", "Create", "Load", "Save", "Edit", "Software Version"};

inline constexpr std::string_view kDevicePictures[] = {"MouseImage", "WebImage", "HintImage"};

inline constexpr std::string_view kButtonPage[] = {
    "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7",
    "BtnExt1", "BtnExt2", "BtnExt3", "BtnExt4", "BtnExt5", "BtnExt6", "BtnExt7"};

inline constexpr std::string_view kSensitivityPage[] = {
    "DPICheck1", "DPICheck2", "DPICheck3", "DPICheck4", "DPICheck5", "DPICheck6",
    "Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6",
    "DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6",
    "125Hz", "250Hz", "500Hz", "1000Hz", "Enhance pointer precision",
    "Spin Pointer Speed", "Slider Pointer Speed", "Spin Double Click Speed",
    "Slider Double Click Speed", "Spin scroll speed", "Scroll speed", "Radio one page",
    "Radio scrollspeed_ON_OFF"};

inline constexpr std::string_view kColourPage[] = {
    "Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6",
    "DPIColor1", "DPIColor2", "DPIColor3", "DPIColor4", "DPIColor5", "DPIColor6",
    "Standard Color", "Custom Color",
    "[0][0]", "[0][1]", "[0][2]", "[0][3]", "[0][4]", "[0][5]", "[0][6]",
    "[1][0]", "[1][1]", "[1][2]", "[1][3]", "[1][4]", "[1][5]", "[1][6]",
    "[2][0]", "[2][1]", "[2][2]", "[2][3]", "[2][4]", "[2][5]", "[2][6]",
    "[3][0]", "[3][1]", "[3][2]", "[3][3]", "[3][4]", "[3][5]", "[3][6]",
    "[4][0]", "[4][1]", "[4][2]", "[4][3]", "[4][4]",
    "UserDef1", "UserDef2", "UserDef3", "UserDef4", "UserDef5", "UserDef6", "UserDef7",
    "UserDef8", "UserDef9", "red_edit", "green_edit", "blue_edit", "rgb_edit",
    "current color", "color_select", "color_select_bar", "AppendToUser"};

inline constexpr std::string_view kHelpPage[] = {"Online", "Software Version", "Firmware Version", "WWW"};

// The macro manager, in the Macro page and in the pop-up window. The page chooses macros
// through "Macro_Select" only, so the macro list element belongs to the pop-up alone.
inline constexpr std::string_view kMacroManager[] = {
    "BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "Edit_Macro_Name", "Macro_Select",
    "BUTTON_Delay_ON", "BUTTON_Delay_OFF", "BUTTON_Delay_ON_FIXED", "BUTTON_LoopTimes",
    "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release", "BUTTON_Start_Record",
    "BUTTON_List_key_sequence", "Edit_Times", "Edit_Fixed_Delay", "BUTTON_New",
    "BUTTON_Delete", "ImPort", "Export"};
inline constexpr std::string_view kMacroList[] = {"BUTTON_List_MacroName"};

// OK and cancel of the pop-up window, the Macro page and the profile editor.
inline constexpr std::string_view kOkCancel[] = {"OK", "Cancel"};
inline constexpr std::string_view kCloseBox[] = {"Exit"};

inline constexpr std::string_view kKeyCombination[] = {"None", "Ctrl", "Shift", "Alt", "Win+", "Single Key"};
inline constexpr std::string_view kFireKey[] = {"btn", "speed", "times"};
inline constexpr std::string_view kSelectMacro[] = {"Macro", "repeat1", "repeat2", "repeat3"};
inline constexpr std::string_view kProfileEditor[] = {"Profile name", "Gaming path to executeable",
                                         "browser1"};

inline constexpr std::string_view kDialogNotice[] = {"BUTTON_OK", "BUTTON_EXIT"};
inline constexpr std::string_view kDialogCancel[] = {"BUTTON_CANCEL"};

// clang-format on

enum class Role { Window, Page };

struct SkinFile {
    std::string_view file;
    Role role;
    std::vector<Names> required;
};

inline const std::vector<SkinFile>& skinFiles() {
    static const std::vector<SkinFile> files = {
        {"skin_config.ini", Role::Window, {kFrame, kDevicePictures}},
        {"skin_main_control.ini", Role::Page, {kButtonPage}},
        {"skin_VX18_main_control.ini", Role::Page, {kButtonPage}},
        {"skin_sensitivity.ini", Role::Page, {kSensitivityPage}},
        {"skin_macro_manager.ini", Role::Page, {kMacroManager, kOkCancel}},
        {"skin_color_control.ini", Role::Page, {kColourPage, kDevicePictures}},
        {"skin_help_control.ini", Role::Page, {kHelpPage, kDevicePictures}},
        {"skin_shortcut.ini", Role::Window, {kKeyCombination, kOkCancel, kCloseBox}},
        {"skin_fire_click.ini", Role::Window, {kFireKey, kOkCancel, kCloseBox}},
        {"skin_fire_button.ini", Role::Window, {kFireKey, kOkCancel, kCloseBox}},
        {"skin_macro_manager_pop.ini",
         Role::Window,
         {kMacroManager, kMacroList, kOkCancel, kCloseBox}},
        {"skin_select_macro.ini", Role::Window, {kSelectMacro, kOkCancel, kCloseBox}},
        {"skin_profile.ini", Role::Window, {kProfileEditor, kOkCancel, kCloseBox}},
        {"skin_reset_warn.ini", Role::Window, {kDialogNotice, kDialogCancel}},
        {"skin_click_warn.ini", Role::Window, {kDialogNotice}},
        {"skin_macro_set_warn.ini", Role::Window, {kDialogNotice}},
        {"skin_delete_macro_warn.ini", Role::Window, {kDialogNotice, kDialogCancel}},
    };
    return files;
}

// The frame skin whose "Page position" element holds the page skins.
inline constexpr std::string_view kFrameFile = "skin_config.ini";
inline constexpr std::string_view kPagePosition = "Page position";

// Slider thumbs, loaded by every skin from the skin folder.
inline constexpr std::array<std::string_view, 8> kArrowFiles = {
    "scroll_arrow_up.bmp",       "scroll_arrow_up_dis.bmp",   "scroll_arrow_down.bmp",
    "scroll_arrow_down_dis.bmp", "scroll_arrow_left.bmp",     "scroll_arrow_left_dis.bmp",
    "scroll_arrow_right.bmp",    "scroll_arrow_right_dis.bmp"};

inline constexpr std::array<std::string_view, 6> kDevicePictureFiles = {
    "VX14_Mouse.jpg", "VX14_Web.jpg", "VX14_Hint.jpg",
    "VX18_Mouse.jpg", "VX18_Web.jpg", "VX18_Hint.jpg"};

// Files of the program folder.
inline constexpr std::array<std::string_view, 2> kTrayIcons = {"Icon.ico", "IconUnplug.ico"};
inline constexpr std::string_view kFactorySettings = "config-set.ini";

}  // namespace skingen::contract
