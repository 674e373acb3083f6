#include "ui/extra_texts.h"

#include <array>

namespace korvane {

namespace {

// English, Simplified Chinese, Traditional Chinese, German, in the order of ExtraText.
constexpr std::array<std::array<std::u16string_view, 4>, 13> Texts{{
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
    {u"The macro file was changed by another program since it was read: saving replaces it "
     u"with the macros shown here",
     u"宏文件在读取后已被其他程序更改：保存将以此处显示的宏替换它",
     u"巨集檔案在讀取後已被其他程式變更：儲存將以此處顯示的巨集取代它",
     u"Die Makrodatei wurde seit dem Lesen von einem anderen Programm geändert: Speichern "
     u"ersetzt sie durch die hier gezeigten Makros"},
}};

}  // namespace

std::u16string_view ExtraLocalText(Language list, ExtraText text) {
    return Texts[static_cast<std::size_t>(text)][static_cast<std::size_t>(list)];
}

}  // namespace korvane
