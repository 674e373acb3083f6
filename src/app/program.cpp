#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "app/desktop_integration.h"
#include "app/simulator_socket.h"
#include "configuration/byte_image.h"
#include "configuration/file_notices.h"
#include "desktop/battery_estimate.h"
#include "desktop/battery_history.h"
#include "device/simulator/simulated_receiver.h"
#include "platform/core/qt_text.h"
#include "platform/desktop/x11_active_window.h"
#include "platform/hid/hidraw_controller.h"
#include "pointer/pointer_mapping.h"
#include "ui/connection_text.h"
#include "ui/extra_texts.h"
#include "ui/pointer_note.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace {

// How often a waiting request looks again whether the program is free to take it.
constexpr int PendingRetryMs = 50;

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
    if (setup_.simulate) {
        auto simulated = std::make_unique<SimulatedController>(loop_);
        ReceiverIdentity identity;
        identity.attributes.vendorId = static_cast<std::uint16_t>(config.vendorId);
        identity.attributes.productId = static_cast<std::uint16_t>(config.productId);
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
    } else {
        controller_ = std::make_unique<HidrawController>();
    }
    if (setup_.trace) {
        traceFile_.open(*setup_.trace, std::ios::trunc);
        trace_.emplace(traceFile_);
    }
    link_.emplace(config_, *controller_, loop_, DeviceUi{*this, *this, *this});
    if (trace_) link_->setTrace(&*trace_);
    link_->setShowOnArrival(setup_.showOnArrival);

    tray_ = std::make_unique<Tray>(
        config_.paths.dataDir, Tray::Actions{[this] { RequestShow(); }, [this] { RequestExit(); }});
    tray_->SetCaptions(ListText(setup_.language, 5), ListText(setup_.language, 6));

    // Every skin window names its elements from the one table, rings the focus in the skins'
    // accent and draws the skins' texts in the program's language.
    const SkinWindowLook look{&elementNames_, AccentColour, &skinTexts_};
    form_ = std::make_unique<TForm1>(
        config_.paths.skinsDir().string() + "/",
        QString::fromStdString(config_.paths.profileDir().string()), setup_.language.active,
        [this](const std::string& text) { Notify(text); }, look);
    popup_ = new TFormSetup(
        config_.paths.skinsDir().string() + "/", form_.get(), macros_, setup_.language.active,
        [this](std::u16string_view text) { Notify(Utf16ToUtf8(text)); }, look);
    popup_->setManagerServices(
        [this](std::string_view skinFile) { return form_->ShowDialog(skinFile); },
        QString::fromStdString(config_.paths.macroFile().parent_path().string()));
    popup_->setPageHint([this](const TSkin& page, const TSkinButton& element,
                               std::u16string_view text) { form_->ShowHint(page, element, text); });
    for (QWidget* control : popup_->PageControls()) form_->AddPlacedControl(control);
    macroPage_ = std::make_unique<MacroManagerPage>(*popup_);
    editor_ = std::make_unique<TFormEdit>(config_.paths.skinsDir().string() + "/", form_.get(),
                                          setup_.language.active, look);
    // Where the active application cannot be told (Wayland), the editor says so.
    if (config_.followApplications && !X11ActiveWindow::Supported()) {
        const std::u16string_view note =
            ExtraLocalText(setup_.language.active, ExtraText::WaylandNoActiveApplication);
        editor_->setProgramNote(ToQString(note));
    }
    functionMenu_ = std::make_unique<FunctionMenu>(setup_.language.active);
    buttonsPage_ = std::make_unique<ButtonAssignmentPage>(config_, setup_.language.active, *form_,
                                                          *functionMenu_, *popup_,
                                                          [this] { window_->ResetAllSkins(); });
    if (config_.pointerSettingsToDesktop) pointerDesktop_ = OpenSessionPointerDesktop();
    const AcceptedPointerSettings accepted =
        pointerDesktop_.desktop ? pointerDesktop_.desktop->Accepts() : AcceptedPointerSettings{};
    sensitivityPage_ = std::make_unique<SensitivitySettingsPage>(
        config_, [this] { window_->RefreshDpiLevelDisplay(); },
        PointerNoteText(setup_.language.active, config_.pointerSettingsToDesktop, accepted));
    colourPicker_ = std::make_unique<ColourPicker>(
        form_.get(), [this](TColor colour) { colourPage_->OnColourPicked(colour); });
    form_->AddPlacedControl(&colourPicker_->panel());
    form_->AddPlacedControl(&colourPicker_->bar());
    colourPage_ = std::make_unique<DpiColourPage>(config_, customColours_, *colourPicker_, *form_,
                                                  setup_.language.active,
                                                  [this] { window_->RefreshDpiLevelDisplay(); });
    batteryChart_ = new BatteryChart(form_.get(), config_.battery, setup_.language.active);
    form_->AddPlacedControl(batteryChart_);
    window_ = std::make_unique<MainWindow>(
        config_, *form_, *this,
        MainWindowPages{buttonsPage_.get(), sensitivityPage_.get(), macroPage_.get(),
                        colourPage_.get(), batteryChart_},
        *editor_, *this, setup_.language.active, setup_.versionText);
    form_->setOnClose([this] { window_->Close(); });
    form_->setTrayAvailable(tray_->available());

    subscriptions_.push_back(link_->SubscribeConnectionState(
        [this](const ConnectionState& state) { ConnectionChanged(state); }));
    subscriptions_.push_back(link_->SubscribeFirmwareText(
        [this](const std::string& text) { window_->ShowFirmwareVersion(Utf8ToUtf16(text)); }));
    subscriptions_.push_back(
        link_->SubscribeBatteryLevel([this](const int& level) { BatteryChanged(level); }));
    subscriptions_.push_back(link_->SubscribeSendResults(
        [this](SendKind kind, ApplyResult result) { SendFinished(kind, result); }));
    batteryHistory_ = std::make_unique<BatteryHistory>(
        config_.paths.batteryHistoryFile(),
        [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        },
        loop_);
    batteryHistory_->Load();
    subscriptions_.push_back(link_->SubscribeBatteryReadings([this](const int& raw) {
        if (const auto key = ReceiverKeyOf(link_->receiverAttributes())) {
            batteryHistory_->OnReading(*key, raw);
        }
        // Every reading, changed or not, moves the chart's now.
        ShowBatteryChart();
    }));
    subscriptions_.push_back(
        link_->SubscribeBatteryLevel([this](const int&) { ShowBatteryChart(); }));
    desktop_ = std::make_unique<DesktopIntegration>(
        DesktopIntegration::Parts{config_, *link_, loop_, *tray_, *batteryHistory_,
                                  setup_.language.active, [this] { return form_->isVisible(); }});

    pendingRetry_.setInterval(PendingRetryMs);
    connect(&pendingRetry_, &QTimer::timeout, this, &Program::RunPendingRequests);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { RequestExit(); });
}

