/*
 * Runs the given callback on each timeout of its QTimer.
 */
#include "platform/qt_skin_timer.h"

namespace korvane {

QtSkinTimer::QtSkinTimer(std::function<void()> onTick) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

}  // namespace korvane
