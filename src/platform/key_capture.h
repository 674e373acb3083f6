#pragma once
// Keys for the keyboard tap: an application-wide event filter that turns each key press and
// release into a Windows virtual key with its extended and release bits, and keeps the keys
// the tap swallows from every widget and shortcut.

#include <QObject>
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sink sink_;
};

}  // namespace korvane
