#pragma once
// TFormSetup: the pop-up window. One skinned window, created once, that edits a copy of a
// button's record in one of its modes and gives it back on OK: key combinations, mouse and
// keyboard fire keys, the macro manager (its own MacroPanel) and the choice of a macro. While a
// key edit is shown, the run's keyboard tap puts every key into it.

#include <QMenu>
#include <optional>
#include <string>

#include "configuration/macro_table.h"
#include "popup/center_edit.h"
#include "popup/key_tap.h"
#include "popup/macro_panel.h"
#include "popup/macro_store.h"
#include "popup/popup_modes.h"
#include "skin/skin_dialog.h"
#include "ui/language_lists.h"
#include "ui/setup_popup.h"
#include "ui/skinned_modal.h"

namespace korvane {

class TFormSetup : public SkinnedModal, public SetupPopup, private KeyTapUser {
    Q_OBJECT
public:
    // Tells the user something in the hint window.
    using Notice = std::function<void(std::u16string_view text)>;

    // Mode skins are read from the skin folder; the window stays on top of the main window and
    // is centred on it. The store holds the one macro table of the program; the tap is the
    // run's keyboard tap.
    TFormSetup(std::string skinFolder, QWidget* mainWindow, MacroStore& macros, KeyTap& tap,
               Language language, Notice notice, SkinWindowLook look = {});
    ~TFormSetup() override;

    PopupResult ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                               MacroRecord& record) override;

    // The manager's questions and notices, and the folder where import and export start.
    void setManagerServices(MacroPanel::Services services);
    MacroPanel& managerPanel() { return manager_; }

    TSkin* skin() const { return modalSkin(); }
    TCenterEdit& keyEdit() { return keyboard_; }
    TCenterEdit& speedEdit() { return speed_; }
    TCenterEdit& repeatEdit() { return repeat_; }

protected:
    // The end of a modal showing puts the macro table back as it was when the window opened,
    // unless OK kept it.
    void ModalEnding(DialogResult result) override;

private:
    PopupResult RunMode(PopupMode mode, MacroRecord& record);
    void RebuildMenu();
    void PrepareElements();
    void ShowWorkingRecord();
    bool CommitWorkingRecord();
    void Click(const TSkinButton& element);
    void ClickInMode(const TSkinButton& element);
    // The check boxes of "None" and the modifiers as `display` says.
    void ShowModifierChecks(const ModeDisplay& display);
    void MenuItemChosen(QAction* item);
    void KeepInBounds(TCenterEdit& edit, int minimum, int maximum);
    void StartCapture();

    // KeyTapUser
    bool HookWindowActive() const override { return isActiveWindow(); }
    bool Capturing() const override;
    void ShowCapturedKey(std::string_view name, std::uint8_t code,
                         const HeldModifiers& held) override;
    bool Recording() const override { return false; }
    void RecordKey(std::string_view, std::uint8_t, bool) override {}
    QWidget* KeyboardHolder() override { return &keyboard_; }

    MacroStore& macros_;
    KeyTap& tap_;
    Language language_;
    Notice notice_;
    MacroWork work_;  // the record of the key modes and of macro selection
    TCenterEdit speed_;
    TCenterEdit repeat_;
    TCenterEdit keyboard_;
    QMenu menu_;
    int chosenMenuRow_ = 0;
    PopupMode mode_ = PopupMode::None;
    bool waylandNoticeShown_ = false;
    MacroPanel manager_;
    std::optional<MacroTable> tableOnOpen_;  // while a macro mode shows
};

}  // namespace korvane
