// korvanectl: the command line companion of the configurator.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cmdline/command_line.h"
#include "configuration/printable_text.h"
#include "configuration/settings.h"

namespace korvane::cli {
namespace {

// Profile verbs come first, then device verbs; this is the order of the help listing and of the
// name lookup.
std::vector<Verb> AllVerbs() {
    std::vector<Verb> verbs;
    for (const auto& verb : ProfileVerbs()) verbs.push_back(verb);
    for (const auto& verb : DeviceVerbs()) verbs.push_back(verb);
    return verbs;
}

void PrintUsage(std::ostream& out, const std::vector<Verb>& verbs) {
    out << "Usage: korvanectl [OPTIONS] COMMAND [ARGS]\n\n"
           "Edits the profiles of the KORVANE wireless mouse and sends them to its receiver.\n"
           "Profiles are numbered 1 to 5.\n\nCommands:\n";
    for (const auto& verb : verbs) {
        std::string line = std::string(verb.name) + " " + std::string(verb.arguments);
        // Pads the name and synopsis to at least 20 characters, with at least two spaces after
        // them: "apply [N]" (9 characters) becomes 20, and "devices [--descriptor FILE]" (27)
        // becomes 29.
        line.resize(std::max<std::size_t>(line.size() + 2, 20), ' ');
        out << "  " << line << verb.summary << "\n";
    }
    out << "\n"
        << GlobalOptionsHelp()
        << "\nCOMMAND --help shows the command's help. Errors go to standard error; the exit\n"
           "status is 1 for a refused request and 2 when no receiver is found.\n";
}

int Run(int argc, char** argv) {
    const auto verbs = AllVerbs();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Options of single verbs, passed on to the verb.
    static constexpr std::string_view VerbOptions[] = {"--descriptor"};
    // Unknown options are refused; --descriptor is kept apart in ownOptions and handed to the verb
    // after its words.
    const CommandLine line = ParseCommandLine(args, OtherOptions::Refuse, VerbOptions);
    if (!line.error.empty()) {
        std::cerr << "korvanectl: " << PrintableText(line.error) << "; see korvanectl --help\n";
        return ExitRefused;
    }
    if (line.version) {
        std::cout << "korvanectl " << VersionText() << "\n";
        return ExitOk;
    }
    if (line.words.empty()) {
        // Without a command, --help prints the usage to standard output and succeeds; otherwise
        // the usage goes to standard error as a refusal.
        PrintUsage(line.help ? std::cout : std::cerr, verbs);
        return line.help ? ExitOk : ExitRefused;
    }
    const std::string& name = line.words.front();
    const auto verb = std::find_if(verbs.begin(), verbs.end(),
                                   [&](const Verb& candidate) { return candidate.name == name; });
    if (verb == verbs.end()) {
        std::cerr << "korvanectl: unknown command " << QuoteForMessage(name)
                  << "; see korvanectl --help\n";
        return ExitRefused;
    }
    if (line.help) {
        std::cout << "Usage: korvanectl [OPTIONS] " << verb->name << " " << verb->arguments
                  << "\n\n"
                  << verb->summary << "\n";
        return ExitOk;
    }
    // The configuration starts empty; the verbs that need it load it themselves.
    CliContext context{line.options, std::cout, std::cerr, DeviceConfig{}};
    int status = ExitRefused;
    try {
        std::vector<std::string> verbArgs(line.words.begin() + 1, line.words.end());
        // Each verb option goes back as two words, option then value, which is a form Devices
        // parses.
        for (const auto& [option, value] : line.ownOptions) {
            verbArgs.push_back(option);
            verbArgs.push_back(value);
        }
        status = verb->run(context, verbArgs);
    } catch (const SettingsError& error) {
        // A settings error leaves the status at ExitRefused.
        std::cerr << "korvanectl: " << error.what() << "\n";
    }
    // Runs after a caught settings error too, so the file notices gathered by the verb are still
    // printed.
    ReportNotices(context);
    return status;
}

}  // namespace
}  // namespace korvane::cli

int main(int argc, char** argv) {
    return korvane::cli::Run(argc, argv);
}
