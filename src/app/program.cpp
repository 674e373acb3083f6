#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

#include "app/desktop_integration.h"
#include "app/simulator_socket.h"
#include "configuration/byte_image.h"
#include "configuration/file_notices.h"
#include "configuration/profile_files.h"
#include "desktop/battery_estimate.h"
#include "desktop/battery_history.h"
#include "desktop/program_notices.h"
#include "device/simulator/simulated_receiver.h"
#include "platform/core/qt_text.h"
#include "platform/desktop/x11_active_window.h"
#include "platform/display/window_system.h"
#include "platform/hid/hidraw_controller.h"
#include "pointer/pointer_mapping.h"
#include "ui/connection_text.h"
#include "ui/extra_texts.h"
#include "ui/pointer_note.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace {

QString ListText(const LanguageChoice& language, int line) {
    const std::u16string_view text = language.text(line);
    return ToQString(text);
}

// The level the window shows, in percent; nothing before the first reading.
std::optional<int> ShownPercent(const BatterySettings& settings, int level) {
    if (ChargeOfLevel(settings, level) == BatteryCharge::Unknown) return std::nullopt;
    return BatteryPercentage(settings, level);
}

}  // namespace

Program::Program(DeviceConfig& config, ProgramSetup setup)
    : config_(config),
      setup_(std::move(setup)),
      elementNames_(setup_.language.active),
      skinTexts_(setup_.language.active),
      macros_(config_.paths.macroFile()),
      customColours_(config_.paths.customColourFile()) {
    customColours_.Load();
    CreateController();
    CreateLink();
    CreateTray();
    CreateWindows();
    CreatePages();
    CreateMainWindow();
    CreateBatteryHistory();
    CreateNotices();
    ListenToLink();
    desktop_ = std::make_unique<DesktopIntegration>(
        DesktopIntegration::Parts{config_, *link_, loop_, *tray_, *batteryHistory_,
                                  setup_.language.active, [this] { return form_->isVisible(); }});
    WindowsFollowLink();
    TakeRequests();
}

Program::~Program() {
    // Closing the window for good: a pending report-rate follow-up still reaches the mouse.
    if (link_) link_->SendPendingFollowUp();
    loop_.setTerminating(true);
    qApp->removeEventFilter(this);
    desktop_.reset();
    if (batteryHistory_) batteryHistory_->Flush();
    window_.reset();
    macroPage_.reset();  // before the main window that its controls lie on
    popup_ = nullptr;    // goes with the main window
    form_.reset();
}

void Program::CreateController() {
    if (!setup_.simulate) {
        controller_ = std::make_unique<HidrawController>();
        return;
    }
    auto simulated = std::make_unique<SimulatedController>(loop_);
    ReceiverIdentity identity;
    identity.attributes.vendorId = static_cast<std::uint16_t>(config_.vendorId);
    identity.attributes.productId = static_cast<std::uint16_t>(config_.productId);
    SimulatedReceiver& receiver = simulated->Add(identity);
    faults_ = std::make_unique<FaultInjector>(*setup_.simulate, *simulated, receiver, loop_);
    if (setup_.simulatorSocket) {
        simulatorSocket_ = std::make_unique<SimulatorSocket>(
            std::make_unique<SimulatorControl>(*simulated, receiver, loop_));
        const QString path = QString::fromStdString(setup_.simulatorSocket->string());
        if (!simulatorSocket_->Listen(path)) {
            std::fprintf(stderr, "korvane: cannot listen on %s: %s\n", qPrintable(path),
                         qPrintable(simulatorSocket_->errorString()));
        }
    }
    controller_ = std::move(simulated);
}

void Program::CreateLink() {
    if (setup_.trace) {
        traceFile_.open(*setup_.trace, std::ios::trunc);
        trace_.emplace(traceFile_);
    }
    if (config_.pointerSettingsToDesktop) pointerDesktop_ = OpenSessionPointerDesktop();
    link_.emplace(config_, *controller_, loop_,
                  [this](bool makeCurrent) { return BeforeApply(makeCurrent); });
    if (trace_) link_->setTrace(&*trace_);
}

void Program::CreateTray() {
    tray_ = std::make_unique<Tray>(
        config_.paths.dataDir, Tray::Actions{[this] { RequestShow(); }, [this] { RequestExit(); }});
    tray_->SetCaptions(ListText(setup_.language, 5), ListText(setup_.language, 6));
}

