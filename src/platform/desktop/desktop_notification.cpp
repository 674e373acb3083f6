#include "platform/desktop/desktop_notification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace korvane {

void NotifyDesktop(const QString& summary, const QString& body, const QString& icon) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));  // normal
    call << QStringLiteral("KORVANE wireless mouse") << 0u << icon << summary << body
         << QStringList() << hints << -1;
    // No wait for the reply: a bus without the service (or one that starts it on demand and
    // fails) only answers with an error that nobody needs to see.
    bus.send(call);
}

}  // namespace korvane
