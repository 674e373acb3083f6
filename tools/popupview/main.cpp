// popupview SKIN_FOLDER MACRO_FILE ITEM [--rounds N] [--screenshot DIR]
// Opens the pop-up window over a stand-in main window for a button given the function of the
// button menu's ITEM ("HotKey", "MouseBtnRepeat", "KeyboardRepeat", "MacroManagement",
// "MacroSelect"), as the button page does, and prints what each showing ends with. The button
// keeps the record of an OK for the next round, so a round after an OK opens on what was
// entered.

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "configuration/button_functions.h"
#include "configuration/byte_image.h"
#include "configuration/macro_table.h"
#include "popup/form_setup.h"
#include "skin/skin.h"
#include "ui/button_label.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"

namespace {

using namespace korvane;

std::string Utf8(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

std::string EventsText(const MacroRecord& record) {
    std::string text;
    char word[8];
    for (int i = 0; i < record.action.eventCount; ++i) {
        std::snprintf(word, sizeof word, " %02X%c", record.action.eventCodes[i],
                      record.action.isPress(i) ? '+' : '-');
        text += word;
    }
    return text;
}

// What the controls show once the window is up.
void PrintShown(TFormSetup& popup) {
    std::string caption;
    if (TSkin* skin = popup.skin()) {
        if (const TSkinButton* e = skin->FindButton("btn")) caption = Utf8(e->Caption);
        if (const TSkinButton* e = skin->FindButton("Macro")) caption = Utf8(e->Caption);
    }
    std::printf("shown key=%s speed=%s times=%s caption=%s\n",
                popup.keyEdit().text().toStdString().c_str(),
                popup.speedEdit().text().toStdString().c_str(),
                popup.repeatEdit().text().toStdString().c_str(), caption.c_str());
    std::fflush(stdout);
}

void PrintRecord(const char* result, const MacroRecord& record, PopupMode mode) {
    std::printf("%s label=%s single=%02X repeat=%d loops=%d%d%d events=%s\n", result,
                Utf8(ButtonActionLabel(record, mode, Language::English)).c_str(),
                record.action.singleCode, record.repeatCount, record.loopTimes,
                record.loopUntilPressed, record.loopUntilReleased, EventsText(record).c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: popupview SKIN_FOLDER MACRO_FILE ITEM [--rounds N] "
                     "[--screenshot FILE]\n");
        return 2;
    }
    int rounds = 1;
    QString screenshot;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        if (option == "--screenshot") screenshot = QString::fromLocal8Bit(argv[i + 1]);
    }
    const FunctionTemplate* item = FindFunctionTemplate(argv[3]);
    if (!item || item->popupMode == PopupMode::None) {
        std::fprintf(stderr, "popupview: %s opens no pop-up mode\n", argv[3]);
        return 2;
    }

    QWidget main;
    main.setWindowTitle(QStringLiteral("popupview main"));
    main.resize(800, 600);
    main.show();

    MacroStore macros(argv[2]);
    KeyTap tap;
    TFormSetup popup(std::string(argv[1]) + "/", &main, macros, tap, Language::English,
                     [](std::u16string_view text) {
                         std::printf("notice %s\n", Utf8(text).c_str());
                         std::fflush(stdout);
                     });

    // The button starts as a mouse click that the menu item turns into its function.
    MacroRecord button{};
    button.action = item->action;
    for (int round = 0; round < rounds; ++round) {
        QTimer::singleShot(0, &popup, [&popup, screenshot] {
            PrintShown(popup);
            if (!screenshot.isEmpty()) popup.grab().save(screenshot);
        });
        MacroRecord scratch = button;
        const PopupResult result =
            popup.ShowSetupPopup(skin_names::PopupModeFiles[static_cast<int>(item->popupMode)],
                                 item->popupMode, scratch);
        if (result == PopupResult::NoMacros) {
            std::printf("notice %s\n",
                        Utf8(ExtraLocalText(Language::English, ExtraText::NoMacrosYet)).c_str());
        }
        const bool ok = result == PopupResult::Ok;
        if (ok) button = scratch;
        PrintRecord(ok ? "ok" : "cancel", button, item->popupMode);
    }
    return 0;
}
