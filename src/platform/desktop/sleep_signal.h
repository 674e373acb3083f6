#pragma once
// The login manager's sleep signal: logind's PrepareForSleep on the system bus, true before
// the system suspends or hibernates, false after it resumed. Without a system bus or logind
// the handler is simply never called.

#include <QObject>
#include <functional>

namespace korvane {

class SleepSignal : public QObject {
    Q_OBJECT
public:
    explicit SleepSignal(std::function<void(bool sleeping)> handler);

private Q_SLOTS:
    void PrepareForSleep(bool sleeping);

private:
    std::function<void(bool sleeping)> handler_;
};

}  // namespace korvane
