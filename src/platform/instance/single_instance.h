#pragma once
// The single-instance rule of the program. At start-up, Start() runs the test for the
// program's one-word arguments: the first instance takes the instance lock and runs; a later
// one hands the show request (or, with "Destroy", the exit request) over to it and ends.
// Once its window is built the running instance calls Listen() and from then on receives
// the requests of later instances as signals. The lock is held until this object ends.

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/instance/instance_client.h"
#include "platform/instance/instance_lock.h"
#include "platform/instance/instance_server.h"
#include "platform/instance/instance_start.h"

namespace korvane {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // `words`: the program's arguments with its options taken out. A plan that runs() means
    // this instance goes on (`showOnArrival` false for "Hide"); otherwise it ends now, its
    // request handed over (or nothing to do), having written no file.
    StartPlan Start(std::span<const std::string> words);
    // What the hand-over of a plan that does not run came to.
    HandOver handOver() const { return handOver_; }

    // Starts taking requests. False when this instance does not hold the lock or the socket
    // cannot be made: it then runs without being reachable, and listenError() says why.
    bool Listen();
    QString listenError() const;
    // Where this instance takes requests once Listen() succeeded.
    std::filesystem::path socketPath() const;

Q_SIGNALS:
    // A genuine request of another instance, delivered from the event loop. The activation
    // token is the one the other instance was started with, empty when there is none.
    void showRequested(const QString& activationToken);
    void exitRequested();
    // A command request of korvanectl; `reply` answers it.
    void commandRequested(const korvane::CommandRequest& request,
                          const korvane::CommandReplier& reply);

private:
    std::optional<std::filesystem::path> folder_;
    InstanceLock lock_;
    InstanceServer* server_;
    HandOver handOver_ = HandOver::NotReached;
};

}  // namespace korvane
