#include "files/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "files/link_target.h"
#include "files/replace_file.h"
#include "files/unique_fd.h"
#include "files/write_all.h"

namespace korvane {

namespace {

// The descriptor that a name of one of this process's open files stands for: /dev/stdout,
// /dev/stderr, /dev/fd/N and /proc/self/fd/N (as a shell's process substitution gives them).
// Such a file is written through the descriptor itself, which keeps a pipe, a redirection to a
// file or an append intact.
std::optional<int> OwnDescriptor(const std::filesystem::path& path) {
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    const std::string name = path.string();
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!name.starts_with(folder)) continue;
        int fd = -1;
        const char* first = name.data() + folder.size();
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(first, last, fd);
        if (error == std::errc{} && end == last && first != last) return fd;
    }
    return std::nullopt;
}

bool IsNullDevice(const struct stat& status) {
    struct stat null {};
    return ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           status.st_rdev == null.st_rdev;
}

// Terminals by device number (virtual consoles and serial lines, /dev/tty and the console,
// pseudo-terminals), so that no other device is ever opened: opening some has effects.
bool IsTerminalDevice(const struct stat& status) {
    const unsigned kind = major(status.st_rdev);
    return kind == 4 || kind == 5 || (kind >= 136 && kind <= 143);
}

SaveResult WriteStream(const std::filesystem::path& path, int fd,
                       std::span<const std::uint8_t> bytes) {
    if (!WriteAll(fd, bytes)) return SaveResult::Failed(path, SystemReason(errno));
    return {};
}

SaveResult OpenAndWrite(const std::filesystem::path& path, const std::filesystem::path& target,
                        std::span<const std::uint8_t> bytes, bool mustBeTerminal) {
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) return SaveResult::Failed(path, SystemReason(errno));
    if (mustBeTerminal && !::isatty(fd.get())) {
        return SaveResult::Failed(path, "a device that is not a terminal");
    }
    SaveResult result = WriteStream(path, fd.get(), bytes);
    if (result && !fd.close()) return SaveResult::Failed(path, SystemReason(errno));
    return result;
}

}  // namespace

SaveResult ExportFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (const auto fd = OwnDescriptor(path)) return WriteStream(path, *fd, bytes);
    const std::filesystem::path target = LinkTarget(path);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return ReplaceFile(path, bytes);
    if (S_ISREG(status.st_mode)) return ReplaceFile(path, bytes);
    if (S_ISFIFO(status.st_mode)) return OpenAndWrite(path, target, bytes, false);
    if (S_ISCHR(status.st_mode) && IsNullDevice(status)) {
        return OpenAndWrite(path, target, bytes, false);
    }
    if (S_ISCHR(status.st_mode) && IsTerminalDevice(status)) {
        return OpenAndWrite(path, target, bytes, true);
    }
    if (S_ISDIR(status.st_mode)) return SaveResult::Failed(path, SystemReason(EISDIR));
    if (S_ISSOCK(status.st_mode)) return SaveResult::Failed(path, "a socket, not a regular file");
    return SaveResult::Failed(path, "a device, not a regular file");
}

}  // namespace korvane
