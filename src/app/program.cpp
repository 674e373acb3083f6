#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "app/simulator_socket.h"
#include "configuration/byte_image.h"
#include "device/simulator/simulated_receiver.h"
#include "platform/hidraw_controller.h"

namespace korvane {

namespace {

// How often a waiting request looks again whether the program is free to take it.
constexpr int PendingRetryMs = 50;

QString ListText(const LanguageChoice& language, int line) {
    const std::u16string_view text = language.text(line);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Program::Program(DeviceConfig& config, ProgramSetup setup)
    : config_(config), setup_(std::move(setup)), macros_(config_.paths.macroFile()) {
    if (setup_.simulate) {
        auto simulated = std::make_unique<SimulatedController>(loop_);
        ReceiverIdentity identity;
        identity.attributes.vendorId = static_cast<std::uint16_t>(config.vendorId);
        identity.attributes.productId = static_cast<std::uint16_t>(config.productId);
        SimulatedReceiver& receiver = simulated->Add(identity);
        if (setup_.simulatorSocket) {
            simulatorSocket_ =
                std::make_unique<SimulatorSocket>(SimulatorControl(*simulated, receiver));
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
    if (trace_) link_->transport().setTrace(&*trace_);
    link_->connection().setShowOnArrival(setup_.showOnArrival);
    link_->connection().Subscribe(
        [this](const ConnectionState& state) { ConnectionChanged(state); });

    tray_ = std::make_unique<Tray>(
        config_.paths.dataDir, Tray::Actions{[this] { RequestShow(); }, [this] { RequestExit(); }});
    tray_->SetCaptions(ListText(setup_.language, 5), ListText(setup_.language, 6));
    tray_->SetToolTip(QStringLiteral("KORVANE wireless mouse"));

    form_ = std::make_unique<TForm1>(config_.paths.skinsDir().string() + "/",
                                     QString::fromStdString(config_.paths.profileDir().string()),
                                     [this](const std::string& text) { Notify(text); });
    popup_ = new TFormSetup(config_.paths.skinsDir().string() + "/", form_.get(), macros_,
                            setup_.language.active,
                            [this](std::u16string_view text) { Notify(Utf16ToUtf8(text)); });
    window_ = std::make_unique<MainWindow>(
        config_, *form_, *this,
        MainWindowPages{&buttonsPage_, &sensitivityPage_, &macroPage_, &colourPage_}, editor_,
        setup_.language.active, setup_.versionText);
    form_->setOnClose([this] { window_->Close(); });
    form_->setTrayAvailable(tray_->available());

    pendingRetry_.setInterval(PendingRetryMs);
    connect(&pendingRetry_, &QTimer::timeout, this, &Program::RunPendingRequests);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { RequestExit(); });
}

Program::~Program() {
    // Closing the window for good: a pending report-rate follow-up still reaches the mouse.
    if (link_ && link_->applier().followUpPending()) link_->applier().SendPendingFollowUp();
    loop_.setTerminating(true);
    window_.reset();
    popup_ = nullptr;  // goes with the main window
    form_.reset();
}

bool Program::Build() {
    return window_->BuildMainWindow();
}

void Program::Start() {
    link_->connection().setAppStarted(true);
    link_->connection().UpdateConnectionState();
    link_->Start();
}

ApplyOutcome Program::Apply(bool makeCurrent) {
    if (link_->transport().sending()) return ApplyOutcome::Refused;
    return link_->applier().ApplyProfile(makeCurrent) ? ApplyOutcome::Acknowledged
                                                      : ApplyOutcome::NotAcknowledged;
}

void Program::ResetBatteryDisplay() {
    link_->battery().OnMainWindowHidden();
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

bool Program::Busy() {
    return !inputEnabled_ || link_->transport().sending() || form_->dialogRunning();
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
    form_->CloseDialogs();
    if (popup_->isVisible()) popup_->Close(false);
    RunPendingRequests();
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
    form_->setExiting();
    form_->close();
    QCoreApplication::quit();
}

void Program::ConnectionChanged(const ConnectionState& state) {
    tray_->SetConnected(state.open);
    if (state.open)
        window_->ShowFirmwareVersion(Utf8ToUtf16(state.firmwareVersion));
    else if (form_->isVisible())
        form_->HideToTray();
}

void Program::Notify(const std::string& text) {
    tray_->ShowMessage(QString::fromStdString(text));
}

}  // namespace korvane
