// korvane: the tray program of the KORVANE wireless mouse.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "app/program_options.h"
#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "platform/process_paths.h"
#include "platform/single_instance.h"
#include "ui/font_choice.h"
#include "ui/system_language.h"

namespace korvane {
namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT take the program's exit path, through the event loop.
void RouteTerminationSignals(Program& program) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&program] {
        char byte;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        program.RequestExit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

const char* EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void UseFont(const LanguageChoice& language) {
    std::vector<std::u16string> installed;
    for (const QString& family : QFontDatabase::families())
        installed.push_back(family.toStdU16String());
    const FontChoice choice = ChooseFont(language, installed);
    QFont font = QApplication::font();
    font.setFamily(
        QString::fromUtf16(choice.family.data(), static_cast<qsizetype>(choice.family.size())));
    QApplication::setFont(font);
}

int Run(int argc, char** argv) {
    const ProgramOptions options = ParseProgramOptions(argc, argv);
    if (options.exitCode) return *options.exitCode;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvane"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The single-instance test comes before the settings are read, so that an instance that
    // only hands over to the running one writes no file.
    SingleInstance instance;
    const StartPlan plan = instance.Start(options.words);
    if (!plan.runs()) return 0;

    DeviceConfig config;
    config.paths = ProcessPaths(options.dir);
    try {
        LoadLanguageSettings(config);
        LoadSettings(config);
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "korvane: %s\n", error.what());
        return 1;
    }

    ProgramSetup setup;
    setup.simulate = options.simulate;
    setup.trace = options.trace;
    setup.simulatorSocket = options.simulatorSocket;
    setup.showOnArrival = plan.showOnArrival;
    setup.language = ChooseLanguageLists(
        config.language,
        SystemLanguageId(
            {EnvironmentText("LC_ALL"), EnvironmentText("LC_MESSAGES"), EnvironmentText("LANG")}));
    setup.versionText = QString::fromStdString(options.version).toStdU16String();
    UseFont(setup.language);
    LoadProfiles(config, AllProfiles);

    Program program(config, setup);
    if (!program.Build()) {
        QMessageBox::critical(nullptr, QStringLiteral("KORVANE wireless mouse"),
                              QStringLiteral("No Skin Files!!"));
        return 1;
    }
    QObject::connect(&instance, &SingleInstance::showRequested, &program,
                     [&program](const QString& token) { program.RequestShow(token); });
    QObject::connect(&instance, &SingleInstance::exitRequested, &program,
                     [&program] { program.RequestExit(); });
    instance.Listen();
    RouteTerminationSignals(program);
    program.Start();
    return QApplication::exec();
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    return korvane::Run(argc, argv);
}
