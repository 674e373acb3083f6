/*
 * Holds the four-language texts that the language lists have no line for, and builds finished
 * messages from them. ExtraLocalText picks one cell of the table. FillText puts arguments into the
 * cell's %1 to %9 placeholders. The other functions each choose a text and its arguments: for a
 * time left, a failed write, a file notice or a failed profile import. Each row holds English,
 * Simplified Chinese, Traditional Chinese and German in that order, and the rows follow the order
 * of ExtraText, so a new ExtraText value needs a row at the same position. Paths and reasons come
 * in as UTF-8 and every result is UTF-16.
 */
#include "ui/extra_texts.h"

#include <algorithm>
#include <array>

#include "configuration/byte_image.h"
#include "configuration/printable_text.h"

namespace korvane {

namespace {

// English, Simplified Chinese, Traditional Chinese, German, in the order of ExtraText.
constexpr std::array<std::array<std::u16string_view, 4>, ExtraTextCount> Texts{{
    {u"No macros yet: make one on the Macro page", u"还没有宏：请先在“宏”页面中创建一个",
     u"尚無巨集：請先在「巨集」頁面中建立一個",
     u"Noch keine Makros: Legen Sie eines auf der Seite „Makro“ an"},
    {u"On Wayland, desktop shortcuts (Alt+Tab, Super, Alt+F4) cannot be captured",
     u"在 Wayland 下无法捕获桌面快捷键（Alt+Tab、Super、Alt+F4）",
     u"在 Wayland 下無法擷取桌面快速鍵（Alt+Tab、Super、Alt+F4）",
     u"Unter Wayland lassen sich Desktop-Tastenkürzel (Alt+Tab, Super, Alt+F4) nicht erfassen"},
    {u"Apply also sets on the desktop, for every mouse: ", u"应用时也会为桌面上的所有鼠标设置：",
     u"套用時也會為桌面上的所有滑鼠設定：",
     u"Übernehmen setzt auch auf dem Desktop, für jede Maus: "},
    {u"This desktop takes none of the pointer settings; they stay in the profile",
     u"此桌面不接受指针设置，它们只保存在配置文件中", u"此桌面不接受指標設定，它們只儲存在設定檔中",
     u"Dieser Desktop übernimmt keine Zeigereinstellungen; sie bleiben im Profil"},
    {u"Pointer settings stay in the profile: sending them to the desktop is off in config.ini",
     u"指针设置只保存在配置文件中：config.ini 已关闭将其发送到桌面",
     u"指標設定只儲存在設定檔中：config.ini 已關閉將其傳送到桌面",
     u"Zeigereinstellungen bleiben im Profil: die Übergabe an den Desktop ist in config.ini aus"},
    {u"pointer speed", u"指针速度", u"指標速度", u"Zeigergeschwindigkeit"},
    {u"acceleration", u"加速", u"加速", u"Beschleunigung"},
    {u"double-click time", u"双击速度", u"按兩下速度", u"Doppelklickzeit"},
    {u", ", u"、", u"、", u", "},
    {u"no reading yet", u"尚无读数", u"尚無讀數", u"noch kein Messwert"},
    {u"Mouse battery low", u"鼠标电池电量低", u"滑鼠電池電量低", u"Akku der Maus schwach"},
    {u"Wayland has no common way to tell the active application: profiles do not follow it",
     u"Wayland 没有通用的方法获知当前应用程序：配置文件不会随之切换",
     u"Wayland 沒有通用的方法得知目前的應用程式：設定檔不會隨之切換",
     u"Wayland bietet keinen allgemeinen Weg, die aktive Anwendung zu erkennen: Profile folgen "
     u"ihr nicht"},
    {u"The receiver stopped answering: the mouse may not have every setting of the profile.",
     u"接收器停止响应：鼠标可能没有收到配置文件的全部设置。",
     u"接收器停止回應：滑鼠可能沒有收到設定檔的全部設定。",
     u"Der Empfänger antwortet nicht mehr: Die Maus hat womöglich nicht alle Einstellungen des "
     u"Profils erhalten."},
    {u"The receiver is busy with another command: the profile was not sent.",
     u"接收器正忙于执行其他命令：配置文件未发送。", u"接收器正忙於執行其他命令：設定檔未傳送。",
     u"Der Empfänger ist mit einem anderen Befehl beschäftigt: Das Profil wurde nicht gesendet."},
    {u"The receiver did not take the report rate: it stays at 250 Hz until the next apply.",
     u"接收器未接受回报率：在下次应用之前保持 250 Hz。",
     u"接收器未接受回報率：在下次套用之前維持 250 Hz。",
     u"Der Empfänger hat die Abfragerate nicht übernommen: Sie bleibt bis zum nächsten "
     u"Übernehmen bei 250 Hz."},
    {u"The receiver is in use by another running program.", u"接收器正被另一个正在运行的程序使用。",
     u"接收器正被另一個執行中的程式使用。",
     u"Der Empfänger wird von einem anderen laufenden Programm verwendet."},
    {u"The receiver cannot be opened: install the udev rule (see the README) and plug it in "
     u"again.",
     u"无法打开接收器：请安装 udev 规则（参见 README），然后重新插入接收器。",
     u"無法開啟接收器：請安裝 udev 規則（參見 README），然後重新插入接收器。",
     u"Der Empfänger lässt sich nicht öffnen: Installieren Sie die udev-Regel (siehe README) "
     u"und stecken Sie ihn erneut ein."},
    {u"cannot write %1: %2", u"无法写入 %1：%2", u"無法寫入 %1：%2",
     u"%1 kann nicht geschrieben werden: %2"},
    {u"cannot read %1: %2; nothing was changed", u"无法读取 %1：%2；未做任何更改",
     u"無法讀取 %1：%2；未做任何變更", u"%1 kann nicht gelesen werden: %2; nichts wurde geändert"},
    {u"%1 is not a valid profile file (it must be 1811 bytes with a correct checksum); nothing "
     u"was changed",
     u"%1 不是有效的配置文件（必须为 1811 字节且校验和正确）；未做任何更改",
     u"%1 不是有效的設定檔（必須為 1811 位元組且檢查碼正確）；未做任何變更",
     u"%1 ist keine gültige Profildatei (sie muss 1811 Bytes groß sein und eine korrekte "
     u"Prüfsumme haben); nichts wurde geändert"},
    {u"The chosen file is not a macro file: the macros stay as they were.",
     u"所选文件不是宏文件：宏保持不变。", u"所選檔案不是巨集檔案：巨集保持不變。",
     u"Die gewählte Datei ist keine Makrodatei: Die Makros bleiben unverändert."},
    {u"Load profile", u"载入配置文件", u"載入設定檔", u"Profil laden"},
    {u"Save profile", u"保存配置文件", u"儲存設定檔", u"Profil speichern"},
    {u"Gaming Mouse Profile", u"游戏鼠标配置文件", u"遊戲滑鼠設定檔", u"Gaming-Maus-Profil"},
    {u"Import macros", u"导入宏", u"匯入巨集", u"Makros importieren"},
    {u"Export macros", u"导出宏", u"匯出巨集", u"Makros exportieren"},
    {u"Gaming Mouse Macro", u"游戏鼠标宏", u"遊戲滑鼠巨集", u"Gaming-Maus-Makro"},
    {u"Choose the program", u"选择程序", u"選擇程式", u"Programm auswählen"},
    {u"Programs", u"程序", u"程式", u"Programme"},
    {u"Start Record before", u"在此之前开始录制", u"在此之前開始錄製", u"Aufnahme davor beginnen"},
    {u"Start Record after", u"在此之后开始录制", u"在此之後開始錄製", u"Aufnahme danach beginnen"},
    {u"Insert Mouse Event", u"插入鼠标事件", u"插入滑鼠事件", u"Mausereignis einfügen"},
    {u"Left", u"左键", u"左鍵", u"Linke Taste"},
    {u"Right", u"右键", u"右鍵", u"Rechte Taste"},
    {u"Middle", u"中键", u"中鍵", u"Mittlere Taste"},
    {u"Forward", u"前进键", u"前進鍵", u"Vorwärts-Taste"},
    {u"Backward", u"后退键", u"後退鍵", u"Rückwärts-Taste"},
    {u"Down", u"按下", u"按下", u"Drücken"},
    {u"Up", u"松开", u"放開", u"Loslassen"},
    {u"Click", u"单击", u"按一下", u"Klicken"},
    {u"Delete", u"删除", u"刪除", u"Löschen"},
    {u"The macro file was changed by another program since it was read: saving replaces it "
     u"with the macros shown here",
     u"宏文件在读取后已被其他程序更改：保存将以此处显示的宏替换它",
     u"巨集檔案在讀取後已被其他程式變更：儲存將以此處顯示的巨集取代它",
     u"Die Makrodatei wurde seit dem Lesen von einem anderen Programm geändert: Speichern "
     u"ersetzt sie durch die hier gezeigten Makros"},
    {u"about %1 days left", u"大约还剩 %1 天", u"大約還剩 %1 天", u"noch etwa %1 Tage"},
    {u"about 1 day left", u"大约还剩 1 天", u"大約還剩 1 天", u"noch etwa 1 Tag"},
    {u"about %1 hours left", u"大约还剩 %1 小时", u"大約還剩 %1 小時", u"noch etwa %1 Stunden"},
    {u"about 1 hour left", u"大约还剩 1 小时", u"大約還剩 1 小時", u"noch etwa 1 Stunde"},
    {u"about %1 minutes left", u"大约还剩 %1 分钟", u"大約還剩 %1 分鐘", u"noch etwa %1 Minuten"},
    {u"about 1 minute left", u"大约还剩 1 分钟", u"大約還剩 1 分鐘", u"noch etwa 1 Minute"},
    {u"cannot read %1: %2; the macro list is empty, and the file is not written until the "
     u"macros are saved",
     u"无法读取 %1：%2；宏列表为空，在保存宏之前不会写入该文件",
     u"無法讀取 %1：%2；巨集清單為空，在儲存巨集之前不會寫入該檔案",
     u"%1 kann nicht gelesen werden: %2; die Makroliste ist leer, und die Datei wird erst "
     u"beim Speichern der Makros geschrieben"},
    {u"%1 is damaged and could not be kept aside (%2); the macro list is empty, and the file "
     u"is left as it is",
     u"%1 已损坏，且无法另行保留（%2）；宏列表为空，该文件保持原样",
     u"%1 已損毀，且無法另行保留（%2）；巨集清單為空，該檔案保持原狀",
     u"%1 ist beschädigt und konnte nicht beiseitegelegt werden (%2); die Makroliste ist "
     u"leer, und die Datei bleibt unverändert"},
    {u"%1 was damaged: it is kept as %2, and the macro list is empty",
     u"%1 已损坏：已将其保留为 %2，宏列表为空", u"%1 已損毀：已將其保留為 %2，巨集清單為空",
     u"%1 war beschädigt und wird als %2 aufbewahrt; die Makroliste ist leer"},
    {u"cannot read %1: %2; Profile%3 uses its defaults, and the file is not written until the "
     u"profile is changed",
     u"无法读取 %1：%2；配置文件 %3 使用默认设置，在更改该配置文件之前不会写入该文件",
     u"無法讀取 %1：%2；設定檔 %3 使用預設值，在變更該設定檔之前不會寫入該檔案",
     u"%1 kann nicht gelesen werden: %2; Profil %3 verwendet seine Standardwerte, und die "
     u"Datei wird erst geschrieben, wenn das Profil geändert wird"},
    {u"%1 is damaged and could not be kept aside (%2); Profile%3 uses its defaults, and the "
     u"file is not written until the profile is changed",
     u"%1 已损坏，且无法另行保留（%2）；配置文件 %3 使用默认设置，在更改该配置文件之前不会写入"
     u"该文件",
     u"%1 已損毀，且無法另行保留（%2）；設定檔 %3 使用預設值，在變更該設定檔之前不會寫入該檔案",
     u"%1 ist beschädigt und konnte nicht beiseitegelegt werden (%2); Profil %3 verwendet "
     u"seine Standardwerte, und die Datei wird erst geschrieben, wenn das Profil geändert wird"},
    {u"%1 was damaged: it is kept as %2, and Profile%3 is back to its defaults",
     u"%1 已损坏：已将其保留为 %2，配置文件 %3 已恢复为默认设置",
     u"%1 已損毀：已將其保留為 %2，設定檔 %3 已恢復為預設值",
     u"%1 war beschädigt und wird als %2 aufbewahrt; Profil %3 ist auf seine Standardwerte "
     u"zurückgesetzt"},
    {u"%1 is larger than %2 MiB: only the settings before that were read, and it is not "
     u"written",
     u"%1 大于 %2 MiB：只读取了此限度之前的设置，且不会写入该文件",
     u"%1 大於 %2 MiB：只讀取了此上限之前的設定，且不會寫入該檔案",
     u"%1 ist größer als %2 MiB: Nur die Einstellungen vor dieser Grenze wurden gelesen, und "
     u"die Datei wird nicht geschrieben"},
    {u"cannot read %1: %2; the defaults stand in for its settings, and it is not written",
     u"无法读取 %1：%2；其设置改用默认值，且不会写入该文件",
     u"無法讀取 %1：%2；其設定改用預設值，且不會寫入該檔案",
     u"%1 kann nicht gelesen werden: %2; für ihre Einstellungen gelten die Standardwerte, und "
     u"die Datei wird nicht geschrieben"},
    {u"cannot read %1: %2; the stored colours are empty until one is added",
     u"无法读取 %1：%2；在添加颜色之前，已存储的颜色为空",
     u"無法讀取 %1：%2；在新增色彩之前，已儲存的色彩為空",
     u"%1 kann nicht gelesen werden: %2; die gespeicherten Farben bleiben leer, bis eine "
     u"hinzugefügt wird"},
    {u"cannot read %1: %2; the battery history is empty, and the file is left as it is",
     u"无法读取 %1：%2；电池记录为空，该文件保持原样",
     u"無法讀取 %1：%2；電池記錄為空，該檔案保持原狀",
     u"%1 kann nicht gelesen werden: %2; der Akkuverlauf ist leer, und die Datei bleibt "
     u"unverändert"},
    {u"%1 is damaged and could not be kept aside (%2); the battery history is empty, and the "
     u"file is left as it is",
     u"%1 已损坏，且无法另行保留（%2）；电池记录为空，该文件保持原样",
     u"%1 已損毀，且無法另行保留（%2）；電池記錄為空，該檔案保持原狀",
     u"%1 ist beschädigt und konnte nicht beiseitegelegt werden (%2); der Akkuverlauf ist "
     u"leer, und die Datei bleibt unverändert"},
    {u"%1 was damaged: it is kept as %2, and the battery history starts afresh",
     u"%1 已损坏：已将其保留为 %2，电池记录重新开始",
     u"%1 已損毀：已將其保留為 %2，電池記錄重新開始",
     u"%1 war beschädigt und wird als %2 aufbewahrt; der Akkuverlauf beginnt von vorn"},
    {u"Battery %1 %", u"电池 %1%", u"電池 %1%", u"Akku %1 %"},
    {u"Battery %1 %, %2", u"电池 %1%，%2", u"電池 %1%，%2", u"Akku %1 %, %2"},
    {u"Battery: no reading yet", u"电池：尚无读数", u"電池：尚無讀數", u"Akku: noch kein Messwert"},
    {u"Profile %1 sent to the mouse", u"配置文件 %1 已发送到鼠标", u"設定檔 %1 已傳送到滑鼠",
     u"Profil %1 an die Maus gesendet"},
    {u"Profile %1 goes to the mouse as soon as the receiver is free",
     u"接收器空闲后，配置文件 %1 将发送到鼠标", u"接收器空閒後，設定檔 %1 將傳送到滑鼠",
     u"Profil %1 geht an die Maus, sobald der Empfänger frei ist"},
    {u"Macros saved", u"宏已保存", u"巨集已儲存", u"Makros gespeichert"},
    {u"The receiver is not plugged in.", u"接收器未插入。", u"接收器未插入。",
     u"Der Empfänger ist nicht eingesteckt."},
    {u"%1 cannot be opened: this desktop has no program set for it",
     u"无法打开 %1：此桌面没有为其设置程序", u"無法開啟 %1：此桌面沒有為其設定程式",
     u"%1 lässt sich nicht öffnen: Auf diesem Desktop ist kein Programm dafür eingestellt"},
    {u"Name of the new macro", u"新宏的名称", u"新巨集的名稱", u"Name des neuen Makros"},
    {u"How a macro plays is chosen for each button: Macro > Select",
     u"宏的播放方式按每个按键选择：宏 > 选择宏", u"巨集的播放方式依每個按鍵選擇：巨集 > 選擇巨集",
     u"Wie ein Makro abläuft, wird je Taste gewählt: Makro > Wählen"},
}};

}  // namespace

// The row comes from the ExtraText value and the column from the Language value, so both enums
// must keep the table's order.
std::u16string_view ExtraLocalText(Language list, ExtraText text) {
    // std::array's operator[] checks neither index, so text must be below ExtraTextCount and list
    // must name one of the four columns.
    return Texts[static_cast<std::size_t>(text)][static_cast<std::size_t>(list)];
}

// Builds the output one character at a time, replacing each "%n" whose n is 1 to 9 with the n-th
// argument. For example, "cannot write %1: %2" with the arguments {"a", "b"} gives "cannot write
// a: b".
std::u16string FillText(std::u16string_view text,
                        std::initializer_list<std::u16string_view> arguments) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' at the very end sees '\0' here and is copied as it stands, like the closing sign
        // of "Battery %1 %".
        const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
        // Only one digit counts, so "%1" maps to index 0. Any other following character maps to
        // arguments.size(), which fails the test below and leaves the '%' as plain text.
        const std::size_t number =
            next >= u'1' && next <= u'9' ? static_cast<std::size_t>(next - u'1') : arguments.size();
        // A placeholder numbered beyond the arguments, such as %3 with two arguments, stays in the
        // output unchanged. "%10" becomes the first argument followed by a literal '0'.
        if (text[i] == u'%' && number < arguments.size()) {
            out += arguments.begin()[number];
            // Steps over the digit as well, so it is not copied after the argument.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Turns a remaining time in milliseconds into one "about ... left" text. It uses days from two
// days up, hours from one hour up, and minutes below that, with a singular text when the count is
// 1.
std::u16string TimeLeftText(Language list, std::int64_t ms) {
    constexpr std::int64_t MsPerMinute = 60 * 1000;
    constexpr std::int64_t MsPerHour = 60 * MsPerMinute;
    constexpr std::int64_t MsPerDay = 24 * MsPerHour;
    // Rounds to the nearest whole unit, halves going up, after treating negative times as zero.
    // For example, 90 minutes in hours is (90 + 30) / 60 = 2.
    const auto rounded = [&](std::int64_t unit) {
        return (std::max<std::int64_t>(ms, 0) + unit / 2) / unit;
    };
    std::int64_t count = 0;
    ExtraText one = ExtraText::TimeLeftMinute;
    ExtraText many = ExtraText::TimeLeftMinutes;
    // Days start only at two days, so the day count here is at least 2. A time just under two days
    // is counted in hours and can read as 48 hours.
    if (ms >= 2 * MsPerDay) {
        count = rounded(MsPerDay);
        one = ExtraText::TimeLeftDay;
        many = ExtraText::TimeLeftDays;
    } else if (ms >= MsPerHour) {
        count = rounded(MsPerHour);
        one = ExtraText::TimeLeftHour;
        many = ExtraText::TimeLeftHours;
    } else {
        // Below an hour, minutes are truncated rather than rounded and held to 1..59. So 30
        // seconds, zero and negative times all read as one minute, and 59 minutes 59 seconds reads
        // as 59.
        count = std::clamp<std::int64_t>(ms / MsPerMinute, 1, 59);
    }
    // The singular texts have no placeholder, so they are returned without filling.
    if (count == 1) return std::u16string(ExtraLocalText(list, one));
    // The count is written in plain decimal digits for every language and fills %1 of the plural
    // text.
    return FillText(ExtraLocalText(list, many), {Utf8ToUtf16(std::to_string(count))});
}

// Fills %1 with the quoted path that failed and %2 with the error's reason text.
std::u16string LocalWriteFailureText(Language list, const FileError& error) {
    return FillText(ExtraLocalText(list, ExtraText::WriteFailure),
                    {Utf8ToUtf16(QuotedPath(error.path)), Utf8ToUtf16(error.reason)});
}

// Maps each notice kind to its table text and fills three arguments: the quoted file, a second
// value and the profile number.
std::u16string LocalFileNoticeText(Language list, const FileNotice& notice) {
    // WriteFailure is the starting text and stays for WriteFailed. The second argument starts as
    // notice.detail, the reason that appears at %2.
    ExtraText text = ExtraText::WriteFailure;
    std::string second = notice.detail;
    // A kind that no case lists keeps the WriteFailure text and the detail.
    switch (notice.kind) {
        case FileNoticeKind::WriteFailed:
            break;
        case FileNoticeKind::MacrosUnreadable:
            text = ExtraText::MacroFileUnreadable;
            break;
        case FileNoticeKind::MacrosNotKeptAside:
            text = ExtraText::MacroFileNotKeptAside;
            break;
        case FileNoticeKind::MacrosKeptAside:
            text = ExtraText::MacroFileKeptAside;
            // For the kept-aside kinds, %2 is the quoted path of the copy that was set aside
            // rather than the detail.
            second = QuotedPath(notice.kept);
            break;
        case FileNoticeKind::ProfileUnreadable:
            text = ExtraText::ProfileFileUnreadable;
            break;
        case FileNoticeKind::ProfileNotKeptAside:
            text = ExtraText::ProfileFileNotKeptAside;
            break;
        case FileNoticeKind::ProfileKeptAside:
            text = ExtraText::ProfileFileKeptAside;
            second = QuotedPath(notice.kept);
            break;
        case FileNoticeKind::SettingsTooLarge:
            text = ExtraText::SettingsFileTooLarge;
            break;
        case FileNoticeKind::SettingsUnreadable:
            text = ExtraText::SettingsFileUnreadable;
            break;
        case FileNoticeKind::ColoursUnreadable:
            text = ExtraText::ColourFileUnreadable;
            break;
        case FileNoticeKind::BatteryHistoryUnreadable:
            text = ExtraText::BatteryHistoryFileUnreadable;
            break;
        case FileNoticeKind::BatteryHistoryNotKeptAside:
            text = ExtraText::BatteryHistoryFileNotKeptAside;
            break;
        case FileNoticeKind::BatteryHistoryKeptAside:
            text = ExtraText::BatteryHistoryFileKeptAside;
            second = QuotedPath(notice.kept);
            break;
    }
    // All three arguments go to every text, and FillText ignores those without a placeholder. %3
    // is the profile index plus one, so profile 0 shows as "Profile1" in the English text.
    return FillText(ExtraLocalText(list, text),
                    {Utf8ToUtf16(QuotedPath(notice.file)), Utf8ToUtf16(second),
                     Utf8ToUtf16(std::to_string(notice.profile + 1))});
}

// Reports a profile file that could not be imported, naming it by its quoted path.
std::u16string LocalImportFailureText(Language list, const std::filesystem::path& path,
                                      const ImportResult& result) {
    const std::u16string file = Utf8ToUtf16(QuotedPath(path));
    // Only an unreadable file gets a reason at %2.
    if (result.outcome == ImportResult::Outcome::Unreadable) {
        return FillText(ExtraLocalText(list, ExtraText::ProfileUnreadable),
                        {file, Utf8ToUtf16(result.reason)});
    }
    // Every other outcome gets the invalid-profile text, which takes only the file name.
    return FillText(ExtraLocalText(list, ExtraText::ProfileInvalid), {file});
}

}  // namespace korvane
