#pragma once
// TForm1: the main window on the desktop. A frameless skin window whose logic lives in
// MainWindowController; closing it hides it to the tray unless the program is exiting.

#include <QString>
#include <functional>
#include <memory>

#include "device/link_states.h"
#include "mainwindow/main_window_ports.h"
#include "platform/window/skin_host.h"
#include "ui/form_hint.h"
#include "ui/language_lists.h"

namespace korvane {

class TForm1 : public SkinHost, public MainWindowView {
    Q_OBJECT
public:
    // `profileFolder` is where the profile file dialogs start, which speak `language`;
    // `notify` shows a notice. The window and its dialogs show their elements in `look`.
    TForm1(std::string skinFolder, QString profileFolder, Language language,
           std::function<void(const std::string&)> notify, SkinWindowLook look = {});
    ~TForm1() override;

    // The window's own close button and the desktop's close hide it; after this they close it.
    void setExiting() { exiting_ = true; }
    // Runs when the window is closed without exiting (the logic hides it to the tray).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Runs once the window has hidden, when no click, dialog or send that could still use its
    // skins is under way (the logic lets its skins go); the native window and its backing
    // store go too, and the freed heap goes back to the system.
    void setOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }
    // Closes a skinned dialog that runs modally, so that a deferred request can go ahead.
    void CloseDialogs();
    bool dialogRunning() const;
    // While the device link sends a profile, the window takes no input and shows the hourglass.
    void FollowLink(LinkStates& link);
    // Whether the desktop shows tray icons; without one the window is never hidden.
    void setTrayAvailable(bool available) { trayAvailable_ = available; }

    // MainWindowView
    SkinOwner& SkinWindow() override { return *this; }
    bool IsShown() const override { return isVisible(); }
    void ShowWindow() override;
    void BringToFront() override;
    void HideToTray() override;
    void Minimise() override { showMinimized(); }
    void HidePlacedControls() override;
    bool OpenAddress(const std::string& address) override;
    std::optional<std::filesystem::path> AskProfileToLoad() override;
    std::optional<std::filesystem::path> AskProfileToSave() override;
    DialogResult ShowDialog(std::string_view skinFile) override;
    void ShowNotice(const std::string& text) override;
    void ShowHint(const TSkin& skin, const TSkinButton& element, std::u16string_view text) override;

    // Native controls that pages place over their elements; hidden on every page switch.
    void AddPlacedControl(QWidget* control);

Q_SIGNALS:
    // A skinned dialog of ShowDialog has ended and dialogRunning() may be false again.
    void dialogEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Runs onHidden_ while the window is hidden and idle; tries again later while busy.
    void ReleaseWhileHidden();

    std::unique_ptr<TFormHint> hint_;
    QString profileFolder_;
    Language language_;
    std::function<void(const std::string&)> notify_;
    std::function<void()> onClose_;
    std::function<void()> onHidden_;
    std::vector<QWidget*> placedControls_;
    Subscription sendingWatch_;
    int dialogDepth_ = 0;
    bool exiting_ = false;
    bool trayAvailable_ = true;
};

}  // namespace korvane
