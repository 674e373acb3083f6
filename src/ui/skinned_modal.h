#pragma once
// SkinnedModal: a skin window shown modally over the main window (the hint dialogs, the
// profile editor and the pop-up window). It is the one place that relates such a window to
// the main window (parent, placement, font face) and runs the modal sequence: open the skin,
// show it until a result, take the skin down.

#include <QEventLoop>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/skin_host.h"
#include "skin/skin.h"
#include "skin/skin_dialog.h"

namespace korvane {

class SkinnedModal : public SkinHost {
    Q_OBJECT
public:
    // A window of its own, or a Qt child of the main window; both stay above the main window.
    enum class Stacking { OwnWindow, OnMainWindow };

    // Skins are read from the skin folder; `mainWindow` may be none (then the screen stands in
    // for it).
    SkinnedModal(std::string skinFolder, QWidget* mainWindow, Stacking stacking,
                 SkinWindowLook look);

    const std::string& skinFolder() const { return skinFolder_; }
    QWidget* mainWindow() const { return mainWindow_; }
    // The main window's font face, which the captions use.
    std::string FontName() const override;
    // The skin shown, or none; the window owns it.
    TSkin* modalSkin() const { return skin_; }
    bool modalRunning() const { return loop_ != nullptr; }

    // Ends the modal showing with the result; a close of the window ends it with Cancel.
    void EndModal(DialogResult result);

protected:
    using ElementClick = std::function<void(const TSkinButton& element)>;

    // Reads the skin file in place of the skin shown before, in the main window's font face,
    // and centres it on the main window; on Wayland the compositor places the window. False
    // when the file cannot be read.
    bool OpenSkin(std::string_view skinFile, ElementClick click, TColor transparent);
    // Shows the window modally until EndModal or a close, then hides it and takes the skin
    // down. `shown` runs once the window is shown, before the wait.
    DialogResult RunModal(const std::function<void()>& shown = {});
    void CloseSkin();
    // Makes the main window the transient parent of `window` (this one or a window of its
    // own): the window system keeps it above the main window and places it there.
    void KeepOverMainWindow(QWidget& window) const;
    // The modal showing is about to end with the result.
    virtual void ModalEnding(DialogResult) {}

    void closeEvent(QCloseEvent* event) override;

private:
    std::string skinFolder_;
    QWidget* mainWindow_;
    TSkin* skin_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::optional<DialogResult> result_;
};

}  // namespace korvane
