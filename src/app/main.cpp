// korvane: the tray program of the KORVANE wireless mouse.

#include <sys/socket.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "cmdline/command_line.h"
#include "configuration/byte_image.h"
#include "configuration/printable_text.h"
#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "platform/core/process_paths.h"
#include "platform/core/qt_text.h"
#include "platform/instance/folder_owner.h"
#include "platform/instance/single_instance.h"
#include "ui/font_choice.h"
#include "ui/system_language.h"

namespace korvane {
namespace {

// Listed in OwnOptions, so the parser hands its value back in line.ownOptions instead of rejecting
// it.
constexpr std::string_view SimulatorSocketOption = "--simulate-control";

// The skins' pictures come and go with the main window's pages and its showing: a buffer of
// half a mebibyte or more gets a mapping of its own, so that each one freed goes back to the
// system at once instead of leaving a hole in the heap that only a later trim returns.
void MapPicturesApart() {
#ifdef __GLIBC__
    // Example: a 900 x 600 picture is 540,000 bytes even at one byte per pixel, already above this
    // threshold of 524,288.
    constexpr int PictureBytes = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, PictureBytes);
#endif
}

// The global options' help sits between the program's own text and its testing aid.
std::string Usage() {
    return "Usage: korvane [OPTIONS] [Hide|Destroy]\n\n"
           "The tray program of the KORVANE wireless mouse. Its window shows when the receiver\n"
           "is plugged in, unless started with Hide; Destroy ends a running korvane.\n\n" +
           GlobalOptionsHelp() +
           "\nTesting aid:\n"
           "  --simulate-control SOCKET  with --simulate, take commands for the simulated\n"
           "                             receiver on the local socket SOCKET (see the README)\n";
}

// The two ends of a socket pair: the signal handler writes to [1] and the event loop reads [0].
// Both stay -1 until RouteTerminationSignals creates them.
int signalPipe[2] = {-1, -1};

// Only one byte is written here, as write is async-signal-safe. The actual exit runs later from
// the event loop.
void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT take the program's exit path, through the event loop.
void RouteTerminationSignals(Program& program) {
    // When the pair cannot be made, no handler is installed and the two signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    // Each activation takes one byte and asks for one exit. Program must outlive this notifier,
    // which belongs to qApp.
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&program] {
        char byte;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        program.RequestExit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal carry on instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// An unset variable reads as an empty string.
const char* EnvironmentText(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Only the family is replaced; the application font's other settings stay.
void UseFont(const LanguageChoice& language) {
    std::vector<std::u16string> installed;
    for (const QString& family : QFontDatabase::families())
        installed.push_back(family.toStdU16String());
    const FontChoice choice = ChooseFont(language, installed);
    QFont font = QApplication::font();
    font.setFamily(ToQString(choice.family));
    QApplication::setFont(font);
}

const char* HandOverFailureText(HandOver handOver) {
    return handOver == HandOver::OtherUser
               ? "its socket belongs to another user; its window was not shown"
               : "it does not answer (it may still be starting); its window was not shown";
}

// Takes the settings folder, or hands the show request over to the korvane that owns it;
// waits a while for a korvanectl that works on it alone. Says why when it cannot.
FolderClaim ClaimSettingsFolder(FolderLock& lock, const std::filesystem::path& folder) {
    // The token goes with the show request, so the korvane that receives it can be activated.
    const std::string token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN").toStdString();
    HandOver handOver = HandOver::NotReached;
    const FolderClaimResult result = ClaimFolder(
        lock, folder,
        [&](const FolderOwner& owner) {
            // An owner with no recorded socket cannot be reached, so no hand-over is tried.
            if (owner.socketPath.empty()) return false;
            handOver = SendShowRequest(QString::fromStdString(owner.socketPath.string()), token);
            return handOver == HandOver::Sent;
        },
        FolderWaitLimit);
    // Owned means the folder is still held by someone else after the wait. The message then says
    // whether there was anyone to ask at all.
    if (result.claim == FolderClaim::Owned) {
        std::fprintf(stderr, "korvane: the settings folder %s is in use by %s, and %s\n",
                     QuotedPath(folder).c_str(), OwnerText(result.owner).c_str(),
                     result.owner.socketPath.empty() ? "korvane did not start"
                                                     : HandOverFailureText(handOver));
    }
    return result.claim;
}

// The command line is handled before any QApplication exists, so --help, --version and bad options
// exit without one.
int Run(int argc, char** argv) {
    static constexpr std::string_view OwnOptions[] = {SimulatorSocketOption};
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine line = ParseCommandLine(args, OtherOptions::Collect, OwnOptions);
    if (!line.error.empty()) {
        std::fprintf(stderr, "korvane: %s; see korvane --help\n",
                     PrintableText(line.error).c_str());
        return 1;
    }
    if (line.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (line.version) {
        std::printf("korvane %s\n", std::string(VersionText()).c_str());
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvane"));
    // A tray program keeps running after its window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // The single-instance test comes before the settings are read, so that an instance that
    // only hands over to the running one writes no file.
    SingleInstance instance;
    const StartPlan plan = instance.Start(line.words);
    if (plan.action == StartAction::SendShow && instance.handOver() != HandOver::Sent) {
        std::fprintf(stderr, "korvane: korvane already runs for this user, but %s\n",
                     HandOverFailureText(instance.handOver()));
        return 1;
    }
    // An instance that only handed a request over ends here, successfully.
    if (!plan.runs()) return 0;

    DeviceConfig config;
    config.paths = ProcessPaths(line.options.dir);
    // The installed layout's folder may not exist yet: the first start makes it.
    std::error_code folderError;
    // The error_code overload does not throw; a folder that cannot be made shows up in the claim
    // below.
    std::filesystem::create_directories(config.paths.settingsDir, folderError);
    FolderLock folderLock;
    // Reached means the show request went to the owner, so this instance ends with 0. Unavailable
    // goes on without a lock, after a warning.
    switch (ClaimSettingsFolder(folderLock, config.paths.settingsDir)) {
        case FolderClaim::Taken:
            break;
        case FolderClaim::Reached:
            return 0;
        case FolderClaim::Owned:
            return 1;
        case FolderClaim::Unavailable:
            std::fprintf(stderr,
                         "korvane: cannot lock the settings folder %s; korvanectl cannot find "
                         "this korvane\n",
                         QuotedPath(config.paths.settingsDir).c_str());
            break;
    }
    try {
        LoadLanguageSettings(config);
        // Either load can throw SettingsError, which ends the start with 1.
        LoadSettings(config);
    } catch (const SettingsError& error) {
        std::fprintf(stderr, "korvane: %s\n", error.what());
        return 1;
    }

    ProgramSetup setup;
    setup.simulate = line.options.simulate;
    setup.trace = line.options.trace;
    for (const auto& [option, value] : line.ownOptions) {
        if (option == SimulatorSocketOption) setup.simulatorSocket = value;
    }
    setup.showOnArrival = plan.showOnArrival;
    setup.language = ChooseLanguageLists(
        config.language,
        SystemLanguageId(
            {EnvironmentText("LC_ALL"), EnvironmentText("LC_MESSAGES"), EnvironmentText("LANG")}));
    setup.versionText = Utf8ToUtf16(VersionText());
    UseFont(setup.language);
    LoadProfiles(config, AllProfiles);

    Program program(config, setup);
    // Build only checks that the skin files are there; without them the program cannot show its
    // window and ends with 1.
    if (!program.Build()) {
        QMessageBox::critical(nullptr, QStringLiteral("KORVANE wireless mouse"),
                              QStringLiteral("No Skin Files!!"));
        return 1;
    }
    QObject::connect(&instance, &SingleInstance::showRequested, &program,
                     [&program](const QString& token) { program.RequestShow(token); });
    QObject::connect(&instance, &SingleInstance::exitRequested, &program,
                     [&program] { program.RequestExit(); });
    QObject::connect(&instance, &SingleInstance::commandRequested, &program,
                     [&program](const CommandRequest& request, const CommandReplier& reply) {
                         // The reply is sent once ServeCommand returns, so an apply has already
                         // run by then.
                         reply(program.ServeCommand(request));
                     });
    if (instance.Listen()) {
        // Recorded with the lock, so a later ClaimFolder finds the socket in owner.socketPath and
        // can hand its show request over.
        folderLock.RecordSocket(instance.socketPath());
    } else {
        std::fprintf(stderr,
                     "korvane: cannot take requests (%s); korvanectl and a second korvane cannot "
                     "reach this one\n",
                     qPrintable(instance.listenError()));
    }
    // Routed once the program exists and before it starts, so a signal from then on goes through
    // RequestExit.
    RouteTerminationSignals(program);
    program.Start();
    return QApplication::exec();
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    // Set before anything allocates, so every later large buffer gets its own mapping.
    korvane::MapPicturesApart();
    return korvane::Run(argc, argv);
}
