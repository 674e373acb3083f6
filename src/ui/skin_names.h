#pragma once
// The skin files the windows open and the element names their code looks up. Within a group
// an element's index is its meaning (profile 0-4, page 0-4, button 0-6, DPI level 0-5, colour
// cell 0-32, user colour 0-8). The skin generator writes these names, its test checks them,
// and the windows use the same lists.

#include <span>
#include <string_view>
#include <vector>

namespace korvane::skin_names {

using Names = std::span<const std::string_view>;

// clang-format off

// The main window's frame skin.
inline constexpr std::string_view FrameFile = "skin_config.ini";
inline constexpr std::string_view ProfileButtons[] = {
    "Profile1", "Profile2", "Profile3", "Profile4", "Profile5"};
inline constexpr std::string_view PageButtons[] = {
    "Buttons", "Sensitivity", "Macro", "Mode Settings", "Help"};
inline constexpr std::string_view ProfileLabels[] = {
    "Profile 1 name", "Profile 2 name", "Profile 3 name", "Profile 4 name", "Profile 5 name"};
inline constexpr std::string_view MinimiseButton = "BUTTON_MIN";
inline constexpr std::string_view ExitButton = "BUTTON_EXIT";
inline constexpr std::string_view OkButton = "BUTTON_OK";
inline constexpr std::string_view ApplyButton = "BUTTON_APPLY";
inline constexpr std::string_view CancelButton = "BUTTON_CANCEL";
// The links, on the frame ("WWW") and on the help page (both).
inline constexpr std::string_view WebsiteLink = "WWW";
inline constexpr std::string_view OnlineHelpLink = "Online";
inline constexpr std::string_view ResetButton = "Reset";
inline constexpr std::string_view PagePosition = "Page position";
inline constexpr std::string_view Battery = "Battery";
inline constexpr std::string_view BatteryLow = "Battery Low Level";
inline constexpr std::string_view FrameCommands[] = {
    MinimiseButton, ExitButton, OkButton, ApplyButton, CancelButton, WebsiteLink, ResetButton,
    PagePosition, "ProfileSelect", "MacroEdit", Battery, BatteryLow, "ProfileSelectPage"};
inline constexpr std::string_view CreateProfile = "Create";
inline constexpr std::string_view LoadProfile = "Load";
inline constexpr std::string_view SaveProfile = "Save";
inline constexpr std::string_view EditProfile = "Edit";
inline constexpr std::string_view ProfileFileCommands[] = {
    CreateProfile, LoadProfile, SaveProfile, EditProfile};
inline constexpr std::string_view SoftwareVersion = "Software Version";
inline constexpr std::string_view FirmwareVersion = "Firmware Version";

// Device pictures, on the frame and on three pages.
inline constexpr std::string_view DevicePictures[] = {"MouseImage", "WebImage", "HintImage"};

// The five page skins in page order; the button page has one file per device type.
inline constexpr std::string_view ButtonPageFile = "skin_main_control.ini";
inline constexpr std::string_view ButtonPageFileVX18 = "skin_VX18_main_control.ini";
inline constexpr std::string_view SensitivityPageFile = "skin_sensitivity.ini";
inline constexpr std::string_view MacroPageFile = "skin_macro_manager.ini";
inline constexpr std::string_view ColourPageFile = "skin_color_control.ini";
inline constexpr std::string_view HelpPageFile = "skin_help_control.ini";

inline constexpr std::string_view ButtonCallouts[] = {
    "Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7"};
inline constexpr std::string_view ButtonLabels[] = {
    "BtnExt1", "BtnExt2", "BtnExt3", "BtnExt4", "BtnExt5", "BtnExt6", "BtnExt7"};

inline constexpr std::string_view DpiChecks[] = {
    "DPICheck1", "DPICheck2", "DPICheck3", "DPICheck4", "DPICheck5", "DPICheck6"};
inline constexpr std::string_view DpiLevels[] = {"Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6"};
inline constexpr std::string_view DpiSliders[] = {"DPI1", "DPI2", "DPI3", "DPI4", "DPI5", "DPI6"};
inline constexpr std::string_view ReportRates[] = {"125Hz", "250Hz", "500Hz", "1000Hz"};
inline constexpr std::string_view EnhancePrecision = "Enhance pointer precision";
inline constexpr std::string_view PointerSpeedSpin = "Spin Pointer Speed";
inline constexpr std::string_view PointerSpeedSlider = "Slider Pointer Speed";
inline constexpr std::string_view DoubleClickSpin = "Spin Double Click Speed";
inline constexpr std::string_view DoubleClickSlider = "Slider Double Click Speed";
inline constexpr std::string_view ScrollLinesSpin = "Spin scroll speed";
inline constexpr std::string_view ScrollLinesSlider = "Scroll speed";
inline constexpr std::string_view ScrollOnePage = "Radio one page";
inline constexpr std::string_view ScrollByLines = "Radio scrollspeed_ON_OFF";
inline constexpr std::string_view PointerControls[] = {
    EnhancePrecision, PointerSpeedSpin, PointerSpeedSlider, DoubleClickSpin, DoubleClickSlider,
    ScrollLinesSpin, ScrollLinesSlider, ScrollOnePage, ScrollByLines};
// The help line that says where the pointer settings go.
inline constexpr std::string_view PointerNote = "Pointer settings note";

inline constexpr std::string_view DpiColours[] = {
    "DPIColor1", "DPIColor2", "DPIColor3", "DPIColor4", "DPIColor5", "DPIColor6"};
inline constexpr std::string_view ColourModes[] = {"Standard Color", "Custom Color"};
inline constexpr std::string_view ColourCells[] = {
    "[0][0]", "[0][1]", "[0][2]", "[0][3]", "[0][4]", "[0][5]", "[0][6]",
    "[1][0]", "[1][1]", "[1][2]", "[1][3]", "[1][4]", "[1][5]", "[1][6]",
    "[2][0]", "[2][1]", "[2][2]", "[2][3]", "[2][4]", "[2][5]", "[2][6]",
    "[3][0]", "[3][1]", "[3][2]", "[3][3]", "[3][4]", "[3][5]", "[3][6]",
    "[4][0]", "[4][1]", "[4][2]", "[4][3]", "[4][4]"};
inline constexpr std::string_view UserColours[] = {
    "UserDef1", "UserDef2", "UserDef3", "UserDef4", "UserDef5", "UserDef6", "UserDef7",
    "UserDef8", "UserDef9"};
inline constexpr std::string_view ColourEdits[] = {"red_edit", "green_edit", "blue_edit", "rgb_edit"};
inline constexpr std::string_view ColourPicker[] = {
    "current color", "color_select", "color_select_bar", "AppendToUser"};

inline constexpr std::string_view HelpPage[] = {"Online", "Software Version", "Firmware Version", "WWW"};
// Where the help page shows the battery chart.
inline constexpr std::string_view BatteryChart = "Battery chart";

// The macro manager, in the Macro page and in the pop-up window. The page chooses macros
// through "Macro_Select" only, so the macro list element belongs to the pop-up alone.
inline constexpr std::string_view MacroManager[] = {
    "BUTTON_Delay_ON_OFF", "BUTTON_LoopTimes_ON_OFF", "Edit_Macro_Name", "Macro_Select",
    "BUTTON_Delay_ON", "BUTTON_Delay_OFF", "BUTTON_Delay_ON_FIXED", "BUTTON_LoopTimes",
    "BUTTON_LoopTimes_Until_Press", "BUTTON_LoopTimes_Until_Release", "BUTTON_Start_Record",
    "BUTTON_List_key_sequence", "Edit_Times", "Edit_Fixed_Delay", "BUTTON_New",
    "BUTTON_Delete", "ImPort", "Export"};
inline constexpr std::string_view MacroList[] = {"BUTTON_List_MacroName"};
// The state pictures of the key-sequence list, side by side in one picture of square cells:
// key press, key release, unused, mouse-button press, mouse-button release.
inline constexpr std::string_view MacroStatePicturesFile = "macro_states.bmp";
inline constexpr int MacroStatePictureCount = 5;

// The pop-up window's modes, the profile editor and the message dialogs.
inline constexpr std::string_view KeyCombinationFile = "skin_shortcut.ini";
inline constexpr std::string_view MouseFireFile = "skin_fire_click.ini";
inline constexpr std::string_view KeyboardFireFile = "skin_fire_button.ini";
inline constexpr std::string_view MacroManagerPopupFile = "skin_macro_manager_pop.ini";
inline constexpr std::string_view SelectMacroFile = "skin_select_macro.ini";
// The pop-up window's skin of each PopupMode, by its value.
inline constexpr std::string_view PopupModeFiles[] = {
    KeyCombinationFile, MouseFireFile, KeyboardFireFile, MacroManagerPopupFile, SelectMacroFile};
inline constexpr std::string_view ProfileEditorFile = "skin_profile.ini";
inline constexpr std::string_view ResetWarningFile = "skin_reset_warn.ini";
inline constexpr std::string_view ClickWarningFile = "skin_click_warn.ini";
inline constexpr std::string_view MacroSetWarningFile = "skin_macro_set_warn.ini";
inline constexpr std::string_view DeleteMacroWarningFile = "skin_delete_macro_warn.ini";

inline constexpr std::string_view OkCancel[] = {"OK", "Cancel"};
// Every name that ends the pop-up window with OK, and with cancel, across its skins.
inline constexpr std::string_view PopupOk[] = {"OK", "BUTTON_OK", "Ok"};
inline constexpr std::string_view PopupCancel[] = {"Cancel", "BUTTON_CANCEL", "Cancle", "Exit", "BUTTON_EXIT"};
inline constexpr std::string_view CloseBox[] = {"Exit"};
inline constexpr std::string_view KeyCombination[] = {"None", "Ctrl", "Shift", "Alt", "Win+", "Single Key"};
inline constexpr std::string_view FireKey[] = {"btn", "speed", "times"};
inline constexpr std::string_view SelectMacro[] = {"Macro", "repeat1", "repeat2", "repeat3"};
inline constexpr std::string_view ProfileEditor[] = {
    "Profile name", "Gaming path to executeable", "browser1"};
inline constexpr std::string_view DialogNotice[] = {"BUTTON_OK", "BUTTON_EXIT"};
inline constexpr std::string_view DialogCancel[] = {"BUTTON_CANCEL"};

// clang-format on

// Each skin file the program opens, whether it is a window or a page inside the frame, and
// the groups of names its code needs.
enum class SkinRole { Window, Page };

struct SkinFile {
    std::string_view file;
    SkinRole role;
    std::vector<Names> required;
};

inline const std::vector<SkinFile>& SkinFiles() {
    static const std::vector<SkinFile> files = {
        {FrameFile,
         SkinRole::Window,
         {ProfileButtons, PageButtons, ProfileLabels, FrameCommands, ProfileFileCommands,
          Names(&SoftwareVersion, 1), DevicePictures}},
        {ButtonPageFile, SkinRole::Page, {ButtonCallouts, ButtonLabels}},
        {ButtonPageFileVX18, SkinRole::Page, {ButtonCallouts, ButtonLabels}},
        {SensitivityPageFile,
         SkinRole::Page,
         {DpiChecks, DpiLevels, DpiSliders, ReportRates, PointerControls, Names(&PointerNote, 1)}},
        {MacroPageFile, SkinRole::Page, {MacroManager, OkCancel}},
        {ColourPageFile,
         SkinRole::Page,
         {DpiLevels, DpiColours, ColourModes, ColourCells, UserColours, ColourEdits, ColourPicker,
          DevicePictures}},
        {HelpPageFile, SkinRole::Page, {HelpPage, Names(&BatteryChart, 1), DevicePictures}},
        {KeyCombinationFile, SkinRole::Window, {KeyCombination, OkCancel, CloseBox}},
        {MouseFireFile, SkinRole::Window, {FireKey, OkCancel, CloseBox}},
        {KeyboardFireFile, SkinRole::Window, {FireKey, OkCancel, CloseBox}},
        {MacroManagerPopupFile, SkinRole::Window, {MacroManager, MacroList, OkCancel, CloseBox}},
        {SelectMacroFile, SkinRole::Window, {SelectMacro, OkCancel, CloseBox}},
        {ProfileEditorFile, SkinRole::Window, {ProfileEditor, OkCancel, CloseBox}},
        {ResetWarningFile, SkinRole::Window, {DialogNotice, DialogCancel}},
        {ClickWarningFile, SkinRole::Window, {DialogNotice}},
        {MacroSetWarningFile, SkinRole::Window, {DialogNotice}},
        {DeleteMacroWarningFile, SkinRole::Window, {DialogNotice, DialogCancel}},
    };
    return files;
}

// Device pictures of the skin folder, per device type.
inline constexpr std::string_view DevicePictureFiles[] = {"VX14_Mouse.jpg", "VX14_Web.jpg",
                                                          "VX14_Hint.jpg",  "VX18_Mouse.jpg",
                                                          "VX18_Web.jpg",   "VX18_Hint.jpg"};

// Files of the program folder beside the skins.
inline constexpr std::string_view TrayIcons[] = {"Icon.ico", "IconUnplug.ico"};
// The connected tray icon with the battery level, one per step: the low state, then a quarter
// of the charge each.
inline constexpr std::string_view BatteryTrayIcons[] = {"IconBattery0.ico", "IconBattery1.ico",
                                                        "IconBattery2.ico", "IconBattery3.ico",
                                                        "IconBattery4.ico"};
inline constexpr std::string_view FactorySettingsFile = "config-set.ini";

}  // namespace korvane::skin_names
