/*
 * Owns the run's single KeyHook and a KeyCapture, and routes the hook's calls to whichever
 * KeyTapUser last switched the tap on. The capture's sink hands each hooked key to the hook and
 * asks it whether keys are being swallowed. KeyTap in turn serves as the hook's window, forwarding
 * each question to user_ or answering false when there is none. UpdateKeyboardGrab works out the
 * keyboard hold again after every switch, every change of application state or focus, and every
 * Show or Hide of a watched widget.
 */
#include "popup/key_tap.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace korvane {

// hook_ is built with *this, so the hook's calls come back through the private KeyHookWindow
// overrides and reach the current user.
KeyTap::KeyTap() : hook_(*this) {
    capture_ = std::make_unique<KeyCapture>(KeyCapture::Sink{
        [this](unsigned vk, unsigned flags) { return hook_.OnHookedKey(vk, flags); },
        [this] { return hook_.Swallowing(); }});
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                hook_.ApplicationActivated(state == Qt::ApplicationActive);
                UpdateKeyboardGrab();
            });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateKeyboardGrab(); });
    // A hold asked for before the window was mapped may have been refused: a window that
    // becomes active asks again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { UpdateKeyboardGrab(true); });
}

KeyTap::~KeyTap() {
    // Nothing may ask for the keyboard while the members go.
    disconnect(qApp, nullptr, this, nullptr);
    capture_.reset();
}

// An off from a user that does not hold the tap is ignored. An off from the holder, or when no one
// holds it, keeps user_ set, so key and record calls still reach that user.
void KeyTap::Switch(KeyTapUser& user, bool on, bool remember) {
    if (on) {
        user_ = &user;
    } else if (user_ && user_ != &user) {
        return;
    }
    hook_.SetKeyHook(on, remember);
    UpdateKeyboardGrab();
}

void KeyTap::SwitchOff() {
    hook_.SetKeyHook(false, true);
    UpdateKeyboardGrab();
}

void KeyTap::Release(KeyTapUser& user) {
    if (user_ != &user) return;
    SwitchOff();
    user_ = nullptr;
}

void KeyTap::FollowLink(LinkStates& link) {
    sendingWatch_ = link.SubscribeSending([this](const bool& sending) {
        if (sending) SwitchOff();
    });
}

void KeyTap::Watch(QWidget& widget) {
    widget.installEventFilter(this);
}

void KeyTap::Forget(QWidget& widget) {
    widget.removeEventFilter(this);
}

// The holder is the user's widget only while the hook swallows keys and a user exists; otherwise
// nullptr is passed, which drops the hold. capture_ is null once the destructor has reset it.
void KeyTap::UpdateKeyboardGrab(bool askAgain) {
    if (!capture_) return;
    capture_->HoldKeyboard(hook_.Swallowing() && user_ ? user_->KeyboardHolder() : nullptr,
                           askAgain);
}

bool KeyTap::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) UpdateKeyboardGrab();
    return QObject::eventFilter(watched, event);
}

void KeyTap::ShowCapturedKey(std::string_view name, std::uint8_t code, const HeldModifiers& held) {
    if (user_) user_->ShowCapturedKey(name, code, held);
}

void KeyTap::RecordKey(std::string_view name, std::uint8_t code, bool press) {
    if (user_) user_->RecordKey(name, code, press);
}

}  // namespace korvane
