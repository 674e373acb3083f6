// Verbs that work on the profile and macro files of the program folder.

#include <charconv>
#include <ostream>

#include "cli/cli_context.h"
#include "cli/profile_text.h"
#include "configuration/macro_table.h"
#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "platform/process_paths.h"

namespace korvane::cli {

void LoadConfiguration(CliContext& context) {
    auto& config = context.config;
    config.paths = ProcessPaths(context.options.dir);
    std::error_code error;
    std::filesystem::create_directories(config.paths.settingsDir, error);
    LoadLanguageSettings(config);
    LoadSettings(config);
    LoadProfiles(config, AllProfiles);
}

std::optional<int> ParseProfileNumber(CliContext& context, std::string_view text) {
    int number = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc{} && ptr == text.data() + text.size() && number >= 1 &&
        number <= ProfileCount) {
        return number - 1;
    }
    context.err << "korvanectl: '" << text << "' is not a profile number (1 to 5)\n";
    return std::nullopt;
}

namespace {

bool ExpectArguments(CliContext& context, std::span<const std::string> args, std::size_t count,
                     std::string_view usage) {
    if (args.size() == count) return true;
    context.err << "korvanectl: usage: korvanectl " << usage << "\n";
    return false;
}

// For verbs whose first argument is a profile number: checks the argument count, parses the
// number, loads the configuration and makes that profile the edited one.
std::optional<int> LoadForProfile(CliContext& context, std::span<const std::string> args,
                                  std::size_t count, std::string_view usage) {
    if (!ExpectArguments(context, args, count, usage)) return std::nullopt;
    auto p = ParseProfileNumber(context, args[0]);
    if (!p) return std::nullopt;
    LoadConfiguration(context);
    context.config.editedProfile = *p;
    return p;
}

int Profiles(CliContext& context, std::span<const std::string> args) {
    if (!ExpectArguments(context, args, 0, "profiles")) return ExitRefused;
    LoadConfiguration(context);
    const auto& config = context.config;
    for (int p = 0; p < ProfileCount; ++p) {
        const auto& profile = config.profiles[static_cast<std::size_t>(p)];
        context.out << "Profile" << p + 1 << "  " << Utf16ToUtf8(profile.profileName.get())
                    << (p == config.currentProfile ? "  (current)" : "") << "\n";
    }
    return ExitOk;
}

int Show(CliContext& context, std::span<const std::string> args) {
    const auto p = LoadForProfile(context, args, 1, "show N");
    if (!p) return ExitRefused;
    context.out << "Profile" << *p + 1 << (*p == context.config.currentProfile ? " (current)" : "")
                << "\n";
    PrintProfile(context.out, context.config.profiles[static_cast<std::size_t>(*p)]);
    return ExitOk;
}

int Export(CliContext& context, std::span<const std::string> args) {
    const auto p = LoadForProfile(context, args, 2, "export N FILE");
    if (!p) return ExitRefused;
    if (!ExportProfile(context.config, args[1])) {
        context.err << "korvanectl: cannot write '" << args[1] << "'\n";
        return ExitRefused;
    }
    return ExitOk;
}

int Import(CliContext& context, std::span<const std::string> args) {
    const auto p = LoadForProfile(context, args, 2, "import N FILE");
    if (!p) return ExitRefused;
    if (!ImportProfile(context.config, args[1])) {
        context.err << "korvanectl: '" << args[1]
                    << "' is not a valid profile file (it must be 1811 bytes with a correct "
                       "checksum); nothing was changed\n";
        return ExitRefused;
    }
    SaveProfiles(context.config, *p);
    context.out << "Imported '" << args[1] << "' into Profile" << *p + 1 << "\n";
    return ExitOk;
}

int Reset(CliContext& context, std::span<const std::string> args) {
    const auto p = LoadForProfile(context, args, 1, "reset N");
    if (!p) return ExitRefused;
    ResetProfile(context.config, *p);
    SaveProfiles(context.config, *p);
    context.out << "Profile" << *p + 1 << " reset to its defaults\n";
    return ExitOk;
}

int Macros(CliContext& context, std::span<const std::string> args) {
    if (!ExpectArguments(context, args, 0, "macros")) return ExitRefused;
    LoadConfiguration(context);
    MacroBook macros(context.config.paths.macroFile());
    macros.load(true);
    if (macros.names().empty()) context.out << "No macros\n";
    for (std::size_t i = 0; i < macros.names().size(); ++i) {
        const auto& record = macros.table.slots[i];
        context.out << i + 1 << "  " << Utf16ToUtf8(macros.names()[i]) << "  ("
                    << int{record.action.eventCount} << " events)\n";
    }
    return ExitOk;
}

constexpr Verb Verbs[] = {
    {"profiles", "", "List the five profiles and mark the current one.", Profiles},
    {"show", "N", "Show profile N: buttons, DPI levels, report rate, pointer settings.", Show},
    {"export", "N FILE", "Write profile N to FILE.", Export},
    {"import", "N FILE", "Read FILE into profile N and save it; an invalid file is refused.",
     Import},
    {"reset", "N", "Reset profile N to its defaults and save it.", Reset},
    {"macros", "", "List the macros of the macro file.", Macros},
};

}  // namespace

std::span<const Verb> ProfileVerbs() {
    return Verbs;
}

}  // namespace korvane::cli