void Program::CreateWindows() {
    // Every skin window names its elements from the one table, rings the focus in the skins'
    // accent and draws the skins' texts in the program's language.
    const SkinWindowLook look{&elementNames_, AccentColour, &skinTexts_};
    form_ = std::make_unique<TForm1>(
        config_.paths.skinsDir().string() + "/",
        QString::fromStdString(config_.paths.profileDir().string()), setup_.language.active,
        [this](const std::string& text) { Notify(text); }, look);
    keyTap_ = std::make_unique<KeyTap>();
    popup_ = new TFormSetup(
        config_.paths.skinsDir().string() + "/", form_.get(), macros_, *keyTap_,
        setup_.language.active, [this](std::u16string_view text) { Notify(Utf16ToUtf8(text)); },
        look);
    popup_->setManagerServices(MacroManagerServices());
    editor_ = std::make_unique<TFormEdit>(config_.paths.skinsDir().string() + "/", form_.get(),
                                          setup_.language.active, look);
    // Where the active application cannot be told (Wayland), the editor says so.
    if (config_.followApplications && !X11ActiveWindow::Supported()) {
        const std::u16string_view note =
            ExtraLocalText(setup_.language.active, ExtraText::WaylandNoActiveApplication);
        editor_->setProgramNote(ToQString(note));
    }
    form_->setTrayAvailable(tray_->available());
}

MacroPanel::Services Program::MacroManagerServices() {
    MacroPanel::Services services;
    services.notice = [this](std::u16string_view text) { Notify(Utf16ToUtf8(text)); };
    services.dialog = [this](std::string_view skinFile) { return form_->ShowDialog(skinFile); };
    services.macroFolder = QString::fromStdString(config_.paths.macroFile().parent_path().string());
    return services;
}

void Program::CreatePages() {
    macroPage_ = std::make_unique<MacroManagerPage>(
        *form_, macros_, *keyTap_, setup_.language.active, config_.paths.skinsDir().string() + "/");
    macroPage_->setServices(MacroManagerServices());
    functionMenu_ = std::make_unique<FunctionMenu>(setup_.language.active);
    buttonsPage_ = std::make_unique<ButtonAssignmentPage>(config_, setup_.language.active, *form_,
                                                          *functionMenu_, *popup_);
    const AcceptedPointerSettings accepted =
        pointerDesktop_.desktop ? pointerDesktop_.desktop->Accepts() : AcceptedPointerSettings{};
    sensitivityPage_ = std::make_unique<SensitivitySettingsPage>(
        config_,
        PointerNoteText(setup_.language.active, config_.pointerSettingsToDesktop, accepted));
    colourPicker_ = std::make_unique<ColourPicker>(form_.get(), [this](TSkin& page, TColor colour) {
        colourPage_->OnColourPicked(page, colour);
    });
    form_->AddPlacedControl(&colourPicker_->panel());
    form_->AddPlacedControl(&colourPicker_->bar());
    colourPage_ = std::make_unique<DpiColourPage>(config_, customColours_, *colourPicker_, *form_,
                                                  setup_.language.active);
    batteryChart_ = new BatteryChart(form_.get(), config_.battery, setup_.language.active);
    form_->AddPlacedControl(batteryChart_);
}

void Program::CreateMainWindow() {
    window_ = std::make_unique<MainWindowController>(
        config_, *form_, *this,
        MainWindowPages{buttonsPage_.get(), sensitivityPage_.get(), macroPage_.get(),
                        colourPage_.get(), batteryChart_},
        *editor_, *this, setup_.language.active, setup_.versionText);
    form_->setOnClose([this] { window_->Close(); });
    form_->setOnHidden([this] { window_->ReleaseSkins(); });
}

void Program::CreateBatteryHistory() {
    batteryHistory_ = std::make_unique<BatteryHistory>(
        config_.paths.batteryHistoryFile(),
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        },
        loop_);
    batteryHistory_->Load();
}

void Program::CreateNotices() {
    notices_ = std::make_unique<ProgramNotices>(
        setup_.language.active,
        std::vector<FileNotices*>{&config_.notices, &macros_.notices(), &customColours_.notices,
                                  &batteryHistory_->notices},
        [this](const std::string& text) { Notify(text); });
}

void Program::ListenToLink() {
    subscriptions_.push_back(link_->SubscribeConnectionState(
        [this](const ConnectionState& state) { ShowConnection(state); }));
    subscriptions_.push_back(link_->SubscribeFirmwareText(
        [this](const std::string& text) { window_->ShowFirmwareVersion(Utf8ToUtf16(text)); }));
    subscriptions_.push_back(
        link_->SubscribeBatteryLevel([this](const int& level) { BatteryChanged(level); }));
    subscriptions_.push_back(link_->SubscribeSendResults([this](SendKind kind, ApplyResult result) {
        notices_->OnSendFinished(kind, result, link_->lastSave());
    }));
    subscriptions_.push_back(link_->SubscribeBatteryReadings([this](const int& raw) {
        if (const auto key = ReceiverKeyOf(link_->receiverAttributes())) {
            batteryHistory_->OnReading(*key, raw);
        }
        // Every reading, changed or not, moves the chart's now.
        ShowBatteryChart();
    }));
    subscriptions_.push_back(
        link_->SubscribeBatteryLevel([this](const int&) { ShowBatteryChart(); }));
}

