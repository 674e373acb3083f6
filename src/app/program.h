#pragma once
// The running tray program: the composition of the main window, the pop-up window, the tray
// icon, the device link and the desktop around them, and the way requests from outside
// (another instance, signals, the end of the desktop session) reach them.

#include <QObject>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/request_queue.h"
#include "configuration/device_config.h"
#include "device/device_link.h"
#include "device/frame_trace.h"
#include "device/simulator/fault_plan.h"
#include "mainwindow/battery_chart.h"
#include "mainwindow/buttons_page.h"
#include "mainwindow/colour_page.h"
#include "mainwindow/colour_panel.h"
#include "mainwindow/custom_colours.h"
#include "mainwindow/form1.h"
#include "mainwindow/form_edit.h"
#include "mainwindow/function_menu.h"
#include "mainwindow/macro_page.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/sensitivity_page.h"
#include "mainwindow/tray.h"
#include "platform/core/qt_event_loop.h"
#include "platform/instance/instance_command.h"
#include "platform/pointer/pointer_desktops.h"
#include "popup/form_setup.h"
#include "popup/key_tap.h"
#include "popup/macro_store.h"
#include "ui/element_names.h"
#include "ui/extra_texts.h"
#include "ui/language_lists.h"
#include "ui/setup_popup.h"
#include "ui/skin_texts.h"

namespace korvane {

class BatteryHistory;
class DesktopIntegration;
class ProgramNotices;
class SimulatedReceiver;

struct ProgramSetup {
    std::optional<FaultPlan> simulate;  // the simulated receiver, with these faults
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> simulatorSocket;  // where testers drive the simulation
    bool showOnArrival = true;
    LanguageChoice language;
    std::u16string versionText;
};

class Program : public QObject, public DeviceActions, public CompanionWindows {
    Q_OBJECT
public:
    Program(DeviceConfig& config, ProgramSetup setup);
    ~Program() override;

    // Builds the skinned window; false when the skin files are missing.
    bool Build();
    // Start-up is complete: take a receiver that is plugged in.
    void Start();

    // Requests from outside. While an apply waits for the receiver or a skinned dialog runs
    // they wait (a dialog is closed first), so no skin is destroyed inside its own click.
    // `activationToken` is the Wayland activation token the requesting instance was started
    // with, if any.
    void RequestShow(const QString& activationToken = {});
    void RequestExit();
    // A request of korvanectl, served at once (program_commands.cpp).
    CommandReply ServeCommand(const CommandRequest& request);

    // DeviceActions
    bool Connected() const override { return link_->connected(); }
    ApplyResult Apply(bool makeCurrent) override;
    void MainWindowHidden() override;

    // CompanionWindows: on every close of the main window, as on exit.
    void CloseCompanionWindows() override;

protected:
    // A window that hides may have been the modal dialog a request waits for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The steps of the construction, in this order.
    void CreateController();
    void CreateLink();
    void CreateTray();
    void CreateWindows();
    void CreatePages();
    void CreateMainWindow();
    // The questions, notices and folder of both macro managers.
    MacroPanel::Services MacroManagerServices();
    void CreateBatteryHistory();
    void CreateNotices();
    // The tray's connection, the notices, the battery display and its history follow the link.
    void ListenToLink();
    // The windows, the tray and the pop-up follow the link's states by themselves.
    void WindowsFollowLink();
    void TakeRequests();

    // What an apply does before its first byte: store and save, pointer settings.
    SaveResult BeforeApply(bool makeCurrent);
    bool Busy() const;
    void Exit();
    void SaveMacros();
    void ShowConnection(ConnectionState state);
    void BatteryChanged(int level);
    // The help page's chart follows the level and the history.
    void ShowBatteryChart();
    void Notify(const std::string& text);
    // The end of korvanectl's battery line: the time left, when there is an estimate.
    std::string BatteryNote() const;

    DeviceConfig& config_;
    ProgramSetup setup_;
    ElementNames elementNames_;  // what screen readers call the elements of every window
    SkinTextsIn skinTexts_;      // the texts every window's skins draw into their pictures
    QtEventLoop loop_;
    std::unique_ptr<HidController> controller_;
    std::unique_ptr<FaultInjector> faults_;
    std::unique_ptr<class SimulatorSocket> simulatorSocket_;
    std::ofstream traceFile_;
    std::optional<StreamFrameTrace> trace_;
    std::optional<DeviceLink> link_;
    std::vector<Subscription> subscriptions_;
    // Where the profiles' pointer settings go; nothing when config.ini keeps them away.
    SessionPointerDesktop pointerDesktop_;
    std::unique_ptr<Tray> tray_;
    MacroStore macros_;
    std::unique_ptr<KeyTap> keyTap_;  // outlives the windows that use it
    std::unique_ptr<TForm1> form_;    // destroyed after the skins that draw on it
    TFormSetup* popup_ = nullptr;     // a window of the main window's, which owns it
    std::unique_ptr<TFormEdit> editor_;
    std::unique_ptr<FunctionMenu> functionMenu_;
    std::unique_ptr<ButtonAssignmentPage> buttonsPage_;
    CustomColours customColours_;
    std::unique_ptr<ColourPicker> colourPicker_;  // its widgets belong to the main window
    std::unique_ptr<DpiColourPage> colourPage_;
    std::unique_ptr<SensitivitySettingsPage> sensitivityPage_;
    std::unique_ptr<MacroManagerPage> macroPage_;  // its controls lie on the main window
    BatteryChart* batteryChart_ = nullptr;         // a widget of the main window's, which owns it
    std::unique_ptr<MainWindowController> window_;
    std::unique_ptr<BatteryHistory> batteryHistory_;  // the readings of the last days
    std::unique_ptr<DesktopIntegration> desktop_;     // listens to the link and the window
    std::unique_ptr<ProgramNotices> notices_;
    std::optional<RequestQueue> requests_;
};

}  // namespace korvane
