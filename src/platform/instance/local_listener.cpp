#include "platform/instance/local_listener.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>

#include "platform/instance/local_connection.h"

namespace korvane {

namespace {

// How long waiting connections stay in the queue when accepting failed for want of
// descriptors or memory.
constexpr std::chrono::milliseconds AcceptPause{500};

}  // namespace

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
    if (!connection.valid()) {
        // A waiting connection that cannot be taken now would wake the loop again at once.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ECONNABORTED) {
            pending_->setEnabled(false);
            QTimer::singleShot(AcceptPause, pending_.get(), [this] { pending_->setEnabled(true); });
        }
        return nullptr;
    }
    return new LocalConnection(std::move(connection), this);
}

}  // namespace korvane
