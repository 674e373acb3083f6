#include "files/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "files/link_target.h"
#include "files/replace_file.h"
#include "files/unique_fd.h"
#include "files/write_all.h"

namespace korvane {

namespace {

// The names of this process's standard output; written to the descriptor itself, which keeps
// a redirection to a file or an append intact.
bool NamesStandardOutput(const std::filesystem::path& path) {
    return path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1";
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
    if (NamesStandardOutput(path)) return WriteStream(path, STDOUT_FILENO, bytes);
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
