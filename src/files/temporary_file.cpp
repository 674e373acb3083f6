/*
 * Names temporaries "<base>.<pid>-<n>.part" from a process-wide atomic counter and creates them
 * exclusively without following links, trying a new name only while names are taken, up to 100
 * tries. RemoveStaleTemporaries reads the target's folder, parses each entry with WriterOf, and
 * deletes entries whose writer process no longer exists.
 */
#include "files/temporary_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "files/file_error.h"

namespace korvane {

namespace {

constexpr std::string_view Suffix = ".part";
// Names taken by others (another thread, a planted file) are skipped; this many are tried.
constexpr int MaxAttempts = 100;

// For base "settings.json", pid 4321 and n 7 this gives "settings.json.4321-7.part".
std::string TemporaryName(const std::string& base, pid_t pid, unsigned n) {
    return base + "." + std::to_string(pid) + "-" + std::to_string(n) + std::string(Suffix);
}

// The writer's process id when `name` is a temporary name for `base`.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view base) {
    if (!name.starts_with(base) || !name.ends_with(Suffix)) return std::nullopt;
    // Tracing "settings.json.4321-7.part": stripping base and suffix leaves ".4321-7", then
    // "4321-7", giving pid 4321 and counter 7; any other text in either part rejects the name.
    name.remove_prefix(base.size());
    name.remove_suffix(Suffix.size());
    if (!name.starts_with('.')) return std::nullopt;
    name.remove_prefix(1);
    const auto dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
    // A pid of zero or below is refused because kill with such a value addresses process groups,
    // not one process.
    if (error != std::errc{} || end != name.data() + dash || pid <= 0) return std::nullopt;
    const std::string_view counter = name.substr(dash + 1);
    unsigned n = 0;
    const auto [counterEnd, counterError] =
        std::from_chars(counter.data(), counter.data() + counter.size(), n);
    if (counterError != std::errc{} || counterEnd != counter.data() + counter.size()) {
        return std::nullopt;
    }
    return pid;
}

bool ProcessExists(pid_t pid) {
    // EPERM: it exists but belongs to someone else.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

TemporaryFile CreateTemporaryBeside(const std::filesystem::path& target, unsigned mode) {
    // The atomic counter gives concurrent threads of one process different names.
    static std::atomic<unsigned> counter{0};
    const std::string base = target.filename().string();
    const pid_t pid = ::getpid();
    TemporaryFile temporary;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        temporary.path = target.parent_path() / TemporaryName(base, pid, counter++);
        temporary.fd = UniqueFd(::open(temporary.path.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                       static_cast<mode_t>(mode)));
        if (temporary.fd.valid()) return temporary;
        // Only a taken name is retried; any other error ends the attempts, and its errno becomes
        // the reason.
        if (errno != EEXIST) break;
    }
    temporary.error = SystemReason(errno);
    return temporary;
}

void RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string base = target.filename().string();
    std::error_code error;
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto pid = WriterOf(name, base);
        std::error_code ignored;
        if (pid && !ProcessExists(*pid)) std::filesystem::remove(it->path(), ignored);
    }
}

}  // namespace korvane
