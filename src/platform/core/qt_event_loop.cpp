#include "platform/core/qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace korvane {

QtTimer::QtTimer() {
    // The settle waits are 100 ms; a coarse timer could end them 5 % early.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_) handler_();
    });
}

void QtTimer::setEnabled(bool enabled) {
    if (!enabled) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        timer_.start();
    }
}

void QtEventLoop::RunOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtEventLoop::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace korvane
