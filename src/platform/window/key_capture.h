#pragma once
// Keys for the keyboard tap: an application-wide event filter that turns each key press and
// release into a Windows virtual key with its extended and release bits, and keeps the keys
// the tap swallows from every widget and shortcut; on X11 it also holds the keyboard against
// the desktop's shortcuts while asked to.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace korvane {

class KeyCapture : public QObject {
    Q_OBJECT
public:
    struct Sink {
        // One key (virtual key 0 for a key the table does not know); true swallows it.
        std::function<bool(unsigned vk, unsigned flags)> onKey;
        // Whether a key arriving now would be swallowed.
        std::function<bool()> swallowing;
    };

    // Installs itself on the application; removed when destroyed.
    explicit KeyCapture(Sink sink);
    ~KeyCapture() override;

    // Holds the keyboard for `holder`'s window, so that desktop shortcuts come to it too, or
    // lets it go (nullptr). Only X11 lets a program take them; a Wayland compositor keeps them.
    // The X server grants a hold to a viewable window only: `askAgain` repeats the request of
    // a window that has just become active.
    void HoldKeyboard(QWidget* holder, bool askAgain = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sink sink_;
    QPointer<QWidget> holder_;
};

}  // namespace korvane
