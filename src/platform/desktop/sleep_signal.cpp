/*
 * Forwards the flag of each logind PrepareForSleep signal to the handler given at construction.
 */
#include "platform/desktop/sleep_signal.h"

#include <QDBusConnection>

namespace korvane {

SleepSignal::SleepSignal(std::function<void(bool sleeping)> handler)
    : handler_(std::move(handler)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    // The slot is found by its signature text, so the argument list in SLOT() has to match the
    // declared private slot; a mismatch means no signal is ever delivered.
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                this, SLOT(PrepareForSleep(bool)));
}

void SleepSignal::PrepareForSleep(bool sleeping) {
    handler_(sleeping);
}

}  // namespace korvane
