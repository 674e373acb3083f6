// korvanectl: the command line companion of the configurator.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "configuration/settings.h"

namespace korvane::cli {
namespace {

std::vector<Verb> AllVerbs() {
    std::vector<Verb> verbs;
    for (const auto& verb : ProfileVerbs()) verbs.push_back(verb);
    for (const auto& verb : DeviceVerbs()) verbs.push_back(verb);
    return verbs;
}

void PrintUsage(std::ostream& out, const std::vector<Verb>& verbs) {
    out << "Usage: korvanectl [--dir PATH] [--simulate] [--trace FILE] COMMAND [ARGS]\n\n"
           "Edits the profiles of the KORVANE wireless mouse and sends them to its receiver.\n"
           "Profiles are numbered 1 to 5.\n\nCommands:\n";
    for (const auto& verb : verbs) {
        std::string line = std::string(verb.name) + " " + std::string(verb.arguments);
        line.resize(std::max<std::size_t>(line.size() + 2, 20), ' ');
        out << "  " << line << verb.summary << "\n";
    }
    out << "\nOptions:\n"
           "  --dir PATH      use PATH as the program folder (settings, profiles, macros)\n"
           "  --simulate      talk to a simulated receiver instead of the real one\n"
           "  --trace FILE    write every frame on the HID link to FILE\n"
           "  --help          show this help; COMMAND --help shows the command's help\n";
}

int Run(int argc, char** argv) {
    const auto verbs = AllVerbs();
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            PrintUsage(std::cout, verbs);
            return ExitOk;
        }
        if (option == "--simulate") {
            options.simulate = true;
        } else if ((option == "--dir" || option == "--trace") && i + 1 < args.size()) {
            (option == "--dir" ? options.dir : options.trace) = args[++i];
        } else {
            std::cerr << "korvanectl: unknown or incomplete option '" << option << "'\n";
            return ExitRefused;
        }
    }
    if (i == args.size()) {
        PrintUsage(std::cerr, verbs);
        return ExitRefused;
    }
    const std::string& name = args[i];
    const std::vector<std::string> verbArgs(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                            args.end());
    for (const auto& verb : verbs) {
        if (verb.name != name) continue;
        if (!verbArgs.empty() && verbArgs.front() == "--help") {
            std::cout << "Usage: korvanectl [OPTIONS] " << verb.name << " " << verb.arguments
                      << "\n\n"
                      << verb.summary << "\n";
            return ExitOk;
        }
        CliContext context{options, std::cout, std::cerr, DeviceConfig{}};
        try {
            return verb.run(context, verbArgs);
        } catch (const SettingsError& error) {
            std::cerr << "korvanectl: " << error.what() << "\n";
            return ExitRefused;
        }
    }
    std::cerr << "korvanectl: unknown command '" << name << "'; see korvanectl --help\n";
    return ExitRefused;
}

}  // namespace
}  // namespace korvane::cli

int main(int argc, char** argv) {
    return korvane::cli::Run(argc, argv);
}
