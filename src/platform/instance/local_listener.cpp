#include "platform/instance/local_listener.h"

#include <QSocketNotifier>

#include "platform/instance/local_connection.h"

namespace korvane {

LocalListener::LocalListener(QObject* parent) : QObject(parent) {}

LocalListener::~LocalListener() {
    file_.Remove();
}

bool LocalListener::Listen(const std::string& address) {
    if (isListening()) return false;
    socket_ = ListenLocal(address, file_, error_);
    if (!socket_.valid()) return false;
    pending_ = std::make_unique<QSocketNotifier>(socket_.get(), QSocketNotifier::Read);
    connect(pending_.get(), &QSocketNotifier::activated, this, &LocalListener::newConnection);
    return true;
}

LocalConnection* LocalListener::NextPendingConnection() {
    if (!isListening()) return nullptr;
    Descriptor connection = AcceptLocal(socket_.get());
    if (!connection.valid()) return nullptr;
    return new LocalConnection(std::move(connection), this);
}

}  // namespace korvane
