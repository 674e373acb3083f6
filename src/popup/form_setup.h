#pragma once
// TFormSetup: the pop-up window. One skinned window, created once, that edits a copy of a
// button's record in one of its modes and gives it back on OK: key combinations, mouse and
// keyboard fire keys and the choice of a macro. While a key edit is shown, the keyboard tap
// puts every key into it.

#include <QEventLoop>
#include <QMenu>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "configuration/macro_table.h"
#include "platform/key_capture.h"
#include "platform/skin_host.h"
#include "popup/center_edit.h"
#include "popup/key_hook.h"
#include "popup/popup_modes.h"
#include "ui/language_lists.h"
#include "ui/setup_popup.h"

namespace korvane {

class TFormSetup : public SkinHost, public SetupPopup, private KeyHookWindow {
    Q_OBJECT
public:
    // Tells the user something in the hint window.
    using Notice = std::function<void(std::u16string_view text)>;

    // Mode skins are read from the skin folder; the window stays on top of the main window and
    // is centred on it. The macro book is the one macro table of the program.
    TFormSetup(std::string skinFolder, QWidget* mainWindow, MacroBook& macros, Language language,
               Notice notice);
    ~TFormSetup() override;

    PopupResult ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                               MacroRecord& record) override;
    void ShowMacroPage(TSkin&) override {}

    KeyHook& keyHook() { return hook_; }
    TSkin* skin() const { return skin_; }
    TCenterEdit& keyEdit() { return keyboard_; }
    TCenterEdit& speedEdit() { return speed_; }
    TCenterEdit& repeatEdit() { return repeat_; }

    // Ends the modal showing: OK (true) or cancel.
    void Close(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    PopupResult RunMode(PopupMode mode, MacroRecord& record);
    void RebuildMenu();
    void PrepareElements();
    void ShowWorkingRecord();
    bool CommitWorkingRecord();
    void Click(const TSkinButton& element);
    void ClickInMode(const TSkinButton& element);
    void MenuItemChosen(QAction* item);
    void KeepInBounds(TCenterEdit& edit, int minimum, int maximum);
    bool ShowModal();
    void StartCapture();
    void UpdateKeyboardGrab();
    void FreeSkin();

    // KeyHookWindow
    bool HookWindowActive() const override;
    bool Capturing() const override;
    void ShowCapturedKey(std::string_view name, std::uint8_t code) override;
    bool Recording() const override { return false; }
    void RecordKey(std::string_view, std::uint8_t, bool) override {}

    std::string skinFolder_;
    QWidget* mainWindow_;
    MacroBook& macros_;
    Language language_;
    Notice notice_;
    KeyHook hook_;
    std::unique_ptr<KeyCapture> capture_;
    TCenterEdit speed_;
    TCenterEdit repeat_;
    TCenterEdit keyboard_;
    QMenu menu_;
    int menuTag_ = 0;
    PopupMode mode_ = PopupMode::None;
    TSkin* skin_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::optional<bool> modalResult_;
    bool waylandNoticeShown_ = false;
    bool keyboardGrabbed_ = false;
};

}  // namespace korvane
