#pragma once
// The tray program on the desktop around it: the battery in the tray icon and its tooltip
// (with the time left), one notification when the battery falls low, the profile sent again after a
// resume from suspend, and the profile that follows the active application (X11 only).

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "configuration/device_config.h"
#include "desktop/active_application.h"
#include "desktop/battery_history.h"
#include "desktop/low_battery_notice.h"
#include "desktop/profile_follower.h"
#include "desktop/resume_reapply.h"
#include "device/device_link.h"
#include "mainwindow/tray.h"
#include "platform/desktop/sleep_signal.h"
#include "ui/language_lists.h"

namespace korvane {

class DesktopIntegration : public QObject {
public:
    struct Parts {
        DeviceConfig& config;
        DeviceLink& link;
        EventLoop& loop;
        Tray& tray;
        BatteryHistory& batteryHistory;
        Language language;
        std::function<bool()> mainWindowShown;
    };
    explicit DesktopIntegration(Parts parts);
    ~DesktopIntegration() override;

    // The main window is being closed to the tray.
    void OnMainWindowClosing();

private:
    void ShowBattery();
    // " · about 4 days left" when there is an estimate, else nothing.
    QString TimeLeftSuffix() const;
    ApplyResult Switch(const ProfileRecord& profile);
    void ReapplyAfterResume();

    Parts parts_;
    LowBatteryNotice lowBattery_;
    ResumeReapply resume_;
    ProfileFollower follower_;
    std::unique_ptr<SleepSignal> sleepSignal_;
    std::unique_ptr<ActiveApplicationSource> activeApplication_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace korvane