Program::~Program() {
    // Closing the window for good: a pending report-rate follow-up still reaches the mouse.
    if (link_) link_->SendPendingFollowUp();
    loop_.setTerminating(true);
    desktop_.reset();
    if (batteryHistory_) batteryHistory_->Flush();
    window_.reset();
    popup_ = nullptr;  // goes with the main window
    form_.reset();
}

bool Program::Build() {
    return window_->BuildMainWindow();
}

void Program::Start() {
    ShowFileNotices();
    ConnectionChanged(link_->connectionState());
    link_->Start();
}

ApplyResult Program::Apply(bool makeCurrent) {
    return link_->ApplyProfile(makeCurrent);
}

void Program::ApplyPointerSettings(const PointerSettings& settings) {
    if (pointerDesktop_.desktop) ApplyPointerSettingsTo(*pointerDesktop_.desktop, settings);
}

void Program::ResetBatteryDisplay() {
    // Called as the main window closes to the tray.
    link_->OnMainWindowHidden();
    desktop_->OnMainWindowClosing();
}

void Program::SetUserInterfaceEnabled(bool enabled) {
    inputEnabled_ = enabled;
    form_->setEnabled(enabled);
    tray_->SetEnabled(enabled);
    window_->SetUserInterfaceEnabled(enabled);
    if (enabled)
        QApplication::restoreOverrideCursor();
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool Program::Busy() const {
    return !inputEnabled_ || link_->applyRunning() || form_->dialogRunning();
}

void Program::RequestShow(const QString& activationToken) {
    // Qt's Wayland window activation takes the token from the environment (best effort: Qt
    // has no public call for it).
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    showPending_ = true;
    RunPendingRequests();
}

void Program::RequestExit() {
    exitPending_ = true;
    CloseCompanionWindows();
    RunPendingRequests();
}

void Program::CloseCompanionWindows() {
    // Skinned and file dialogs, and the pop-up and the editor shown modally, end as with
    // Cancel; the hint goes too.
    form_->CloseDialogs();
    if (popup_->isVisible()) popup_->EndModal(DialogResult::Cancel);
    if (editor_->isVisible()) editor_->close();
    // Off also where the Macro page's manager had switched it on.
    popup_->SwitchKeyHook(false, true);
}

void Program::RunPendingRequests() {
    if (Busy()) {
        if (!pendingRetry_.isActive()) pendingRetry_.start();
        return;
    }
    pendingRetry_.stop();
    if (exitPending_) return Exit();
    if (showPending_) {
        showPending_ = false;
        window_->ShowMainWindow(true, false);
    }
}

void Program::Exit() {
    if (exiting_) return;
    exiting_ = true;
    exitPending_ = showPending_ = false;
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
    popup_->EndMacroWork();
    if (!macros_.unsaved()) return;
    FileNotices failures;
    failures.add(macros_.save());
    for (const FileNotice& notice : failures.take())
        std::fprintf(stderr, "korvane: %s\n", FileNoticeText(notice).c_str());
}

void Program::ConnectionChanged(ConnectionState state) {
    const bool connected = state == ConnectionState::Connected;
    tray_->SetConnected(connected, ToQString(ConnectionStateText(setup_.language.active, state)));
    if (!connected && form_->isVisible()) window_->Close();
    if (state == ConnectionState::InUse) Notify(ExtraText::ReceiverInUse);
    if (state == ConnectionState::NoPermission) Notify(ExtraText::ReceiverNoPermission);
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

void Program::SendFinished(SendKind kind, ApplyResult result) {
    // The window reports the applies it asks for itself; these are the others.
    if (kind == SendKind::FollowUp && result == ApplyResult::NotAcknowledged) {
        Notify(ExtraText::FollowUpNotAcknowledged);
    }
    if (kind == SendKind::Apply) {
        for (const FileError& error : link_->lastSave().errors()) {
            Notify(Utf16ToUtf8(LocalWriteFailureText(setup_.language.active, error)));
        }
    }
    ShowFileNotices();
}

void Program::ShowFileNotices() {
    // Files that could not be read, or were damaged and kept aside, are told once each.
    for (FileNotices* notices :
         {&config_.notices, &macros_.notices, &customColours_.notices, &batteryHistory_->notices}) {
        for (const FileNotice& notice : notices->take()) {
            Notify(Utf16ToUtf8(LocalFileNoticeText(setup_.language.active, notice)));
        }
    }
}

void Program::Notify(const std::string& text) {
    tray_->ShowMessage(QString::fromStdString(text));
}

void Program::Notify(ExtraText text) {
    Notify(Utf16ToUtf8(ExtraLocalText(setup_.language.active, text)));
}

}  // namespace korvane
