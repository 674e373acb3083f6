/*
 * Ties the instance folder, the instance lock, the hand-over client and the server together.
 * Start() picks the folder, either takes the lock or only probes it, turns the lock state into a
 * plan, and sends a show or exit request when the plan says so. Listen() works only after Start()
 * took the lock, and the server's three signals pass on unchanged.
 */
#include "platform/instance/single_instance.h"

#include <chrono>
#include <thread>

#include "platform/instance/instance_folder.h"
#include "platform/instance/instance_server.h"

namespace korvane {

namespace {

QString SocketPath(const std::filesystem::path& folder) {
    return QString::fromStdString(InstanceSocketPath(folder).string());
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent), server_(new InstanceServer(this)) {
    connect(server_, &InstanceServer::showRequested, this, &SingleInstance::showRequested);
    connect(server_, &InstanceServer::exitRequested, this, &SingleInstance::exitRequested);
    connect(server_, &InstanceServer::commandRequested, this, &SingleInstance::commandRequested);
}

SingleInstance::~SingleInstance() {
    // The socket file goes before the lock: once the lock is free, the path may already
    // belong to the next instance.
    delete server_;
}

StartPlan SingleInstance::Start(std::span<const std::string> words) {
    const StartWord word = ReadStartWord(words);
    const bool takesLock = TakesLock(word);
    // When the start word takes no lock, no folder is made, so a probing instance writes no file.
    folder_ = InstanceFolder(takesLock);
    LockState lock = LockState::Unavailable;
    if (folder_)
        lock = takesLock ? lock_.Take(InstanceLockPath(*folder_))
                         : InstanceLock::Probe(InstanceLockPath(*folder_));
    const StartPlan plan = PlanStart(word, lock);
    if (plan.action == StartAction::SendShow) {
        handOver_ = SendShowRequest(SocketPath(*folder_),
                                    qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString());
        // After a request that was sent, this instance waits ShowRequestPause before returning its
        // plan.
        if (handOver_ == HandOver::Sent) std::this_thread::sleep_for(ShowRequestPause);
    } else if (plan.action == StartAction::SendExit) {
        handOver_ = SendExitRequest(SocketPath(*folder_));
    }
    return plan;
}

bool SingleInstance::Listen() {
    // The lock can only be held once Start() found a folder, so folder_ is set whenever the socket
    // path is built here.
    return lock_.held() && server_->Listen(SocketPath(*folder_));
}

QString SingleInstance::listenError() const {
    if (!lock_.held()) return QStringLiteral("no private folder of this user holds its lock");
    return QStringLiteral("%1: %2").arg(SocketPath(*folder_), server_->errorString());
}

std::filesystem::path SingleInstance::socketPath() const {
    return folder_ ? InstanceSocketPath(*folder_) : std::filesystem::path();
}

}  // namespace korvane
