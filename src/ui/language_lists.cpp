/*
 * Holds the interface's words as one constant table of 78 rows, each row four texts in the column
 * order English, Simplified Chinese, Traditional Chinese, German, so a line number and a Language
 * value pick one text. LocalText is the only reader of the table, which is private to this file.
 * LanguageForSystemId maps an operating-system language id to a column, and ChooseLanguageLists
 * combines it with the user's setting into the system and active columns that LanguageChoice::text
 * and the font choice read. Everything is constant data and free functions, with no state and no
 * required call order.
 */
#include "ui/language_lists.h"

#include <array>

namespace korvane {

namespace {

using LanguageLine = std::array<std::u16string_view, 4>;

// English, Simplified Chinese, Traditional Chinese, German. The German line 3 starts with a
// no-break space, and its line 71 ends with a space.
constexpr std::array<LanguageLine, LanguageLineCount> Lines{{
    {u"LB", u"左键", u"左鍵", u"LB"},                                                    // 0
    {u"RB", u"右键", u"右鍵", u"RB"},                                                    // 1
    {u"MB", u"中键", u"中鍵", u"MB"},                                                    // 2
    {u" Click", u"点击", u"點擊", u"\u00A0 Klick"},                                      // 3
    {u"Fire Key", u"火力键", u"火力鍵", u"Feuertaste"},                                  // 4
    {u"Control panel", u"控制面板", u"控制面板", u"Bedienfeld"},                         // 5
    {u"Exit", u"退出", u"離開", u"Beenden"},                                             // 6
    {u"Macro", u"宏", u"巨集", u"Makro"},                                                // 7
    {u"Multimedia", u"多媒体", u"多媒體", u"Multimedia"},                                // 8
    {u"DPI", u"DPI切换", u"DPI 切換", u"DPI"},                                           // 9
    {u"Report rate", u"传输速率切换", u"傳輸速率切換", u"Abfragerate"},                  // 10
    {u"Edit", u"快捷键", u"快捷鍵", u"Bearbeiten"},                                      // 11
    {u"Windows", u"Windows", u"Windows", u"Windows"},                                    // 12
    {u"Left Click", u"左键", u"左鍵", u"Linksklick"},                                    // 13
    {u"Right Click", u"右键", u"右鍵", u"Rechtsklick"},                                  // 14
    {u"Middle button", u"滚轮选择", u"滾輪選擇", u"Mittlerer Knopf"},                    // 15
    {u"Double Click", u"双击", u"雙擊", u"Doppelklick"},                                 // 16
    {u"Keyboard keys", u"单键", u"單鍵", u"Tastaturtasten"},                             // 17
    {u"Mouse click", u"鼠标点击", u"滑鼠點擊", u"Mausklick"},                            // 18
    {u"Hot key", u"组合键", u"組合鍵", u"Tastenkombination"},                            // 19
    {u"Back", u"后退方向键", u"後退方向鍵", u"Rückwärts"},                               // 20
    {u"Forward", u"前进方向键", u"前進方向鍵", u"Vorwärts"},                             // 21
    {u"Media player", u"打开播放器", u"打開播放器", u"Media-Player"},                    // 22
    {u"Prev Track", u"上一首", u"上一首", u"Vorheriger Titel"},                          // 23
    {u"Next Track", u"下一首", u"下一首", u"Nächster Titel"},                            // 24
    {u"Play / pause", u"播放/暂停", u"播放/暫停", u"Wiedergabe/Pause"},                  // 25
    {u"Stop", u"停止", u"停止", u"Stopp"},                                               // 26
    {u"Mute", u"静音", u"靜音", u"Stumm"},                                               // 27
    {u"Volume+", u"音量+", u"音量+", u"Lautstärke +"},                                   // 28
    {u"Volume-", u"音量-", u"音量-", u"Lautstärke -"},                                   // 29
    {u"DPI Switch", u"DPI循环", u"DPI 循環", u"DPI-Zyklus"},                             // 30
    {u"DPI+", u"DPI+", u"DPI+", u"DPI +"},                                               // 31
    {u"DPI-", u"DPI-", u"DPI-", u"DPI -"},                                               // 32
    {u"Report rate cycle", u"传输率循环", u"傳輸率循環", u"Abfragerate durchschalten"},  // 33
    {u"Report rate+", u"传输率+", u"傳輸率+", u"Abfragerate +"},                         // 34
    {u"Report rate-", u"传输率-", u"傳輸率-", u"Abfragerate -"},                         // 35
    {u"Copy", u"复制", u"複製", u"Kopieren"},                                            // 36
    {u"Cut", u"剪切", u"剪下", u"Ausschneiden"},                                         // 37
    {u"New", u"新增", u"新增", u"Neu"},                                                  // 38
    {u"Open", u"开启", u"開啟", u"Öffnen"},                                              // 39
    {u"Paste", u"贴上", u"貼上", u"Einfügen"},                                           // 40
    {u"Print", u"列印", u"列印", u"Drucken"},                                            // 41
    {u"Redo", u"重做", u"重做", u"Wiederholen"},                                         // 42
    {u"Save", u"储存", u"儲存", u"Speichern"},                                           // 43
    {u"Select All", u"全选", u"全選", u"Alles auswählen"},                               // 44
    {u"Undo", u"撤销", u"復原", u"Rückgängig machen"},                                   // 45
    {u"My computer", u"我的电脑", u"我的電腦", u"Mein Computer"},                        // 46
    {u"WWW Home", u"浏览器主画面", u"瀏覽器主畫面", u"Startseite"},                      // 47
    {u"Close windows", u"关闭窗口", u"關閉視窗", u"Fenster schließen"},                  // 48
    {u"Search", u"搜寻", u"搜尋", u"Suche"},                                             // 49
    {u"Maximized", u"最大化", u"最大化", u"Maximieren"},                                 // 50
    {u"Minimized", u"最小化", u"最小化", u"Minimieren"},                                 // 51
    {u"Show Desktop", u"显示桌面", u"顯示桌面", u"Desktop anzeigen"},                    // 52
    {u"Run", u"执行", u"執行", u"Ausführen"},                                            // 53
    {u"Macro Manager", u"宏管理器", u"巨集管理器", u"Makro Manager"},                    // 54
    {u"Select", u"选择宏", u"選擇巨集", u"Wählen"},                                      // 55
    {u"Disable", u"禁用按键", u"禁用按鍵", u"Deaktivieren"},                             // 56
    {u"Super", u"Super", u"Super", u"Super"},                                            // 57
    {u"Mail", u"邮件", u"郵件", u"E-Mail"},                                              // 58
    {u"WWW Search", u"网页搜寻", u"網頁搜尋", u"WWW suchen"},                            // 59
    {u"File", u"文件", u"檔案", u"Datei"},                                               // 60
    {u"Warning!", u"警告！", u"警告!", u"Warnung!"},                                     // 61
    {u"Delay", u"延迟", u"延遲", u"Verzögerung"},                                        // 62
    {u"Number of times", u"次数", u"次數", u"Anzahl"},                                   // 63
    {u"Delay (0~255)", u"延迟（0~255）", u"延遲(0 ~ 255)", u"Verzögerung (0 ~ 255)"},    // 64
    {u"The number of times (0~255,0 said button release end)", u"次数（0~255,0表示按键放开结束）",
     u"次數(0 ~ 255, 0 表示按鍵放開結束)",
     u"Anzahl der Wiederholungen (0 ~ 255, 0: bis die Taste losgelassen wird)"},  // 65
    {u"Repeated a specified number of times", u"重复指定次数", u"重複指定次數",
     u"Eine festgelegte Anzahl von Malen wiederholen"},  // 66
    {u"Repeat until the button is pressed again", u"重复到该按键再次按下", u"重複到該按鍵再次按下",
     u"Wiederholen, bis die Taste erneut gedrückt wird"},  // 67
    {u"Repeat until the button release", u"重复到该按键放开", u"重複到該按鍵放開",
     u"Wiederholen, bis die Taste losgelassen wird"},                        // 68
    {u"To start recording", u"开始录制", u"開始錄製", u"Aufnahme starten"},  // 69
    {u"Stop recorder", u"停止录制", u"停止錄製", u"Aufnahme beenden"},       // 70
    {u"The delay time between the recording button", u"录制按键间的延迟时间",
     u"錄製按鍵間的延遲時間", u"Verzögerung zwischen aufgenommenen Tasten"},  // 71
    {u"New", u"新增", u"新增", u"Neu"},                                       // 72
    {u"Delete", u"删除", u"刪除", u"Löschen"},                                // 73
    {u"Repeat Delay Time", u"重复延迟时间", u"重複延遲時間",
     u"Verzögerung zwischen Wiederholungen"},                                     // 74
    {u"Delete Macro?", u"确定删除该宏?", u"確定刪除該巨集?", u"Makro löschen?"},  // 75
    {u"Rename", u"更名", u"更名", u"Umbenennen"},                                 // 76
    {u"Arial", u"宋体", u"微軟正黑體", u"Arial"},                                 // 77
}};

}  // namespace

std::u16string_view LocalText(Language list, int line) {
    // The signed check comes before the cast to std::size_t, so a negative line such as -1 is
    // rejected instead of wrapping to a huge index.
    if (line < 0 || line >= LanguageLineCount) return {};
    // The row is the line and the column the enum's value: LocalText(German, 6) is "Beenden" and
    // LocalText(TraditionalChinese, 77) is "微軟正黑體". The view points at a string literal, so it
    // stays valid for the whole run.
    return Lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(list)];
}

