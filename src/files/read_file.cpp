/*
 * Opens a path without blocking, accepts only regular files and reads them in 64 KiB chunks until
 * end of file or one byte past the limit; ReadWholeFile keeps just the bytes of a successful read
 * and drops the state and reason.
 */
#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "files/file_error.h"
#include "files/unique_fd.h"

namespace korvane {

namespace {

FileContent Unreadable(std::string reason) {
    FileContent content;
    content.state = FileContent::State::Unreadable;
    content.reason = std::move(reason);
    return content;
}

}  // namespace

FileContent ReadFile(const std::filesystem::path& path, std::size_t limit) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        // errno is copied before SystemReason runs, so the ENOENT test sees the open's own error.
        const int error = errno;
        FileContent content = Unreadable(SystemReason(error));
        if (error == ENOENT) content.state = FileContent::State::Missing;
        return content;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return Unreadable(SystemReason(errno));
    if (S_ISDIR(status.st_mode)) return Unreadable(SystemReason(EISDIR));
    // fstat checks the descriptor actually opened, not the name, so the type test applies to the
    // file that will be read.
    if (!S_ISREG(status.st_mode)) return Unreadable("not a regular file");

    FileContent content;
    content.state = FileContent::State::Read;
    std::array<std::uint8_t, 64 * 1024> chunk;
    while (content.bytes.size() <= limit) {
        // With limit 100000, the first read asks for 65536 bytes and the next for 100001 - 65536 =
        // 34465; at 100001 bytes the loop ends, marking the file as too long.
        const std::size_t wanted = std::min(chunk.size(), limit + 1 - content.bytes.size());
        const ssize_t got = ::read(file.get(), chunk.data(), wanted);
        // An interrupted read is retried rather than reported as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Unreadable(SystemReason(errno));
        if (got == 0) break;
        content.bytes.insert(content.bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    return content;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t limit) {
    FileContent content = ReadFile(path, limit);
    if (!content.read()) return std::nullopt;
    return std::move(content.bytes);
}

}  // namespace korvane
