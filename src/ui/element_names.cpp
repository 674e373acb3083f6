/*
 * Gives skin elements accessible names, roles and descriptions in the active language, and gives
 * dialog pictures their message. A shared table, built once on first use, maps element names to
 * entries. Each entry holds either a language-list line or its own four texts, an optional role,
 * and how the name is composed; per-skin-file tables override it for a few elements. Describe
 * looks an element up, settles its role, then joins the entry's text with the element's caption, a
 * partner element's caption or its colour. Elements with no entry get PlainDescription.
 */
#include "ui/element_names.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "configuration/byte_image.h"
#include "skin/skin.h"
#include "ui/skin_names.h"

namespace korvane {

namespace {

namespace names = skin_names;

// English, Simplified Chinese, Traditional Chinese, German; "%n" stands for the element's
// number within its group.
using Texts = std::array<std::u16string_view, 4>;

// How the name is made of the table's text and what the element shows.
enum class Compose {
    Caption,          // the caption when there is one (the text then describes it), else the text
    TextThenCaption,  // the text, then the caption (a value the element shows)
    TextThenPartner,  // the text, then the caption of the partner element
    TextThenColour,   // the text (when any), then the colour in hexadecimal
};

// Texts are indexed by casting Language to size_t, so the order of Language must match the order
// of the four texts.
struct Entry {
    int line = -1;  // of the language lists; otherwise the own texts
    Texts own;
    // When set, this role replaces the role of the element's kind, within the PageTab limit that
    // Describe applies.
    std::optional<AccessRole> role;
    Compose compose = Compose::Caption;
    int number = 0;  // for "%n"
    // The element whose caption TextThenPartner appends; only AddGroup sets it.
    std::string_view partner;
};

constexpr Texts Ok{u"OK", u"确定", u"確定", u"OK"};
constexpr Texts Cancel{u"Cancel", u"取消", u"取消", u"Abbrechen"};
constexpr Texts Close{u"Close", u"关闭", u"關閉", u"Schließen"};
constexpr Texts Reset{u"Reset", u"重置", u"重設", u"Zurücksetzen"};
// Used both by the macro manager's Delete button and by the OK button of the delete-macro dialog.
constexpr int DeleteLine = 73;

using Table = std::map<std::string_view, Entry, std::less<>>;

void AddLine(Table& t, std::string_view name, int line,
             std::optional<AccessRole> role = std::nullopt) {
    // Assigning through operator[] replaces any entry of the same name, so a later addition wins.
    t[name] = Entry{line, {}, role, Compose::Caption, 0, {}};
}

void AddOwn(Table& t, std::string_view name, const Texts& texts,
            std::optional<AccessRole> role = std::nullopt, Compose compose = Compose::Caption) {
    t[name] = Entry{-1, texts, role, compose, 0, {}};
}

// Every name of the group, numbered from 1.
void AddGroup(Table& t, names::Names group, const Texts& texts,
              std::optional<AccessRole> role = std::nullopt, Compose compose = Compose::Caption,
              names::Names partners = {}) {
    // number runs from 1 in the group's order. A non-empty partners list is read at the same
    // index, so it needs at least as many names as the group.
    for (std::size_t i = 0; i < group.size(); ++i) {
        t[group[i]] = Entry{-1,
                            texts,
                            role,
                            compose,
                            static_cast<int>(i) + 1,
                            partners.empty() ? std::string_view() : partners[i]};
    }
}

// Entries with a line number follow the language lists; the rest carry all four languages inline.
Table MakeTable() {
    using enum AccessRole;
    Table t;
    // The frame.
    AddGroup(t, names::ProfileButtons, {u"Profile %n", u"配置文件 %n", u"設定檔 %n", u"Profil %n"},
             std::nullopt, Compose::TextThenPartner, names::ProfileLabels);
    AddOwn(t, "Buttons", {u"Buttons", u"按键", u"按鍵", u"Tasten"}, PageTab);
    AddOwn(t, "Sensitivity", {u"Sensitivity", u"灵敏度", u"靈敏度", u"Empfindlichkeit"}, PageTab);
    AddLine(t, "Macro", 7, PageTab);
    AddOwn(t, "Mode Settings", {u"DPI colours", u"DPI 颜色", u"DPI 顏色", u"DPI-Farben"}, PageTab);
    AddOwn(t, "Help", {u"Help", u"帮助", u"說明", u"Hilfe"}, PageTab);
    // Profile labels are numbered in the same order as the profile buttons whose names they
    // complete.
    AddGroup(t, names::ProfileLabels,
             {u"Profile %n name", u"配置文件 %n 名称", u"設定檔 %n 名稱", u"Name von Profil %n"},
             Label);
    AddOwn(t, "BUTTON_MIN", {u"Minimise", u"最小化", u"最小化", u"Minimieren"});
    AddOwn(t, "BUTTON_EXIT", Close);
    AddOwn(t, "BUTTON_OK", Ok);
    AddOwn(t, "BUTTON_APPLY", {u"Apply", u"应用", u"套用", u"Übernehmen"});
    AddOwn(t, "BUTTON_CANCEL", Cancel);
    AddOwn(t, "WWW", {u"Website", u"官方网站", u"官方網站", u"Webseite"});
    AddOwn(t, "Reset", Reset);
    AddOwn(t, "Page position", {u"Page", u"页面", u"頁面", u"Seite"}, Label);
    AddOwn(t, "ProfileSelect", {u"Profiles", u"配置文件", u"設定檔", u"Profile"}, Label);
    AddOwn(t, "ProfileSelectPage", {u"Profiles", u"配置文件", u"設定檔", u"Profile"}, Label);
    AddLine(t, "MacroEdit", 7, Label);
    AddOwn(t, "Battery", {u"Battery", u"电池", u"電池", u"Akku"}, Label, Compose::TextThenCaption);
    AddOwn(t, "Battery Low Level", {u"Battery low", u"电量低", u"電量低", u"Akku schwach"}, Label);
    AddLine(t, "Create", 38);
    AddLine(t, "Load", 39);
    AddOwn(t, "Save", {u"Save", u"保存", u"儲存", u"Speichern"});
    AddOwn(t, "Edit", {u"Edit", u"编辑", u"編輯", u"Bearbeiten"});
    AddOwn(t, "Software Version",
           {u"Software version", u"软件版本", u"軟體版本", u"Softwareversion"}, Label,
           Compose::TextThenCaption);
    AddOwn(t, "Firmware Version",
           {u"Firmware version", u"固件版本", u"韌體版本", u"Firmwareversion"}, Label,
           Compose::TextThenCaption);
    AddOwn(t, "MouseImage", {u"The mouse", u"鼠标", u"滑鼠", u"Die Maus"}, Picture);
    AddOwn(t, "WebImage", {u"Product picture", u"产品图片", u"產品圖片", u"Produktbild"}, Picture);
    AddOwn(t, "HintImage", {u"Hints", u"提示", u"提示", u"Hinweise"}, Picture);
    // The button page.
    const Texts button{u"Button %n", u"按键 %n", u"按鍵 %n", u"Taste %n"};
    AddGroup(t, names::ButtonCallouts, button);
    // A button's callout and its label share the text and the numbering.
    AddGroup(t, names::ButtonLabels, button);
    // The sensitivity page.
    const Texts level{u"DPI level %n", u"DPI 档位 %n", u"DPI 檔位 %n", u"DPI-Stufe %n"};
    AddGroup(
        t, names::DpiChecks,
        {u"Use DPI level %n", u"启用 DPI 档位 %n", u"啟用 DPI 檔位 %n", u"DPI-Stufe %n verwenden"});
    AddGroup(t, names::DpiLevels, level);
    // A DPI level and its slider are numbered alike, so both read "DPI level 3" for the third.
    AddGroup(t, names::DpiSliders, level);
    AddOwn(t, "125Hz",
           {u"Report rate 125 Hz", u"回报率 125 Hz", u"回報率 125 Hz", u"Abfragerate 125 Hz"});
    AddOwn(t, "250Hz",
           {u"Report rate 250 Hz", u"回报率 250 Hz", u"回報率 250 Hz", u"Abfragerate 250 Hz"});
    AddOwn(t, "500Hz",
           {u"Report rate 500 Hz", u"回报率 500 Hz", u"回報率 500 Hz", u"Abfragerate 500 Hz"});
    AddOwn(t, "1000Hz",
           {u"Report rate 1000 Hz", u"回报率 1000 Hz", u"回報率 1000 Hz", u"Abfragerate 1000 Hz"});
    AddOwn(t, "Enhance pointer precision",
           {u"Enhance pointer precision", u"提高指针精确度", u"提高指標精確度",
            u"Zeigerpräzision verbessern"});
    const Texts pointerSpeed{u"Pointer speed", u"指针速度", u"指標速度", u"Zeigergeschwindigkeit"};
    AddOwn(t, "Spin Pointer Speed", pointerSpeed);
    AddOwn(t, "Slider Pointer Speed", pointerSpeed);
    const Texts doubleClick{u"Double-click speed", u"双击速度", u"按兩下速度",
                            u"Doppelklickgeschwindigkeit"};
    AddOwn(t, "Spin Double Click Speed", doubleClick);
    AddOwn(t, "Slider Double Click Speed", doubleClick);
    const Texts scroll{u"Scroll speed", u"滚动速度", u"捲動速度", u"Bildlaufgeschwindigkeit"};
    AddOwn(t, "Spin scroll speed", scroll);
    AddOwn(t, "Scroll speed", scroll);
    AddOwn(
        t, "Radio one page",
        {u"Scroll one page at a time", u"一次滚动一页", u"一次捲動一頁", u"Seitenweise scrollen"});
    AddOwn(t, "Radio scrollspeed_ON_OFF",
           {u"Scroll several lines at a time", u"一次滚动多行", u"一次捲動多行",
            u"Zeilenweise scrollen"});
    AddOwn(t, "Pointer settings note",
           {u"Pointer settings", u"指针设置", u"指標設定", u"Zeigereinstellungen"}, Label);
    // The colour page.
    AddGroup(t, names::DpiColours,
             {u"Colour of DPI level %n", u"DPI 档位 %n 的颜色", u"DPI 檔位 %n 的顏色",
              u"Farbe der DPI-Stufe %n"},
             std::nullopt, Compose::TextThenColour);
    AddOwn(t, "Standard Color", {u"Standard colours", u"标准颜色", u"標準顏色", u"Standardfarben"});
    AddOwn(t, "Custom Color", {u"Custom colour", u"自定义颜色", u"自訂顏色", u"Eigene Farbe"});
    // Colour cells have empty texts. Because they are not composed by Caption, EntryText returns
    // empty instead of the element name, and the name is the hex colour alone.
    AddGroup(t, names::ColourCells, {}, std::nullopt, Compose::TextThenColour);
    AddGroup(t, names::UserColours,
             {u"User colour %n", u"自定义颜色 %n", u"自訂顏色 %n", u"Eigene Farbe %n"},
             std::nullopt, Compose::TextThenColour);
    AddOwn(t, "red_edit", {u"Red", u"红", u"紅", u"Rot"});
    AddOwn(t, "green_edit", {u"Green", u"绿", u"綠", u"Grün"});
    AddOwn(t, "blue_edit", {u"Blue", u"蓝", u"藍", u"Blau"});
    AddOwn(t, "rgb_edit", {u"Colour value", u"颜色值", u"顏色值", u"Farbwert"});
    AddOwn(t, "current color", {u"Current colour", u"当前颜色", u"目前顏色", u"Aktuelle Farbe"},
           std::nullopt, Compose::TextThenColour);
    AddOwn(t, "color_select", {u"Colour picker", u"颜色选择器", u"顏色選擇器", u"Farbwähler"});
    AddOwn(t, "color_select_bar", {u"Brightness", u"亮度", u"亮度", u"Helligkeit"});
    AddOwn(t, "AppendToUser",
           {u"Add to user colours", u"添加到自定义颜色", u"加入自訂顏色",
            u"Zu eigenen Farben hinzufügen"});
    // The help page.
    AddOwn(t, "Online", {u"Online help", u"在线帮助", u"線上說明", u"Online-Hilfe"});
    AddOwn(t, names::BatteryChart, {u"Battery", u"电池", u"電池", u"Akku"}, Picture);
    // The macro manager.
    AddLine(t, "BUTTON_Delay_ON_OFF", 62);
    AddLine(t, "BUTTON_LoopTimes_ON_OFF", 63);
    AddOwn(t, "Edit_Macro_Name", {u"Macro name", u"宏名称", u"巨集名稱", u"Makroname"});
    AddLine(t, "Macro_Select", 55);
    AddOwn(t, "BUTTON_Delay_ON",
           {u"Record delays", u"记录延迟", u"記錄延遲", u"Verzögerungen aufzeichnen"});
    AddOwn(t, "BUTTON_Delay_OFF", {u"No delay", u"无延迟", u"無延遲", u"Keine Verzögerung"});
    AddOwn(t, "BUTTON_Delay_ON_FIXED",
           {u"Fixed delay", u"固定延迟", u"固定延遲", u"Feste Verzögerung"});
    AddLine(t, "BUTTON_LoopTimes", 66);
    AddLine(t, "BUTTON_LoopTimes_Until_Press", 67);
    AddLine(t, "BUTTON_LoopTimes_Until_Release", 68);
    AddLine(t, "BUTTON_Start_Record", 69);
    AddOwn(t, "BUTTON_List_key_sequence",
           {u"Key sequence", u"按键序列", u"按鍵序列", u"Tastenfolge"});
    AddLine(t, "Edit_Times", 63);
    AddLine(t, "Edit_Fixed_Delay", 64);
    AddLine(t, "BUTTON_New", 72);
    AddLine(t, "BUTTON_Delete", DeleteLine);
    AddOwn(t, "ImPort", {u"Import", u"导入", u"匯入", u"Importieren"});
    AddOwn(t, "Export", {u"Export", u"导出", u"匯出", u"Exportieren"});
    AddOwn(t, "BUTTON_List_MacroName", {u"Macros", u"宏列表", u"巨集清單", u"Makros"});
    // The pop-up window, the profile editor and the dialogs.
    for (const std::string_view name : names::PopupOk) AddOwn(t, name, Ok);
    for (const std::string_view name : names::PopupCancel) AddOwn(t, name, Cancel);
    for (const std::string_view name : names::CloseBox) AddOwn(t, name, Close);
    AddOwn(t, "BUTTON_EXIT", Close);
    AddOwn(t, "None", {u"None", u"无", u"無", u"Keine"});
    // These have empty texts and Caption composition, so EntryText falls back to the element name
    // itself.
    for (const std::string_view key : {"Ctrl", "Shift", "Alt"}) {
        t[key] = Entry{-1, {}, std::nullopt, Compose::Caption, 0, {}};
    }
    // Linux desktops call the Windows key Super.
    AddOwn(t, "Win+", {u"Super key", u"Super 键", u"Super 鍵", u"Super-Taste"});
    AddOwn(t, "Single Key", {u"Key", u"按键", u"按鍵", u"Taste"});
    AddOwn(t, "btn", {u"Button", u"按键", u"按鍵", u"Taste"});
    AddOwn(t, "speed", {u"Speed", u"速度", u"速度", u"Geschwindigkeit"});
    // These lines are the same as those of the macro manager's loop and count elements.
    AddLine(t, "times", 63);
    AddLine(t, "repeat1", 66);
    AddLine(t, "repeat2", 67);
    AddLine(t, "repeat3", 68);
    AddOwn(t, "Profile name", {u"Profile name", u"配置文件名称", u"設定檔名稱", u"Profilname"});
    AddOwn(t, "Gaming path to executeable",
           {u"Program", u"程序路径", u"程式路徑", u"Programmpfad"});
    AddOwn(t, "browser1", {u"Browse", u"浏览", u"瀏覽", u"Durchsuchen"});
    return t;
}

const Table& TheTable() {
    // Built on the first call; a function-local static is initialised only once, even with
    // concurrent callers.
    static const Table table = MakeTable();
    return table;
}

// Elements that show something else in one skin file than their name says elsewhere: the
// question dialogs' OK buttons show what they do.
using FileTables = std::map<std::string_view, Table, std::less<>>;

FileTables MakeFileTables() {
    FileTables t;
    // t[file] creates the file's table on first use. In the reset dialog, OK reads as Reset; in
    // the delete-macro dialog it takes the Delete line.
    AddOwn(t[names::ResetWarningFile], "BUTTON_OK", Reset);
    AddLine(t[names::DeleteMacroWarningFile], "BUTTON_OK", DeleteLine);
    return t;
}

// The entry of the element of the skin, or none.
const Entry* FindEntry(const TSkin& skin, std::string_view element) {
    static const FileTables fileTables = MakeFileTables();
    // The skin file's own table is searched first. A name missing there, or a file with no table,
    // falls through to the shared table.
    if (const auto file = fileTables.find(skin.FileName()); file != fileTables.end()) {
        if (const auto found = file->second.find(element); found != file->second.end()) {
            return &found->second;
        }
    }
    const auto found = TheTable().find(element);
    return found == TheTable().end() ? nullptr : &found->second;
}

std::u16string EntryText(const Entry& entry, std::string_view element, Language language) {
    // A list line takes precedence, and the own texts are then ignored.
    if (entry.line >= 0) return std::u16string(LocalText(language, entry.line));
    std::u16string text(entry.own[static_cast<std::size_t>(language)]);
    // Names such as "Ctrl" read the same in every language.
    if (text.empty() && entry.compose == Compose::Caption) return Utf8ToUtf16(element);
    // Only the first "%n" is replaced, by the ASCII digits widened one to one. Example: "DPI level
    // %n" with number 3 gives "DPI level 3".
    if (const auto at = text.find(u"%n"); at != std::u16string::npos) {
        const std::string number = std::to_string(entry.number);
        text.replace(at, 2, std::u16string(number.begin(), number.end()));
    }
    return text;
}

std::u16string ColourText(TColor colour) {
    // Negative colours give no text. The buffer holds '#', six hex digits and the terminator; red
    // 255, green 128 and blue 0 give "#FF8000".
    if (colour < 0) return {};
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return Utf8ToUtf16(hex);
}

std::u16string Joined(std::u16string first, std::u16string_view second) {
    // Example: ("Software version", "2.1") gives "Software version, 2.1". An empty or equal second
    // part leaves the first alone, and an empty first part gives the second.
    if (second.empty() || second == first) return first;
    if (first.empty()) return std::u16string(second);
    return first + u", " + std::u16string(second);
}

}  // namespace

// Messages is built on the first call. The message's language is the one this object holds, cast
// to an index as for Entry.
std::u16string ElementNames::WindowMessage(std::string_view skinFile) const {
    // The title and message each dialog picture shows.
    static const std::map<std::string_view, Texts, std::less<>> Messages = {
        {names::ResetWarningFile,
         {u"Reset profile: restore this profile's buttons, DPI levels, colours and pointer "
          u"settings to their factory values and send it to the mouse?",
          u"重置配置文件：将此配置文件的按键、DPI 档位、颜色和指针设置恢复为出厂值并发送到鼠标？",
          u"重設設定檔：將此設定檔的按鍵、DPI 檔位、顏色和指標設定恢復為出廠值並傳送到滑鼠？",
          u"Profil zurücksetzen: Tasten, DPI-Stufen, Farben und Zeigereinstellungen dieses Profils "
          u"auf die Werkseinstellungen zurücksetzen und an die Maus senden?"}},
        {names::ClickWarningFile,
         {u"Left click needed: this is the only button with the left click, so it cannot be "
          u"changed. Give the left click to another button first.",
          u"需要左键：这是唯一具有左键功能的按键，因此无法更改。请先将左键指定给其他按键。",
          u"需要左鍵：這是唯一具有左鍵功能的按鍵，因此無法變更。請先將左鍵指定給其他按鍵。",
          u"Linksklick nötig: Dies ist die einzige Taste mit dem Linksklick, sie kann nicht "
          u"geändert werden. Weisen Sie den Linksklick zuerst einer anderen Taste zu."}},
        {names::MacroSetWarningFile,
         {u"No macro selected: choose a macro, or create one with New, before you start "
          u"recording.",
          u"未选择宏：开始录制前，请选择一个宏，或用“新增”创建一个。",
          u"未選擇巨集：開始錄製前，請選擇一個巨集，或用「新增」建立一個。",
          u"Kein Makro ausgewählt: Wählen Sie vor der Aufnahme ein Makro oder legen Sie mit "
          u"„Neu“ eines an."}},
        {names::DeleteMacroWarningFile,
         {u"Delete macro: delete the selected macro? Buttons that play it keep their copy until "
          u"you change them.",
          u"删除宏：删除所选的宏？使用它的按键会保留其副本，直到您更改它们。",
          u"刪除巨集：刪除所選的巨集？使用它的按鍵會保留其副本，直到您變更它們。",
          u"Makro löschen: Das ausgewählte Makro löschen? Tasten, die es abspielen, behalten ihre "
          u"Kopie, bis Sie sie ändern."}},
    };
    // A skin file with no message gives an empty text.
    const auto found = Messages.find(skinFile);
    if (found == Messages.end()) return {};
    return std::u16string(found->second[static_cast<std::size_t>(language_)]);
}

bool HasElementName(std::string_view element) {
    // Only the shared table is consulted, not the per-file ones.
    return TheTable().contains(element);
}

ElementDescription ElementNames::Describe(const TSkin& skin, const TSkinButton& e) const {
    const Entry* const found = FindEntry(skin, e.Name);
    // Elements missing from both tables are described by PlainDescription alone.
    if (!found) return PlainDescription(e);
    const Entry& entry = *found;
    ElementDescription d;
    d.role = RoleOfKind(e);
    // Page tabs are the page buttons of the frame, radio buttons there; an element of the same
    // name elsewhere keeps the role of its kind.
    if (entry.role && (*entry.role != AccessRole::PageTab || d.role == AccessRole::RadioButton)) {
        d.role = *entry.role;
    }
    // The text is built before the composition below; for a spin box or slider in Caption mode, it
    // becomes the whole name.
    std::u16string text = EntryText(entry, e.Name, language_);
    // The caption of a spin box is its value, which the value interface gives.
    const bool valued = d.role == AccessRole::SpinBox || d.role == AccessRole::Slider;
    switch (entry.compose) {
        case Compose::Caption:
            // Example: a shared-table BUTTON_OK in English with caption "OK" is named "OK" alone.
            // With caption "Done", it is named "Done" and described as "OK".
            if (e.Caption.empty() || valued || e.Caption == text) {
                d.name = std::move(text);
            } else {
                d.name = e.Caption;
                d.description = std::move(text);
            }
            break;
        case Compose::TextThenCaption:
            // Version and battery labels show their value in the caption, so the caption follows
            // the text.
            d.name = Joined(std::move(text), e.Caption);
            break;
        case Compose::TextThenPartner: {
            // A missing partner leaves the text alone.
            const TSkinButton* partner = skin.FindButton(entry.partner);
            d.name = Joined(std::move(text), partner ? std::u16string_view(partner->Caption)
                                                     : std::u16string_view());
            break;
        }
        case Compose::TextThenColour:
            // A negative colour leaves just the text; colour cells, having no text, get just the
            // hex value.
            d.name = Joined(std::move(text), ColourText(e.Color));
            break;
    }
    return d;
}

}  // namespace korvane