void Program::WindowsFollowLink() {
    // The input stops first where keys are caught: the keyboard tap goes off.
    keyTap_->FollowLink(*link_);
    form_->FollowLink(*link_);
    tray_->FollowLink(*link_);
    // Last, as it shows the window once the tray and the desktop have heard of a receiver.
    window_->FollowLink(*link_, setup_.showOnArrival);
    // An arrival's apply waits on the receiver from its start (the pause before the first
    // command, then the echo and settle waits) with the event loop running: the window's skins
    // are built meanwhile, from that loop, not in this listener.
    subscriptions_.push_back(link_->SubscribeSending([this](const bool& sending) {
        if (sending) QTimer::singleShot(0, this, [this] { window_->PrepareDuringArrival(); });
    }));
}

void Program::TakeRequests() {
    requests_.emplace(loop_, RequestQueue::Actions{[this] { return Busy(); },
                                                   [this] { window_->ShowMainWindow(true, false); },
                                                   [this] { Exit(); }});
    // Woken when the program may have stopped being busy: an apply ended, a skinned dialog
    // ended, a window (a modal one among them) hid.
    subscriptions_.push_back(link_->SubscribeIdle([this] { requests_->Wake(); }));
    connect(form_.get(), &TForm1::dialogEnded, this, [this] { requests_->Wake(); });
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { RequestExit(); });
}

bool Program::Build() {
    // The skins are built when the window first shows, or while the arrival's apply waits
    // before it (see WindowsFollowLink); a start hidden in the tray builds none.
    return window_->SkinFilesExist();
}

void Program::Start() {
    notices_->TellFileNotices();
    ShowConnection(link_->connectionState());
    link_->Start();
}

ApplyResult Program::Apply(bool makeCurrent) {
    return link_->ApplyProfile(makeCurrent);
}

SaveResult Program::BeforeApply(bool makeCurrent) {
    return StoreProfilesForApply(config_, makeCurrent, [this](const PointerSettings& settings) {
        if (pointerDesktop_.desktop) ApplyPointerSettingsTo(*pointerDesktop_.desktop, settings);
    });
}

void Program::MainWindowHidden() {
    // Called as the main window closes to the tray.
    link_->OnMainWindowHidden();
    desktop_->OnMainWindowClosing();
}

bool Program::Busy() const {
    return link_->applyRunning() || form_->dialogRunning();
}

bool Program::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        requests_->Wake();
    }
    return false;
}

void Program::RequestShow(const QString& activationToken) {
    // Qt has no public call that takes a token; its Wayland activation request (xdg-activation)
    // reads XDG_ACTIVATION_TOKEN at each activation and clears it, as the tray's
    // ProvideXdgActivationToken also hands it over. Elsewhere nothing would clear it and
    // programs started from here (a browser for the help) would inherit a stale token.
    if (!activationToken.isEmpty() && CurrentWindowSystem() == WindowSystem::Wayland) {
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    }
    requests_->RequestShow();
}

void Program::RequestExit() {
    // The dialogs that would keep the exit waiting go first.
    CloseCompanionWindows();
    requests_->RequestExit();
}

void Program::CloseCompanionWindows() {
    // Skinned and file dialogs, and the pop-up and the editor shown modally, end as with
    // Cancel; the hint goes too.
    form_->CloseDialogs();
    if (popup_->isVisible()) popup_->EndModal(DialogResult::Cancel);
    if (editor_->isVisible()) editor_->close();
    // Off also where the Macro page's manager had switched it on.
    keyTap_->SwitchOff();
}

void Program::Exit() {
    SaveMacros();
    batteryHistory_->Flush();
    form_->setExiting();
    form_->close();
    QCoreApplication::quit();
}

void Program::SaveMacros() {
    // Every way of ending (the tray's Exit, korvane Destroy, SIGTERM, the end of the desktop
    // session) keeps the macros made in this run: a recording keeps its entries, and unsaved
    // macros are written without asking.
    macroPage_->EndMacroWork();
    if (!macros_.unsaved()) return;
    FileNotices failures;
    failures.add(macros_.Save());
    for (const FileNotice& notice : failures.take())
        std::fprintf(stderr, "korvane: %s\n", FileNoticeText(notice).c_str());
}

void Program::ShowConnection(ConnectionState state) {
    const bool connected = state == ConnectionState::Connected;
    tray_->SetConnected(connected, ToQString(ConnectionStateText(setup_.language.active, state)));
    notices_->OnConnectionState(state);
}

void Program::BatteryChanged(int level) {
    window_->ShowBattery(ShownPercent(config_.battery, level),
                         ChargeOfLevel(config_.battery, level) == BatteryCharge::Low);
}

void Program::ShowBatteryChart() {
    const std::optional<std::string> key = ReceiverKeyOf(link_->receiverAttributes());
    BatteryChartData data;
    data.percent = ShownPercent(config_.battery, link_->batteryLevel());
    if (key && *key == batteryHistory_->receiver()) data.entries = batteryHistory_->entries();
    data.estimate = EstimateFromHistory(config_.battery, *batteryHistory_, key);
    data.nowMs = batteryHistory_->now();
    batteryChart_->setData(std::move(data));
}

void Program::Notify(const std::string& text) {
    tray_->ShowMessage(QString::fromStdString(text));
}

}  // namespace korvane
