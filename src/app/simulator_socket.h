#pragma once
// A local socket on which a tester (or the end-to-end tests) drives the simulated receiver of
// the running program, one command line at a time. Only the user running the program may
// connect.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <memory>

#include "device/simulator/simulator_control.h"

namespace korvane {

class SimulatorSocket : public QObject {
    Q_OBJECT
public:
    explicit SimulatorSocket(std::unique_ptr<SimulatorControl> control, QObject* parent = nullptr);
    // False, with the reason in errorString(), when the socket cannot be made.
    bool Listen(const QString& path);
    QString errorString() const { return server_.errorString(); }

private:
    void Accept();

    std::unique_ptr<SimulatorControl> control_;
    QLocalServer server_;
};

}  // namespace korvane
