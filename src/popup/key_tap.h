#pragma once
// The one keyboard tap of the run (KeyHook) with its hold of the keyboard. Whoever switches it
// on, the pop-up window's key edit or a macro manager that records, is the user that the keys
// go to until it switches it off again; a user that does not hold the tap cannot switch it off
// under another. A send of the device link switches it off, and it stays off.

#include <QObject>
#include <QPointer>
#include <memory>

#include "device/link_states.h"
#include "platform/window/key_capture.h"
#include "popup/key_hook.h"

class QWidget;

namespace korvane {

// A user of the tap: where the keys go, and the widget that holds the keyboard while the tap
// takes every key (a widget of the active window).
class KeyTapUser : public KeyHookWindow {
public:
    virtual QWidget* KeyboardHolder() = 0;
};

class KeyTap : public QObject, private KeyHookWindow {
    Q_OBJECT
public:
    KeyTap();
    ~KeyTap() override;

    // On: `user` takes the tap. Off: only the user that holds it lets it go. With `remember`
    // it is also what the tap returns to when the application becomes active again.
    void Switch(KeyTapUser& user, bool on, bool remember = true);
    // Off for whoever holds it (the main window closed, the program ends).
    void SwitchOff();
    // A user that goes lets the tap go.
    void Release(KeyTapUser& user);
    void FollowLink(LinkStates& link);
    // The hold follows the widget's showing and hiding (a recording's list that goes).
    void Watch(QWidget& widget);
    void Forget(QWidget& widget);
    // The keyboard is held exactly while the tap takes every key; `askAgain` repeats the request
    // of a window that has just become active.
    void UpdateKeyboardGrab(bool askAgain = false);
    bool wanted() const { return hook_.wanted(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // KeyHookWindow: the user's, nothing without one.
    bool HookWindowActive() const override { return user_ && user_->HookWindowActive(); }
    bool Capturing() const override { return user_ && user_->Capturing(); }
    void ShowCapturedKey(std::string_view name, std::uint8_t code,
                         const HeldModifiers& held) override;
    bool Recording() const override { return user_ && user_->Recording(); }
    void RecordKey(std::string_view name, std::uint8_t code, bool press) override;

    KeyHook hook_;
    KeyTapUser* user_ = nullptr;
    Subscription sendingWatch_;
    std::unique_ptr<KeyCapture> capture_;
};

}  // namespace korvane
