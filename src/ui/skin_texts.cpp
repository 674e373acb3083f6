/*
 * Holds one fixed table of the skins' own texts and answers lookups in it by the English text.
 * Each row gives one text in English, Simplified Chinese, Traditional Chinese and German, and the
 * rows are grouped by the page or window that shows them. SkinTextTable hands out the whole table,
 * HasSkinText tells whether an English text has a row, and SkinText picks one column of the row
 * whose first column matches. SkinTextsIn binds one language for the skins' windows, turns each
 * UTF-8 key into UTF-16 and resolves it through SkinText. Every lookup walks the table from the
 * top and compares the English column exactly, so an unknown text yields false or an empty result.
 */
#include "ui/skin_texts.h"

#include <algorithm>

#include "configuration/byte_image.h"

namespace korvane {

namespace {

// English, Simplified Chinese, Traditional Chinese, German. Our own texts: worded so that each
// fits the place the skins give it in every language (tests/ui checks this).
constexpr SkinTextEntry Table[] = {
    // The frame.
    {u"Buttons", u"按键", u"按鍵", u"Tasten"},
    {u"Sensitivity", u"灵敏度", u"靈敏度", u"Empfindlichkeit"},
    {u"Macros", u"宏", u"巨集", u"Makros"},
    {u"Lighting", u"灯光", u"燈光", u"Beleuchtung"},
    {u"Help", u"帮助", u"說明", u"Hilfe"},
    {u"Profiles", u"配置文件", u"設定檔", u"Profile"},
    {u"Version", u"版本", u"版本", u"Version"},
    {u"Changes reach the mouse on Apply", u"点击“应用”后更改才会发送到鼠标",
     u"按下「套用」後變更才會傳送到滑鼠", u"Anwenden sendet an die Maus"},
    {u"New", u"新建", u"新增", u"Neu"},
    {u"Import", u"导入", u"匯入", u"Import"},
    {u"Export", u"导出", u"匯出", u"Export"},
    {u"Edit", u"编辑", u"編輯", u"Ändern"},
    {u"Reset", u"重置", u"重設", u"Standard"},
    {u"OK", u"确定", u"確定", u"OK"},
    {u"Apply", u"应用", u"套用", u"Anwenden"},
    {u"Cancel", u"取消", u"取消", u"Abbrechen"},
    {u"Save", u"保存", u"儲存", u"Speichern"},
    {u"Discard", u"放弃", u"捨棄", u"Verwerfen"},
    {u"Delete", u"删除", u"刪除", u"Löschen"},
    {u"Browse", u"浏览", u"瀏覽", u"Auswählen"},
    // The device pictures.
    {u"Wireless", u"无线", u"無線", u"Kabellos"},
    {u"Gaming mouse", u"游戏鼠标", u"遊戲滑鼠", u"Gaming-Maus"},
    {u"The DPI button steps through your levels", u"DPI 键依次切换您的各个档位",
     u"DPI 鍵依次切換您的各個段位", u"Die DPI-Taste schaltet die Stufen durch"},
    {u"Buttons 4 and 5 sit under your thumb", u"按键 4 和 5 位于拇指下方",
     u"按鍵 4 和 5 位於拇指下方", u"Tasten 4 und 5 liegen unter dem Daumen"},
    // The button page.
    {u"Button assignment", u"按键分配", u"按鍵分配", u"Tastenbelegung"},
    {u"Click a button's caption to choose what it does.", u"点击按键的标签，选择它的功能。",
     u"點擊按鍵的標籤，選擇它的功能。",
     u"Klicken Sie auf die Beschriftung einer Taste, um ihre "
     u"Funktion zu wählen."},
    {u"Assignments", u"分配", u"分配", u"Belegung"},
    {u"top view", u"俯视图", u"俯視圖", u"Draufsicht"},
    {u"One button always keeps the left click. To change it, first give the left click to "
     u"another button.",
     u"总有一个按键保留左键单击。要更改它，请先把左键单击分配给另一个按键。",
     u"總有一個按鍵保留左鍵單擊。要變更它，請先把左鍵單擊指派給另一個按鍵。",
     u"Eine Taste behält immer den Linksklick. Geben Sie ihn erst einer anderen Taste."},
    // The sensitivity page.
    {u"DPI levels, report rate and the pointer settings of this profile.",
     u"此配置文件的 DPI 档位、回报率和指针设置。", u"此設定檔的 DPI 段位、回報率和指標設定。",
     u"DPI-Stufen, Abfragerate und Zeigereinstellungen dieses Profils."},
    {u"DPI levels", u"DPI 档位", u"DPI 段位", u"DPI-Stufen"},
    {u"On", u"启用", u"啟用", u"An"},
    {u"In use", u"使用中", u"使用中", u"Aktiv"},
    {u"Report rate", u"回报率", u"回報率", u"Abfragerate"},
    {u"Pointer", u"指针", u"指標", u"Zeiger"},
    {u"Pointer speed", u"指针速度", u"指標速度", u"Zeigergeschwindigkeit"},
    {u"Enhance pointer precision", u"提高指针精确度", u"增強指標準確度",
     u"Zeigerpräzision erhöhen"},
    {u"Double-click speed", u"双击速度", u"按兩下速度", u"Doppelklick-Tempo"},
    {u"Wheel", u"滚轮", u"滾輪", u"Mausrad"},
    {u"Scroll by lines", u"按行滚动", u"按行捲動", u"Zeilenweise blättern"},
    {u"One screen per notch", u"每格滚动一屏", u"每格捲動一頁", u"Eine Seite je Raste"},
    {u"Slow", u"慢", u"慢", u"Langsam"},
    {u"Fast", u"快", u"快", u"Schnell"},
    {u"1 line", u"1 行", u"1 行", u"1 Zeile"},
    {u"10 lines", u"10 行", u"10 行", u"10 Zeilen"},
    // The colour page.
    {u"The colour the mouse shows for each DPI level.", u"鼠标在每个 DPI 档位显示的颜色。",
     u"滑鼠在每個 DPI 段位顯示的顏色。", u"Die Farbe der Maus für jede DPI-Stufe."},
    {u"DPI level", u"DPI 档位", u"DPI 段位", u"DPI-Stufe"},
    {u"Level 1", u"档位 1", u"段位 1", u"Stufe 1"},
    {u"Level 2", u"档位 2", u"段位 2", u"Stufe 2"},
    {u"Level 3", u"档位 3", u"段位 3", u"Stufe 3"},
    {u"Level 4", u"档位 4", u"段位 4", u"Stufe 4"},
    {u"Level 5", u"档位 5", u"段位 5", u"Stufe 5"},
    {u"Level 6", u"档位 6", u"段位 6", u"Stufe 6"},
    {u"My colours", u"我的颜色", u"我的顏色", u"Meine Farben"},
    {u"Standard colours", u"标准颜色", u"標準顏色", u"Standardfarben"},
    {u"Custom colour", u"自定义颜色", u"自訂顏色", u"Eigene Farbe"},
    {u"Add to my colours", u"添加到我的颜色", u"加入我的顏色", u"Zu meinen Farben"},
    {u"RGB value", u"RGB 值", u"RGB 值", u"RGB-Wert"},
    // The help page.
    {u"Your mouse, its software and where to find more.", u"您的鼠标、它的软件以及更多信息。",
     u"您的滑鼠、它的軟體以及更多資訊。", u"Ihre Maus, ihre Software und mehr dazu."},
    {u"Software version", u"软件版本", u"軟體版本", u"Software"},
    {u"Firmware version", u"固件版本", u"韌體版本", u"Firmware"},
    {u"Getting started", u"入门", u"入門", u"Erste Schritte"},
    {u"Choose a profile", u"选择配置文件", u"選擇設定檔", u"Profil wählen"},
    {u"Pick one of the five profiles on the left. Each keeps its own buttons, DPI levels, "
     u"colours and pointer settings.",
     u"在左侧选择五个配置文件之一。每个配置文件都有自己的按键、DPI 档位、颜色和指针设置。",
     u"在左側選擇五個設定檔之一。每個設定檔都有自己的按鍵、DPI 段位、顏色和指標設定。",
     u"Wählen Sie links eines der fünf Profile. Jedes hat eigene Tasten, DPI-Stufen, Farben "
     u"und Zeigerwerte."},
    {u"Make your changes", u"进行更改", u"進行變更", u"Ändern"},
    {u"Give the buttons their functions, tune DPI and pointer speed, record macros and choose "
     u"the colour of each DPI level.",
     u"为按键分配功能，调整 DPI 和指针速度，录制宏，并选择每个 DPI 档位的颜色。",
     u"為按鍵指派功能，調整 DPI 和指標速度，錄製巨集，並選擇每個 DPI 段位的顏色。",
     u"Tasten belegen, DPI und Zeigertempo einstellen, Makros aufnehmen, Farben der DPI-Stufen "
     u"wählen."},
    {u"OK and Apply store the profile and send it to the mouse. Cancel closes the window and "
     u"sends nothing.",
     u"“确定”和“应用”会保存配置文件并发送到鼠标。“取消”关闭窗口，不发送任何内容。",
     u"「確定」和「套用」會儲存設定檔並傳送到滑鼠。「取消」關閉視窗，不傳送任何內容。",
     u"OK und Anwenden speichern das Profil und senden es an die Maus. Abbrechen sendet nichts."},
    {u"Share profiles", u"共享配置文件", u"分享設定檔", u"Profile teilen"},
    {u"Export saves the profile you edit to a file; Import loads a file into it.",
     u"“导出”把正在编辑的配置文件保存到文件；“导入”从文件载入。",
     u"「匯出」把正在編輯的設定檔儲存到檔案；「匯入」從檔案載入。",
     u"Export speichert das bearbeitete Profil in eine Datei, Import lädt eine Datei hinein."},
    {u"Online help", u"在线帮助", u"線上說明", u"Online-Hilfe"},
    {u"Website", u"网站", u"網站", u"Website"},
    // The macro manager.
    {u"Record key sequences and give them to buttons on the Buttons page.",
     u"录制按键序列，并在“按键”页上把它们分配给按键。",
     u"錄製按鍵序列，並在「按鍵」頁上把它們指派給按鍵。",
     u"Tastenfolgen aufnehmen und auf der Seite Tasten zuweisen."},
    {u"Macro", u"宏", u"巨集", u"Makro"},
    {u"All macros", u"所有宏", u"所有巨集", u"Alle Makros"},
    {u"Key sequence", u"按键序列", u"按鍵序列", u"Tastenfolge"},
    {u"Create a macro with New, then press Record and type the keys.",
     u"用“新建”创建宏，然后按“录制”并输入按键。", u"用「新增」建立巨集，然後按「錄製」並輸入按鍵。",
     u"Neu legt ein Makro an; dann Aufnehmen drücken und die Tasten tippen."},
    {u"Right-click an entry of the key sequence to insert mouse clicks, record more keys before "
     u"or after it, or delete it.",
     u"右键单击按键序列中的条目，可插入鼠标单击、在其前后录制更多按键或删除它。",
     u"以右鍵按一下按鍵序列中的項目，可插入滑鼠點擊、在其前後錄製更多按鍵或刪除它。",
     u"Rechtsklick auf einen Eintrag der Tastenfolge: Mausklicks einfügen, davor oder danach "
     u"aufnehmen oder löschen."},
    {u"Macros are shared by all five profiles.", u"所有五个配置文件共用宏。",
     u"所有五個設定檔共用巨集。", u"Alle fünf Profile teilen sich die Makros."},
    {u"Macro manager", u"宏管理器", u"巨集管理器", u"Makroverwaltung"},
    {u"Record", u"录制", u"錄製", u"Aufnehmen"},
    {u"Stop recording", u"停止录制", u"停止錄製", u"Aufnahme beenden"},
    {u"Delays", u"延迟", u"延遲", u"Pausen"},
    {u"As recorded", u"按录制", u"依錄製", u"Wie aufgenommen"},
    {u"Fixed", u"固定", u"固定", u"Fest"},
    {u"No delay", u"无延迟", u"無延遲", u"Keine"},
    {u"Playback", u"播放", u"播放", u"Wiedergabe"},
    {u"Play once per press", u"每按一次播放一次", u"每按一次播放一次", u"Einmal je Druck"},
    {u"Repeat", u"重复", u"重複", u"Wiederholen"},
    {u"Repeat count", u"重复次数", u"重複次數", u"Anzahl"},
    {u"Repeat until pressed again", u"重复直到再次按下", u"重複直到再次按下",
     u"Bis zum nächsten Druck"},
    {u"Repeat while held down", u"按住时重复", u"按住時重複", u"Solange gedrückt"},
    {u"Loop", u"循环", u"循環", u"Schleife"},
    {u"ms", u"毫秒", u"毫秒", u"ms"},
    {u"times", u"次", u"次", u"Mal"},
    {u"0 to 20", u"0 至 20", u"0 至 20", u"0 bis 20"},
    {u"2 to 255", u"2 至 255", u"2 至 255", u"2 bis 255"},
    // The pop-up window's modes.
    {u"Key combination", u"组合键", u"組合鍵", u"Tastenkombination"},
    {u"Modifiers", u"修饰键", u"輔助鍵", u"Umschalttasten"},
    {u"Key", u"按键", u"按鍵", u"Taste"},
    {u"Ctrl", u"Ctrl", u"Ctrl", u"Strg"},
    {u"Shift", u"Shift", u"Shift", u"Umschalt"},
    {u"Alt", u"Alt", u"Alt", u"Alt"},
    {u"Super", u"Win", u"Win", u"Win"},
    {u"Click the key box, then press the key the button should send. Modifiers held with it are "
     u"set too (Ctrl+Shift+S sets Ctrl and Shift); a modifier pressed alone is the key.",
     u"点击按键框，然后按下该按键要发送的键。同时按住的修饰键也会被设置（Ctrl+Shift+S 设置 Ctrl "
     u"和 Shift）；单独按下的修饰键即为按键。",
     u"點擊按鍵框，然後按下該按鍵要傳送的鍵。同時按住的輔助鍵也會被設定（Ctrl+Shift+S 設定 Ctrl "
     u"和 Shift）；單獨按下的輔助鍵即為按鍵。",
     u"Feld anklicken, dann die Taste drücken. Gehaltene Umschalttasten zählen mit (Strg+Umschalt+"
     u"S); allein gedrückt ist sie die Taste."},
    {u"Keyboard fire key", u"键盘连发键", u"鍵盤連發鍵", u"Tastatur-Dauerfeuer"},
    {u"Click the key box and press a key to repeat it.", u"点击按键框并按下要重复的键。",
     u"點擊按鍵框並按下要重複的鍵。", u"Feld anklicken und die zu wiederholende Taste drücken."},
    {u"Mouse fire key", u"鼠标连发键", u"滑鼠連發鍵", u"Maus-Dauerfeuer"},
    {u"Mouse button", u"鼠标按键", u"滑鼠按鍵", u"Maustaste"},
    {u"Clicks the chosen mouse button the given number of times.",
     u"按指定次数点击所选的鼠标按键。", u"依指定次數點擊所選的滑鼠按鍵。",
     u"Klickt die gewählte Maustaste so oft wie angegeben."},
    {u"Speed", u"速度", u"速度", u"Tempo"},
    {u"Until pressed again", u"直到再次按下", u"直到再次按下", u"Bis erneut gedrückt"},
    {u"While held down", u"按住时", u"按住時", u"Solange gedrückt"},
    {u"Choose a macro", u"选择宏", u"選擇巨集", u"Makro wählen"},
    {u"No macro selected", u"未选择宏", u"未選擇巨集", u"Kein Makro gewählt"},
    {u"None", u"无", u"無", u"Keine"},
    // The profile editor.
    {u"Application profile", u"应用程序配置文件", u"應用程式設定檔", u"Anwendungsprofil"},
    {u"Profile name", u"配置文件名称", u"設定檔名稱", u"Profilname"},
    {u"Program", u"程序", u"程式", u"Programm"},
    {u"The game or application this profile is made for.", u"此配置文件所针对的游戏或应用程序。",
     u"此設定檔所針對的遊戲或應用程式。", u"Das Spiel oder Programm für dieses Profil."},
    // The dialogs.
    {u"Left click needed", u"需要保留左键", u"需要保留左鍵", u"Linksklick nötig"},
    {u"This is the only button with the left click, so it cannot be changed. Give the left "
     u"click to another button first.",
     u"这是唯一具有左键单击功能的按键，因此无法更改。请先把左键单击分配给另一个按键。",
     u"這是唯一具有左鍵單擊功能的按鍵，因此無法變更。請先把左鍵單擊指派給另一個按鍵。",
     u"Nur diese Taste hat den Linksklick, daher ist sie nicht änderbar. Geben Sie den Linksklick "
     u"zuerst einer anderen Taste."},
    {u"Delete macro", u"删除宏", u"刪除巨集", u"Makro löschen"},
    {u"Delete the selected macro? Buttons that play it keep their copy until you change them.",
     u"删除所选的宏？播放它的按键会保留其副本，直到您更改它们。",
     u"刪除所選的巨集？播放它的按鍵會保留其副本，直到您變更它們。",
     u"Das gewählte Makro löschen? Tasten, die es abspielen, behalten ihre Kopie, bis Sie sie "
     u"ändern."},
    {u"Choose a macro, or create one with New, before you start recording.",
     u"开始录制前，请先选择一个宏，或用“新建”创建一个。",
     u"開始錄製前，請先選擇一個巨集，或用「新增」建立一個。",
     u"Wählen Sie vor der Aufnahme ein Makro oder legen Sie mit Neu eines an."},
    {u"Reset profile", u"重置配置文件", u"重設設定檔", u"Profil zurücksetzen"},
    {u"Restore this profile's buttons, DPI levels, colours and pointer settings to their factory "
     u"values and send it to the mouse?",
     u"将此配置文件的按键、DPI 档位、颜色和指针设置恢复为出厂值并发送到鼠标？",
     u"將此設定檔的按鍵、DPI 段位、顏色和指標設定還原為出廠值並傳送到滑鼠？",
     u"Tasten, DPI-Stufen, Farben und Zeigerwerte dieses Profils auf Werkswerte setzen und an die "
     u"Maus senden?"},
};

}  // namespace

// Returns a view of the whole table, in the order it is written above. The span refers to an array
// with static storage duration, so it and every string view in it stay valid for the whole run of
// the program, and callers may keep them.
std::span<const SkinTextEntry> SkinTextTable() {
    return Table;
}

// Matches only against the English column, with an exact, case-sensitive comparison of UTF-16 code
// units. So "buttons", "Buttons " with a trailing space, or a text that appears only in another
// column, such as "Tasten", all give false. An empty view gives false too, because no English text
// in the table is empty.
bool HasSkinText(std::u16string_view english) {
    return std::any_of(std::begin(Table), std::end(Table),
                       [english](const SkinTextEntry& e) { return e[0] == english; });
}

// Looks the row up by its English text and returns the column for the language. The result is a
// view into the static table, not into the argument, so it stays valid after the caller's key is
// gone. For example, Language value 3 with u"Apply" gives u"Anwenden".
std::u16string_view SkinText(Language language, std::u16string_view english) {
    // The numeric value of the enum is used directly as the column index, so the four columns of
    // every row must follow the order of the Language enumerators. A reordered enum would silently
    // return the wrong language, not fail.
    const auto index = static_cast<std::size_t>(language);
    // A linear scan. With a little over a hundred rows this is cheap per call, but each text drawn
    // costs one scan. If two rows ever shared an English text, the first one would always win.
    for (const SkinTextEntry& e : Table) {
        // An index past the row's last column, such as a Language value of 4 or more, falls back
        // to the English text instead of reading outside the array. So an unexpected language
        // still shows readable text rather than nothing.
        if (e[0] == english) return index < e.size() ? e[index] : e[0];
    }
    // Returned only when no row has this English text. It is the same case in which HasSkinText
    // gives false, so callers that must tell "unknown" from "found" can test with HasSkinText
    // first.
    return {};
}

// Called by the skins' windows with the key taken from a skin's text file, which is UTF-8. The key
// is converted to UTF-16 so that it can be compared with the table's English column.
std::u16string SkinTextsIn::Text(std::string_view key) const {
    // The converted key is a temporary, but SkinText returns a view into the static table, so
    // nothing dangles. The view is copied into an owned string because the overridden signature
    // returns std::u16string. An unknown key produces an empty string rather than the key itself,
    // so a skin text missing from the table is drawn blank.
    return std::u16string(SkinText(language_, Utf8ToUtf16(key)));
}

}  // namespace korvane
