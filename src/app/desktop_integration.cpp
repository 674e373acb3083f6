/*
 * Ties the device link, the battery history and the configuration to the tray, desktop
 * notifications, the resume re-apply and the profile follower. The constructor subscribes to the
 * link's connection state, battery level and send results and to the history's changes; each of
 * them redraws the tray through ShowBattery. Only finished applies (SendKind::Apply) reach resume_
 * and follower_. The sleep signal feeds resume_, which calls back into ReapplyAfterResume. The
 * follower's switches go through Switch to the link. The subscriptions are kept in subscriptions_.
 */
#include "app/desktop_integration.h"

#include <QTimer>

#include "desktop/battery_estimate.h"
#include "desktop/tray_battery.h"
#include "platform/core/qt_text.h"
#include "platform/desktop/desktop_notification.h"
#include "platform/desktop/x11_active_window.h"
#include "ui/connection_text.h"
#include "ui/extra_texts.h"

namespace korvane {

namespace {

const QString ProductName = QStringLiteral("KORVANE wireless mouse");

// PercentText(42) gives "42%".
QString PercentText(int percent) {
    return QString::number(percent) + QLatin1Char('%');
}

}  // namespace

// parts_ is declared before resume_ and follower_, so it is already built when their initialisers
// read parts_.loop and parts_.config.
DesktopIntegration::DesktopIntegration(Parts parts)
    : parts_(std::move(parts)),
      resume_(parts_.loop, [this] { ReapplyAfterResume(); }),
      follower_(parts_.config, parts_.loop,
                ProfileFollower::Ports{
                    parts_.mainWindowShown, [this] { return parts_.link.applyRunning(); },
                    [this](const ProfileRecord& profile) { return Switch(profile); }}) {
    subscriptions_.push_back(
        parts_.link.SubscribeConnectionState([this](const ConnectionState&) { ShowBattery(); }));
    subscriptions_.push_back(parts_.link.SubscribeBatteryLevel([this](const int& level) {
        ShowBattery();
        // The raw level is turned into a charge class first. The notice goes out only on the calls
        // where OnCharge answers true, not on every low reading.
        if (lowBattery_.OnCharge(ChargeOfLevel(parts_.config.battery, level))) {
            NotifyDesktop(ProductName,
                          ToQString(ExtraLocalText(parts_.language, ExtraText::BatteryLow)) +
                              QStringLiteral(": ") +
                              PercentText(BatteryPercentage(parts_.config.battery, level)) +
                              TimeLeftSuffix(),
                          QStringLiteral("battery-caution"));
        }
    }));
    subscriptions_.push_back(parts_.batteryHistory.SubscribeChanges([this] { ShowBattery(); }));
    subscriptions_.push_back(parts_.link.SubscribeSendResults([this](SendKind kind, ApplyResult) {
        if (kind != SendKind::Apply) return;
        resume_.OnApplied();
        follower_.OnApplied();
    }));
    // Draws the tray once at construction, so it is right before the link reports anything.
    ShowBattery();

    sleepSignal_ = std::make_unique<SleepSignal>(
        [this](bool sleeping) { resume_.OnPrepareForSleep(sleeping); });
    // Without followApplications, or when Open gives no source, the follower never hears of an
    // active application.
    if (parts_.config.followApplications) {
        activeApplication_ = X11ActiveWindow::Open();
        if (activeApplication_) {
            activeApplication_->setListener([this](const std::filesystem::path& executable) {
                follower_.OnActiveApplication(executable);
            });
        }
    }
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::OnMainWindowClosing() {
    // The window hides after this call; the profile follows again once it has.
    QTimer::singleShot(0, this, [this] { follower_.OnMainWindowHidden(); });
}

// The tooltip is the product name, then the connection text when there is one, then either the
// no-reading text or the percentage with its time left.
void DesktopIntegration::ShowBattery() {
    const TrayBattery battery =
        TrayBatteryOf(parts_.config.battery, parts_.link.connected(), parts_.link.batteryLevel());
    QString tip = ProductName;
    const std::u16string_view unreachable =
        ConnectionStateText(parts_.language, parts_.link.connectionState());
    if (!unreachable.empty()) tip += QLatin1Char('\n') + ToQString(unreachable);
    if (battery.icon == TrayIconKind::NoReading) {
        tip += QLatin1Char('\n') +
               ToQString(ExtraLocalText(parts_.language, ExtraText::BatteryNoReadingYet));
    } else if (battery.percent) {
        tip += QLatin1Char('\n') + PercentText(*battery.percent) + TimeLeftSuffix();
    }
    parts_.tray.SetToolTip(tip);
    // Only a Level icon has a step to show; every other icon kind clears the step.
    parts_.tray.SetBatteryStep(battery.icon == TrayIconKind::Level ? std::optional(battery.step)
                                                                   : std::nullopt);
}

QString DesktopIntegration::TimeLeftSuffix() const {
    // The estimate is looked up for the current receiver's key, so a history recorded for another
    // receiver need not give one.
    const auto estimate = EstimateFromHistory(parts_.config.battery, parts_.batteryHistory,
                                              ReceiverKeyOf(parts_.link.receiverAttributes()));
    if (!estimate) return {};
    return QStringLiteral(" \u00B7 ") +
           ToQString(TimeLeftText(parts_.language, TimeLeftMs(*estimate)));
}

ApplyResult DesktopIntegration::Switch(const ProfileRecord& profile) {
    // Without a receiver there is nothing to switch; its arrival applies, and the profile
    // follows the active application again from there.
    if (!parts_.link.connected()) return ApplyResult::NotAcknowledged;
    // The result goes back to the follower as the result of its switch.
    return parts_.link.SendProfile(profile);
}

void DesktopIntegration::ReapplyAfterResume() {
    // The receiver stayed: the mouse gets what it had before the suspend, a switched profile
    // included; nothing is saved, and the window and the battery state stay as they are.
    if (!parts_.link.connected()) return;
    // Dropped first, so the send that follows does not rest on the state recorded before the
    // suspend.
    parts_.link.ForgetDeviceState();
    parts_.link.SendProfile(follower_.profileOnMouse());
}

}  // namespace korvane
