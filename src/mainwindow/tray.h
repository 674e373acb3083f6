#pragma once
// The tray icon with its menu: Config shows the main window (only while a receiver is
// connected), Exit ends the program. Double-click and the single activation of StatusNotifier
// hosts show the window too.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>

namespace korvane {

class Tray : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> show;
        std::function<void()> exit;
    };
    // Icons come from the program folder's "Icon.ico" and "IconUnplug.ico" when they exist.
    Tray(const std::filesystem::path& iconFolder, Actions actions);

    void SetCaptions(const QString& config, const QString& exit);
    void SetConnected(bool connected);
    void SetToolTip(const QString& text) { icon_.setToolTip(text); }
    // Clicks are ignored while an apply runs.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void ShowMessage(const QString& text);
    bool available() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
    bool configEnabled() const { return config_->isEnabled(); }

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);

    Actions actions_;
    QIcon connectedIcon_;
    QIcon unpluggedIcon_;
    QMenu menu_;
    QAction* config_;
    QAction* exit_;
    QSystemTrayIcon icon_;
    bool connected_ = false;
    bool enabled_ = true;
};

}  // namespace korvane
