#include "platform/window/key_capture.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "platform/core/evdev_keys.h"

namespace korvane {

namespace {

constexpr unsigned FlagExtended = 0x01;
constexpr unsigned FlagRelease = 0x80;
// X11 and Wayland number keys as the kernel does, plus 8.
constexpr quint32 EvdevOffset = 8;

}  // namespace

KeyCapture::KeyCapture(Sink sink) : sink_(std::move(sink)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyCapture::~KeyCapture() {
    HoldKeyboard(nullptr);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void KeyCapture::HoldKeyboard(QWidget* holder, bool askAgain) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (holder == holder_ && !askAgain) return;
    if (holder_ && holder_ != holder) holder_->releaseKeyboard();
    holder_ = holder;
    if (holder) holder->grabKeyboard();
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Accepting the override hands the key to the focus widget as a plain press, which
        // this filter then swallows: no shortcut acts on it.
        if (!sink_.swallowing()) return false;
        event->accept();
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    // Qt delivers each key event to the window and then to the focus widget: take the first.
    if (!watched->isWindowType()) return sink_.swallowing();
    auto* key = static_cast<QKeyEvent*>(event);
    const quint32 native = key->nativeScanCode();
    const auto windowsKey =
        native >= EvdevOffset ? WindowsKeyFromEvdev(native - EvdevOffset) : std::nullopt;
    unsigned flags = windowsKey && windowsKey->extended ? FlagExtended : 0;
    // Auto-repeat comes as repeated presses on X11 and as release and press pairs on
    // Wayland: both are given as the press again, which the repeat filter drops.
    if (type == QEvent::KeyRelease && !key->isAutoRepeat()) flags |= FlagRelease;
    return sink_.onKey(windowsKey ? windowsKey->vk : 0, flags);
}

}  // namespace korvane
