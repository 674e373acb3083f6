#pragma once
// A local socket on which a tester (or the end-to-end tests) drives the simulated receiver of
// the running program, one command line at a time. Only the user running the program may
// connect; connections, their idle time and their unread answers are bounded.

#include <QObject>
#include <QString>
#include <chrono>
#include <cstddef>
#include <memory>

#include "device/simulator/simulator_control.h"

namespace korvane {

class LocalListener;

class SimulatorSocket : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int connections = 16;
        // A connection that sends no whole line for this long is closed.
        std::chrono::milliseconds idle{60000};
        // Answers the client has not read, in bytes; past them its lines wait unread.
        std::size_t unreadAnswers = 64 * 1024;
    };

    explicit SimulatorSocket(std::unique_ptr<SimulatorControl> control, QObject* parent = nullptr)
        : SimulatorSocket(std::move(control), Limits{}, parent) {}
    SimulatorSocket(std::unique_ptr<SimulatorControl> control, Limits limits,
                    QObject* parent = nullptr);

    // False, with the reason in errorString(), when the socket cannot be made.
    bool Listen(const QString& path);
    QString errorString() const;

private:
    struct Connection;
    void Accept();
    // Runs the connection's waiting lines. Takes its own share of the connection, whose
    // socket (and the signal connections holding the others) may go during a command.
    void Serve(std::shared_ptr<Connection> connection);

    std::unique_ptr<SimulatorControl> control_;
    Limits limits_;
    LocalListener* server_;  // a child; the connections it accepted are its children
    int connections_ = 0;
};

}  // namespace korvane
