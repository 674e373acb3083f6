// e2e_logind_fixture: stands in for the login manager on a private system bus. It takes the
// login manager's name, announces a suspend (PrepareForSleep true) and, half a second later,
// the resume (PrepareForSleep false), printing each, then keeps the name until it is ended.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTimer>
#include <cstdio>

namespace {

void Announce(QDBusConnection& bus, bool sleeping) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"),
        QStringLiteral("PrepareForSleep"));
    signal << sleeping;
    bus.send(signal);
    std::printf("%s\n", sleeping ? "sleep" : "resume");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "cannot take the name org.freedesktop.login1\n");
        return 1;
    }
    QTimer::singleShot(500, [&bus] { Announce(bus, true); });
    QTimer::singleShot(1000, [&bus] { Announce(bus, false); });
    return QCoreApplication::exec();
}
