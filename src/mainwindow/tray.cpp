/*
 * Builds the tray icon and its context menu and chooses the icon from the connection state and
 * battery step. The constructor loads the connected and unplugged icons once, while SetBatteryStep
 * loads a battery icon only when the step changes; ShowIcon picks among them after each change.
 * Menu and activation clicks reach the show or exit actions only while enabled_ is set.
 */
#include "mainwindow/tray.h"

#include <QApplication>
#include <QStyle>

namespace korvane {

namespace {

QIcon LoadIcon(const std::filesystem::path& file) {
    QIcon icon(QString::fromStdString(file.string()));
    // A missing or unreadable file yields no sizes and becomes a null icon, which ShowIcon treats
    // as absent.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

}  // namespace

Tray::Tray(const std::filesystem::path& iconFolder, Actions actions)
    : actions_(std::move(actions)),
      connectedIcon_(LoadIcon(iconFolder / "Icon.ico")),
      unpluggedIcon_(LoadIcon(iconFolder / "IconUnplug.ico")),
      iconFolder_(iconFolder) {
    // The reason line is a disabled action at the top of the menu, serving only as a label.
    reason_ = menu_.addAction(QString());
    reason_->setEnabled(false);
    config_ = menu_.addAction(QStringLiteral("Config"), this, [this] {
        if (enabled_) actions_.show();
    });
    menu_.setDefaultAction(config_);
    menu_.addSeparator();
    exit_ = menu_.addAction(QStringLiteral("Exit"), this, [this] {
        if (enabled_) actions_.exit();
    });
    icon_.setContextMenu(&menu_);
    if (!connectedIcon_.isNull()) QApplication::setWindowIcon(connectedIcon_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &Tray::Activated);
    // Starts unplugged with no reason, so Config is greyed and the reason line hidden until the
    // link reports.
    SetConnected(false);
    icon_.show();
}

void Tray::SetCaptions(const QString& config, const QString& exit) {
    config_->setText(config);
    exit_->setText(exit);
}

void Tray::SetConnected(bool connected, const QString& reason) {
    connected_ = connected;
    config_->setEnabled(connected);
    reason_->setText(connected ? QString() : reason);
    reason_->setVisible(!connected && !reason.isEmpty());
    ShowIcon();
}

void Tray::SetBatteryStep(std::optional<int> step) {
    // A step outside the icon list counts as no reading, and an unchanged step skips reloading the
    // file.
    if (step && (*step < 0 || *step >= static_cast<int>(std::size(skin_names::BatteryTrayIcons))))
        step.reset();
    if (step == batteryStep_) return;
    batteryStep_ = step;
    // Only the step's icon is decoded: each file holds six sizes.
    batteryIcon_ =
        step ? LoadIcon(iconFolder_ /
                        std::string(skin_names::BatteryTrayIcons[static_cast<std::size_t>(*step)]))
             : QIcon();
    ShowIcon();
}

void Tray::ShowIcon() {
    // Without a connected icon the tray keeps whichever icon it has; without an unplugged one
    // it shows the connected icon either way.
    if (connectedIcon_.isNull()) {
        if (icon_.icon().isNull())
            icon_.setIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
        return;
    }
    if (!connected_) {
        icon_.setIcon(unpluggedIcon_.isNull() ? connectedIcon_ : unpluggedIcon_);
        return;
    }
    // A missing battery icon leaves the plain connected one.
    icon_.setIcon(batteryIcon_.isNull() ? connectedIcon_ : batteryIcon_);
}

void Tray::ShowMessage(const QString& text) {
    icon_.showMessage(QStringLiteral("KORVANE wireless mouse"), text, QSystemTrayIcon::Warning);
}

void Tray::Activated(QSystemTrayIcon::ActivationReason reason) {
    if (!enabled_) return;
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
        if (connected_) actions_.show();
    }
}

}  // namespace korvane
