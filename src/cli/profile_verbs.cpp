// Verbs that work on the profile and macro files of the program folder.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ostream>

#include "cli/cli_context.h"
#include "cli/instance_route.h"
#include "cli/profile_text.h"
#include "configuration/macro_table.h"
#include "configuration/printable_text.h"
#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "files/file_error.h"
#include "platform/core/process_paths.h"

namespace korvane::cli {

// Fails only when the settings folder cannot be made or is not a directory; the create error is
// not acted on by itself but checked through is_directory, and it is reported with the create
// error's message when there is one, or else the not-a-directory reason.
bool LoadConfiguration(CliContext& context) {
    auto& config = context.config;
    config.paths = ProcessPaths(context.options.dir);
    std::error_code error;
    std::filesystem::create_directories(config.paths.settingsDir, error);
    if (!std::filesystem::is_directory(config.paths.settingsDir)) {
        context.err << "korvanectl: cannot use " << QuotedPath(config.paths.settingsDir)
                    << " as the program folder: "
                    << (error ? error.message() : SystemReason(ENOTDIR)) << "\n";
        return false;
    }
    // Loaded in this order into context.config, once the folder is known to exist.
    LoadLanguageSettings(config);
    LoadSettings(config);
    LoadProfiles(config, AllProfiles);
    return true;
}

std::optional<int> ParseProfileNumber(CliContext& context, std::string_view text) {
    int number = 0;
    // from_chars must consume the whole text, and the number must lie from 1 to ProfileCount: "3"
    // gives index 2, while "3x", "+3", "0" and numbers too large for int are refused.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec == std::errc{} && ptr == text.data() + text.size() && number >= 1 &&
        number <= ProfileCount) {
        // The result is a zero-based index.
        return number - 1;
    }
    context.err << "korvanectl: " << QuoteForMessage(text) << " is not a profile number (1 to 5)\n";
    return std::nullopt;
}

bool ReportSave(CliContext& context, const SaveResult& result) {
    // Each file error is printed; the return value is the result's own ok().
    for (const FileError& error : result.errors()) {
        context.err << "korvanectl: " << WriteFailureText(error) << "\n";
    }
    return result.ok();
}

void ReportNotices(CliContext& context) {
    // Called by main after the verb, so the notices from the run's loads and saves are printed
    // together.
    for (const FileNotice& notice : context.config.notices.take()) {
        context.err << "korvanectl: " << FileNoticeText(notice) << "\n";
    }
}