Language LanguageForSystemId(std::uint16_t languageId) {
    // The whole 16-bit id is compared with no masking, so only an exact match with one of the
    // listed cases picks a column; any other value, such as 0x0807, reaches the default.
    switch (languageId) {
        // 0x0804 alone selects the Simplified Chinese column.
        case 0x0804:
            return Language::SimplifiedChinese;
        case 0x0404:
        // The fall-through case labels let both ids share the Traditional Chinese column.
        case 0x0C04:
            return Language::TraditionalChinese;
        case 0x0407:
            return Language::German;
        // An id of 0, or any id not listed above, gets English, the table's first column.
        default:
            return Language::English;
    }
}

LanguageChoice ChooseLanguageLists(int languageSetting, std::uint16_t systemLanguageId) {
    // Both members start as English from the struct's defaults and both are assigned below, so no
    // default survives.
    LanguageChoice choice;
    // The system column is filled from the id even when the setting picks the active one, because
    // ChooseFont falls back to the system list's font.
    choice.system = LanguageForSystemId(systemLanguageId);
    // The range check uses the enum's first and last values and relies on the four values being
    // contiguous, 0 to 3; -1, 4 or any other number counts as no choice.
    const bool listChosen = languageSetting >= static_cast<int>(Language::English) &&
                            languageSetting <= static_cast<int>(Language::German);
    // Setting 3 with id 0x0804 gives active German and system Simplified Chinese; setting -1 with
    // id 0x0404 gives Traditional Chinese for both.
    choice.active = listChosen ? static_cast<Language>(languageSetting) : choice.system;
    return choice;
}

}  // namespace korvane
