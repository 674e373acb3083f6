#include "ui/skinned_modal.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/display/window_system.h"

namespace korvane {

SkinnedModal::SkinnedModal(std::string skinFolder, QWidget* mainWindow, Stacking stacking,
                           SkinWindowLook look)
    : SkinHost(look, stacking == Stacking::OnMainWindow ? mainWindow : nullptr),
      skinFolder_(std::move(skinFolder)),
      mainWindow_(mainWindow) {
    // A dialog: X11 window managers (and Xwayland's compositor) read the transient parent of
    // dialogs only.
    setWindowFlags(windowFlags() | Qt::Dialog);
}

std::string SkinnedModal::FontName() const {
    return mainWindow_ ? mainWindow_->font().family().toStdString() : SkinHost::FontName();
}

bool SkinnedModal::OpenSkin(std::string_view skinFile, ElementClick click, TColor transparent) {
    CloseSkin();
    if (mainWindow_ && font().family() != mainWindow_->font().family()) {
        QFont face = font();
        face.setFamily(mainWindow_->font().family());
        setFont(face);
    }
    skin_ = CreateSkin(
        skinFolder_, std::string(skinFile), *this,
        [click = std::move(click)](TSkin*, const TSkinButton* element) { click(*element); }, 0, 0);
    if (!skin_) return false;
    // A Wayland compositor places top-level windows itself (at their transient parent where
    // it can); a place asked for would only leave Qt with a position the window does not have.
    // Without a target the window keeps where it is.
    QRect bounds;
    if (CurrentWindowSystem() != WindowSystem::Wayland) {
        if (mainWindow_) {
            bounds = mainWindow_->geometry();
        } else if (QGuiApplication::primaryScreen()) {
            bounds = QGuiApplication::primaryScreen()->availableGeometry();
        }
    }
    skin_->PlaceWindow(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                       bounds.top() + bounds.height(), transparent);
    return true;
}

DialogResult SkinnedModal::RunModal(const std::function<void()>& shown) {
    result_.reset();
    setWindowModality(Qt::ApplicationModal);
    KeepOverMainWindow(*this);
    show();
    raise();
    activateWindow();
    if (shown) shown();
    QEventLoop loop;
    loop_ = &loop;
    if (!result_) loop.exec();
    loop_ = nullptr;
    hide();
    CloseSkin();
    return result_.value_or(DialogResult::Cancel);
}

void SkinnedModal::EndModal(DialogResult result) {
    ModalEnding(result);
    result_ = result;
    if (loop_) loop_->exit();
}

void SkinnedModal::KeepOverMainWindow(QWidget& window) const {
    if (!mainWindow_) return;
    // Both native windows exist before the window is mapped: the window system reads the
    // transient parent as the window appears.
    mainWindow_->window()->winId();
    window.winId();
    QWindow* parent = mainWindow_->window()->windowHandle();
    if (window.windowHandle()->transientParent() != parent) {
        window.windowHandle()->setTransientParent(parent);
    }
}

void SkinnedModal::CloseSkin() {
    if (!skin_) return;
    DestroySkin(skin_);
    skin_ = nullptr;
}

void SkinnedModal::closeEvent(QCloseEvent* event) {
    if (loop_ && !result_) EndModal(DialogResult::Cancel);
    SkinHost::closeEvent(event);
}

}  // namespace korvane
