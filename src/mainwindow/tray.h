#pragma once
// The tray icon with its menu: Config shows the main window (only while a receiver is
// connected), Exit ends the program. Double-click and the single activation of StatusNotifier
// hosts show the window too. While connected, the icon shows the battery's level step once
// there is a reading.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>
#include <optional>

#include "device/link_states.h"
#include "ui/skin_names.h"

namespace korvane {

class Tray : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> show;
        std::function<void()> exit;
    };
    // Icons come from the program folder's "Icon.ico", "IconUnplug.ico" and the battery
    // icons "IconBattery0.ico" to "IconBattery4.ico" when they exist.
    Tray(const std::filesystem::path& iconFolder, Actions actions);

    void SetCaptions(const QString& config, const QString& exit);
    // While not connected, `reason` (why not) shows as a line above the greyed-out Config.
    void SetConnected(bool connected, const QString& reason = {});
    // The battery's level step (0 to 4), or none before the first reading.
    void SetBatteryStep(std::optional<int> step);
    void SetToolTip(const QString& text) {
        if (text != icon_.toolTip()) icon_.setToolTip(text);
    }
    // Clicks are ignored while the device link sends a profile.
    void FollowLink(LinkStates& link) {
        sendingWatch_ = link.SubscribeSending([this](const bool& sending) { enabled_ = !sending; });
    }
    void ShowMessage(const QString& text);
    bool available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
    bool configEnabled() const { return config_->isEnabled(); }
    const QMenu& menu() const { return menu_; }

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);
    void ShowIcon();

    Actions actions_;
    QIcon connectedIcon_;
    QIcon unpluggedIcon_;
    std::filesystem::path iconFolder_;
    QIcon batteryIcon_;  // of batteryStep_
    QMenu menu_;
    QAction* reason_;
    QAction* config_;
    QAction* exit_;
    QSystemTrayIcon icon_;
    bool connected_ = false;
    std::optional<int> batteryStep_;
    bool enabled_ = true;
    Subscription sendingWatch_;
};

}  // namespace korvane
