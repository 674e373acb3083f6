#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "files/link_target.h"
#include "files/temporary_file.h"
#include "files/write_all.h"

namespace korvane {

namespace {

// Permission bits of a new file before the umask, as any program creates them.
constexpr mode_t NewFileMode = 0666;

// The existing file's status, nothing when there is none, or the reason it may not be replaced.
struct Existing {
    std::optional<struct stat> status;
    std::string refusal;
};

Existing InspectTarget(const std::filesystem::path& target) {
    Existing existing;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) existing.refusal = SystemReason(errno);
        return existing;
    }
    if (S_ISDIR(status.st_mode)) {
        existing.refusal = SystemReason(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        existing.refusal = "not a regular file";
    } else if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        // Renaming over it would succeed in a writable folder; a read-only file is kept.
        existing.refusal = SystemReason(errno);
    }
    existing.status = status;
    return existing;
}

// Gives the new file the old one's owner, group and permission bits, as far as allowed.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only the group may be ours to choose; otherwise the file stays the writer's.
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After fchown, which clears the set-id bits.
    ::fchmod(fd, old.st_mode & 07777);
}

void SyncFolder(const std::filesystem::path& folder) {
    const UniqueFd fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: some file systems cannot sync a folder.
    if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

SaveResult ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path target = LinkTarget(path);
    const Existing existing = InspectTarget(target);
    if (!existing.refusal.empty()) return SaveResult::Failed(path, existing.refusal);

    RemoveStaleTemporaries(target);
    // While it is written, a replacement of an existing file is readable by its writer only.
    TemporaryFile temporary = CreateTemporaryBeside(target, existing.status ? 0600 : NewFileMode);
    if (!temporary.fd.valid()) return SaveResult::Failed(path, temporary.error);

    const auto fail = [&](int error) {
        temporary.fd = UniqueFd();
        std::error_code ignored;
        std::filesystem::remove(temporary.path, ignored);
        return SaveResult::Failed(path, SystemReason(error));
    };
    if (!WriteAll(temporary.fd.get(), bytes)) return fail(errno);
    if (existing.status) KeepOwnerAndMode(temporary.fd.get(), *existing.status);
    if (::fsync(temporary.fd.get()) != 0) return fail(errno);
    if (!temporary.fd.close()) return fail(errno);
    if (::rename(temporary.path.c_str(), target.c_str()) != 0) return fail(errno);
    SyncFolder(target.parent_path());
    return {};
}

}  // namespace korvane
