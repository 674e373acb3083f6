/*
 * Turns the arguments after the program name into a CommandLine. An empty "--dir=" or "--trace="
 * is refused before CLI11 sees the line. The rest goes to a CLI11 app holding the shared options,
 * the caller's own value options, and either a positional word list or extras. Help, version and
 * parse errors return at once; otherwise each option that appeared is copied out, and the
 * --simulate text becomes a fault plan last, which can still refuse the line.
 */
#include "cmdline/command_line.h"

#include <CLI/CLI.hpp>

namespace korvane {

namespace {

// Serves both as a CLI11 check, where an empty return means the value passes, and as the refusal
// text.
std::string RefuseEmpty(const std::string& value) {
    return value.empty() ? "an empty name is refused" : std::string();
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> args, OtherOptions other,
                             std::span<const std::string_view> ownOptions) {
    CommandLine line;
    // CLI11 reads "--dir=" as "--dir" and takes the next word as its value.
    for (const std::string& arg : args) {
        // Words after "--" are not options, so an "--dir=" there is left for CLI11 as a plain
        // word.
        if (arg == "--") break;
        if (arg == "--dir=" || arg == "--trace=") {
            // Dropping the "=" gives "--dir: an empty name is refused".
            line.error = arg.substr(0, arg.size() - 1) + ": " + RefuseEmpty({});
            return line;
        }
    }
    CLI::App app;
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", std::string(VersionText()));
    std::string dir;
    std::string trace;
    std::string faults;
    auto* dirOption = app.add_option("--dir", dir)->check(RefuseEmpty);
    auto* traceOption = app.add_option("--trace", trace)->check(RefuseEmpty);
    // A flag, so that "--simulate status" keeps "status" as a word; faults only after "=".
    auto* simulateOption = app.add_flag("--simulate{}", faults);
    // Sized before binding because each add_option keeps a reference to own[i].second, which
    // growing the vector would move.
    std::vector<std::pair<CLI::Option*, std::string>> own(ownOptions.size());
    for (std::size_t i = 0; i < ownOptions.size(); ++i) {
        own[i].first =
            app.add_option(std::string(ownOptions[i]), own[i].second)->check(RefuseEmpty);
    }
    // In Refuse mode an unknown option has no place to go, so parse throws and the error is
    // returned below; Collect leaves it in remaining().
    if (other == OtherOptions::Collect) {
        app.allow_extras();
    } else {
        app.add_option("words", line.words);
    }

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        line.help = true;
        return line;
    } catch (const CLI::CallForVersion&) {
        line.version = true;
        return line;
    } catch (const CLI::ParseError& error) {
        line.error = error.what();
        return line;
    }
    if (other == OtherOptions::Collect) line.words = app.remaining();
    // Own options come out in the order of ownOptions, not the order typed, and only those that
    // appeared.
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i].first->count() > 0) {
            line.ownOptions.emplace_back(std::string(ownOptions[i]), own[i].second);
        }
    }
    // Testing count() keeps an absent option as nullopt rather than an empty path.
    if (dirOption->count() > 0) line.options.dir = dir;
    if (traceOption->count() > 0) line.options.trace = trace;
    if (simulateOption->count() > 0) {
        FaultPlanParse plan = ParseFaultPlan(faults);
        if (!plan.plan) {
            line.error = "--simulate: " + plan.error;
            return line;
        }
        line.options.simulate = std::move(plan.plan);
    }
    return line;
}

std::string GlobalOptionsHelp() {
    return "Options (anywhere on the line):\n"
           "  --dir PATH          use PATH as the program folder (settings, profiles, macros)\n"
           "  --simulate          talk to a simulated receiver instead of the real one\n"
           "  --simulate=FAULTS   the same, with faults: words separated by commas, e.g.\n"
           "                      --simulate=latency=5,stop-after=40\n"
           "  --trace FILE        write every frame on the HID link to FILE\n"
           "  -h, --help          show this help\n"
           "  --version           show the version\n"
           "\nFaults of the simulated receiver:\n" +
           std::string(FaultWordsHelp());
}

}  // namespace korvane