namespace {

bool ExpectArguments(CliContext& context, std::span<const std::string> args, std::size_t count,
                     std::string_view usage) {
    // Any other count prints the verb's usage and fails.
    if (args.size() == count) return true;
    context.err << "korvanectl: usage: korvanectl " << usage << "\n";
    return false;
}

// For verbs whose first argument is a profile number: checks the argument count and parses
// the number.
std::optional<int> ProfileArgument(CliContext& context, std::span<const std::string> args,
                                   std::size_t count, std::string_view usage) {
    // The count is checked first, so args[0] is read only when it exists; every caller here asks
    // for one or two arguments.
    if (!ExpectArguments(context, args, count, usage)) return std::nullopt;
    return ParseProfileNumber(context, args[0]);
}

// Loads the configuration and makes profile p the edited one.
bool LoadForProfile(CliContext& context, int p) {
    if (!LoadConfiguration(context)) return false;
    context.config.editedProfile = p;
    return true;
}

std::optional<int> LoadForProfile(CliContext& context, std::span<const std::string> args,
                                  std::size_t count, std::string_view usage) {
    auto p = ProfileArgument(context, args, count, usage);
    if (!p || !LoadForProfile(context, *p)) return std::nullopt;
    return p;
}

// The bytes of the profile file at `path` when it is one; says why not otherwise.
std::optional<std::vector<std::uint8_t>> ProfileFileImage(CliContext& context,
                                                          const std::string& path) {
    // The file is imported into a scratch configuration, so nothing is loaded or changed yet; the
    // raw bytes of its edited profile, sizeof(ProfileRecord) of them, are the image that is sent
    // to a running korvane or imported below.
    DeviceConfig scratch;
    const ImportResult read = ImportProfile(scratch, path);
    if (!read) {
        context.err << "korvanectl: " << ImportFailureText(path, read) << "\n";
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&scratch.edited());
    return std::vector<std::uint8_t>(bytes, bytes + sizeof(ProfileRecord));
}

std::string ProfileName(int p) {
    return "Profile" + std::to_string(p + 1);
}

int Profiles(CliContext& context, std::span<const std::string> args) {
    if (!ExpectArguments(context, args, 0, "profiles")) return ExitRefused;
    if (!LoadConfiguration(context)) return ExitRefused;
    const auto& config = context.config;
    for (int p = 0; p < ProfileCount; ++p) {
        const auto& profile = config.profiles[static_cast<std::size_t>(p)];
        context.out << ProfileName(p) << "  "
                    << PrintableText(Utf16ToUtf8(profile.profileName.get()))
                    << (p == config.currentProfile ? "  (current)" : "") << "\n";
    }
    return ExitOk;
}

int Show(CliContext& context, std::span<const std::string> args) {
    // show only reads, so unlike import and reset it is never routed to a running korvane.
    const auto p = LoadForProfile(context, args, 1, "show N");
    if (!p) return ExitRefused;
    context.out << ProfileName(*p) << (*p == context.config.currentProfile ? " (current)" : "")
                << "\n";
    PrintProfile(context.out, context.config.profiles[static_cast<std::size_t>(*p)]);
    return ExitOk;
}

int Export(CliContext& context, std::span<const std::string> args) {
    const auto p = LoadForProfile(context, args, 2, "export N FILE");
    if (!p) return ExitRefused;
    // LoadForProfile has made N the edited profile before the export.
    return ReportSave(context, ExportProfile(context.config, args[1])) ? ExitOk : ExitRefused;
}

int Import(CliContext& context, std::span<const std::string> args) {
    const auto p = ProfileArgument(context, args, 2, "import N FILE");
    if (!p) return ExitRefused;
    // The file is read before the request is routed, so a running korvane gets the image and never
    // the path.
    const auto image = ProfileFileImage(context, args[1]);
    if (!image) return ExitRefused;
    if (auto status = RunInRunningProgram(context, {CommandVerb::Import, p, *image, {}})) {
        return *status;
    }
    if (!LoadForProfile(context, *p)) return ExitRefused;
    // The file was read once, above: a pipe cannot be read twice.
    ImportProfileImage(context.config, *p, *image);
    // On a failed save, the message says that the profile was not changed.
    if (!ReportSave(context, SaveProfiles(context.config, *p))) {
        context.err << "korvanectl: " << ProfileName(*p) << " was not changed\n";
        return ExitRefused;
    }
    context.out << "Imported " << QuotedPath(args[1]) << " into " << ProfileName(*p) << "\n";
    return ExitOk;
}

int Reset(CliContext& context, std::span<const std::string> args) {
    const auto p = ProfileArgument(context, args, 1, "reset N");
    if (!p) return ExitRefused;
    // Only when no running korvane takes the request is the folder loaded and the profile reset
    // here.
    if (auto status = RunInRunningProgram(context, {CommandVerb::Reset, p, {}, {}})) {
        return *status;
    }
    if (!LoadForProfile(context, *p)) return ExitRefused;
    ResetProfile(context.config, *p);
    if (!ReportSave(context, SaveProfiles(context.config, *p))) {
        context.err << "korvanectl: " << ProfileName(*p) << " was not reset\n";
        return ExitRefused;
    }
    context.out << ProfileName(*p) << " reset to its defaults\n";
    return ExitOk;
}

int Macros(CliContext& context, std::span<const std::string> args) {
    if (!ExpectArguments(context, args, 0, "macros")) return ExitRefused;
    if (!LoadConfiguration(context)) return ExitRefused;
    MacroBook macros(context.config.paths.macroFile());
    macros.load(true);
    // The macro file's notices are moved into the configuration's, so ReportNotices prints them
    // with the others at the end.
    for (FileNotice& notice : macros.notices.take()) context.config.notices.add(std::move(notice));
    // An empty list prints only "No macros"; names and table slots share their index, slot i
    // holding the action of name i.
    if (macros.names().empty()) context.out << "No macros\n";
    for (std::size_t i = 0; i < macros.names().size(); ++i) {
        // What the device gets: never more than its 40 events.
        const int events = std::min<int>(macros.table.slots[i].action.eventCount, MaxEvents);
        context.out << i + 1 << "  " << PrintableText(Utf16ToUtf8(macros.names()[i])) << "  ("
                    << events << " events)\n";
    }
    return ExitOk;
}

// Each entry lists a name, an argument synopsis, a help summary and the handler.
constexpr Verb Verbs[] = {
    {"profiles", "", "List the five profiles and mark the current one.", Profiles},
    {"show", "N", "Show profile N: buttons, DPI levels, report rate, pointer settings.", Show},
    {"export", "N FILE", "Write profile N to FILE (also a pipe, a terminal or /dev/stdout).",
     Export},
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
