#pragma once
// TFormSetup: the pop-up window. One skinned window, created once, that edits a copy of a
// button's record in one of its modes and gives it back on OK: key combinations, mouse and
// keyboard fire keys, the macro manager and the choice of a macro. While a key edit is shown,
// the keyboard tap puts every key into it, as it does into a recording of the macro manager.
// The same window runs the macro manager on the main window's Macro page, with controls it lays
// over that page.

#include <QIcon>
#include <QMenu>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "configuration/macro_table.h"
#include "device/link_states.h"
#include "platform/window/key_capture.h"
#include "popup/center_edit.h"
#include "popup/key_hook.h"
#include "popup/macro_manager.h"
#include "popup/manager_controls.h"
#include "popup/popup_modes.h"
#include "skin/skin_dialog.h"
#include "ui/language_lists.h"
#include "ui/setup_popup.h"
#include "ui/skinned_modal.h"

namespace korvane {

class TFormSetup : public SkinnedModal,
                   public SetupPopup,
                   public MacroPageManager,
                   private KeyHookWindow,
                   private MacroManagerPort {
    Q_OBJECT
public:
    // Tells the user something in the hint window.
    using Notice = std::function<void(std::u16string_view text)>;
    // Shows a skinned question or notice dialog.
    using Dialog = std::function<DialogResult(std::string_view skinFile)>;
    // Says briefly, beside an element of the Macro page, that its command worked.
    using Hint =
        std::function<void(const TSkin& page, const TSkinButton& element, std::u16string_view)>;

    // Mode skins are read from the skin folder; the window stays on top of the main window and
    // is centred on it. The macro book is the one macro table of the program.
    TFormSetup(std::string skinFolder, QWidget* mainWindow, MacroBook& macros, Language language,
               Notice notice, SkinWindowLook look = {});
    ~TFormSetup() override;

    PopupResult ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                               MacroRecord& record) override;
    // MacroPageManager
    void ShowMacroPage(TSkin& page) override;
    void MacroPageClick(const TSkinButton& element) override;

    // The manager's questions and notices, and the folder where import and export start.
    void setManagerServices(Dialog dialog, QString macroFolder);
    void setPageHint(Hint hint) { pageHint_ = std::move(hint); }
    // The controls laid over the Macro page, which the main window hides on a page change.
    std::vector<QWidget*> PageControls() { return pageControls_.Widgets(); }
    MacroManager& manager() { return manager_; }
    ManagerControls& popupControls() { return popupControls_; }
    ManagerControls& pageControls() { return pageControls_; }

    // Switches the keyboard tap (see KeyHook::SetKeyHook), and the hold of the keyboard with it.
    void SwitchKeyHook(bool on, bool remember);
    // A send of the device link switches the keyboard tap off, and it stays off.
    void FollowLink(LinkStates& link);
    TSkin* skin() const { return modalSkin(); }
    TCenterEdit& keyEdit() { return keyboard_; }
    TCenterEdit& speedEdit() { return speed_; }
    TCenterEdit& repeatEdit() { return repeat_; }

    // Ends the macro manager's recording (keeping its entries) and naming, as the program ends
    // or the Macro page goes.
    void EndMacroWork();

protected:
    // The end of a modal showing puts the macro table back as it was when the window opened,
    // unless OK kept it.
    void ModalEnding(DialogResult result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    void UpdateKeyboardGrab(bool askAgain = false);

    // The macro manager on the pop-up's skin or on the Macro page's.
    TSkin* ManagerSkin() const;
    ManagerControls& ActiveControls();
    ManagerControls::Handlers ControlHandlers();
    void PrepareManager(TSkin& skin, bool inPage);
    void ManagerClick(const TSkinButton& element);
    void RenderManager();
    void OpenEntryMenu(QPoint at);
    void ImportMacros();
    void ExportMacros();
    QWidget* DialogParent();
    void LoadStatePictures();

    // KeyHookWindow
    bool HookWindowActive() const override;
    bool Capturing() const override;
    void ShowCapturedKey(std::string_view name, std::uint8_t code,
                         const HeldModifiers& held) override;
    bool Recording() const override;
    void RecordKey(std::string_view name, std::uint8_t code, bool press) override;

    // MacroManagerPort
    void ShowSettings(const MacroRecord& working) override;
    void MacroListChanged() override { RebuildMenu(); }
    void ScrollSequence(int entry) override { pendingScroll_ = entry; }
    void ShowNameEdit(bool shown) override;
    bool AskDeleteMacro() override;
    void WarnNoMacroToRecord() override;
    void SetKeyHook(bool on) override { SwitchKeyHook(on, true); }
    void FileWritten(const SaveResult& result) override;
    void WarnFileChangedOnDisk() override;

    MacroBook& macros_;
    Language language_;
    Notice notice_;
    KeyHook hook_;
    Subscription sendingWatch_;
    std::unique_ptr<KeyCapture> capture_;
    TCenterEdit speed_;
    TCenterEdit repeat_;
    TCenterEdit keyboard_;
    QMenu menu_;
    int chosenMenuRow_ = 0;
    PopupMode mode_ = PopupMode::None;
    bool waylandNoticeShown_ = false;

    MacroManager manager_;
    ManagerControls popupControls_;
    ManagerControls pageControls_;  // children of the main window
    std::array<QIcon, 5> statePictures_;
    std::optional<int> pendingScroll_;
    TSkin* pageSkin_ = nullptr;  // the Macro page's skin, which the main window owns
    bool embedded_ = false;      // the manager runs on the Macro page
    Dialog dialog_;
    Hint pageHint_;
    QString macroFolder_;
    std::optional<MacroTable> tableOnOpen_;  // while a macro mode shows
};

}  // namespace korvane
