// The folder of the instance lock and socket, and the lock itself, on the real file system.

#include "platform/instance/instance_lock.h"

#include <unistd.h>

#include <QProcess>

#include "instance_fixture.h"
#include "platform/instance/instance_folder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::InstanceTest;

// The fallback folder below TMPDIR, named after the effective user id.
fs::path OwnTempFolder(const fs::path& temp) {
    return temp / ("korvane-" + std::to_string(::geteuid()));
}

// symlink_status keeps a link from passing as its target. The permission bits must be exactly
// owner read, write and execute.
bool IsOwnerOnly(const fs::path& folder) {
    return (fs::symlink_status(folder).permissions() & fs::perms::all) == fs::perms::owner_all;
}

TEST_F(InstanceTest, PrivateRuntimeFolderHoldsTheLock) {
    // With a private runtime folder, that folder itself is used and holds the lock file.
    EXPECT_EQ(InstanceFolder(true), runtime());
    EXPECT_EQ(InstanceLockPath(runtime()), runtime() / "KORVANE wireless mouse Semaphore.lock");
}

TEST_F(InstanceTest, RuntimeFolderThatIsNotPrivateGivesWayToOwnTemporaryFolder) {
    const std::string runtimeText = runtime().string();
    // A link to the private runtime folder. It is refused as a runtime folder although its target
    // is private.
    const fs::path linked = root_ / "linked";
    fs::create_directory_symlink(runtime(), linked);
    const struct {
        const char* name;
        const char* runtimeFolder;  // nullptr: unset
        fs::perms mode;
    } cases[] = {
        {"unset", nullptr, fs::perms::owner_all},
        {"relative", "runtime", fs::perms::owner_all},
        {"missing", "/nonexistent/runtime", fs::perms::owner_all},
        {"open to the group", runtimeText.c_str(), fs::perms::owner_all | fs::perms::group_exec},
        {"open to others", runtimeText.c_str(), fs::perms::owner_all | fs::perms::others_read},
        {"a link", linked.c_str(), fs::perms::owner_all},
    };
    // Each case sets XDG_RUNTIME_DIR and the runtime folder's mode, then removes the fallback
    // folder. InstanceFolder(true) must therefore create it anew, owner-only.
    for (const auto& c : cases) {
        if (c.runtimeFolder) {
            ::setenv("XDG_RUNTIME_DIR", c.runtimeFolder, 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        fs::permissions(runtime(), c.mode);
        fs::remove_all(OwnTempFolder(temp()));
        EXPECT_EQ(InstanceFolder(true), OwnTempFolder(temp())) << c.name;
        EXPECT_TRUE(IsOwnerOnly(OwnTempFolder(temp()))) << c.name;
    }
}

TEST_F(InstanceTest, TemporaryFolderThatCannotBeTrustedIsRefused) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const fs::path own = OwnTempFolder(temp());
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directory(elsewhere);
    fs::permissions(elsewhere, fs::perms::owner_all);
    const struct {
        const char* name;
        void (*make)(const fs::path& own, const fs::path& elsewhere);
    } cases[] = {
        {"open to others",
         [](const fs::path& f, const fs::path&) {
             fs::create_directory(f);
             fs::permissions(f, fs::perms::owner_all | fs::perms::others_exec);
         }},
        {"a link to a private folder",
         [](const fs::path& f, const fs::path& e) { fs::create_directory_symlink(e, f); }},
        {"a file", [](const fs::path& f, const fs::path&) { test::WriteText(f, ""); }},
        {"owned by another user",
         [](const fs::path& f, const fs::path&) {
             fs::create_directory(f);
             fs::permissions(f, fs::perms::owner_all);
             ASSERT_EQ(::chown(f.c_str(), test::OtherUid, test::OtherUid), 0);
         }},
    };
    for (const auto& c : cases) {
        // Changing the owner needs root, so that case is skipped otherwise.
        if (std::string(c.name) == "owned by another user" && !test::RunningAsRoot()) continue;
        // The fallback path is cleared before each case builds its own version of it.
        // InstanceFolder must refuse it with either argument.
        fs::remove_all(own);
        c.make(own, elsewhere);
        EXPECT_EQ(InstanceFolder(true), std::nullopt) << c.name;
        EXPECT_EQ(InstanceFolder(false), std::nullopt) << c.name;
    }
}

TEST_F(InstanceTest, LookingForTheFolderMakesNone) {
    ::unsetenv("XDG_RUNTIME_DIR");
    // InstanceFolder(false) must not create the fallback folder, so TMPDIR stays empty.
    EXPECT_EQ(InstanceFolder(false), std::nullopt);
    EXPECT_TRUE(test::Listing(temp()).empty());
}

TEST_F(InstanceTest, LockIsHeldUntilItsHolderEnds) {
    auto first = std::make_unique<InstanceLock>();
    // Free: the lock was free and `first` now holds it.
    EXPECT_EQ(first->Take(InstanceLockPath(runtime())), LockState::Free);
    EXPECT_TRUE(first->held());
    InstanceLock second;
    // While `first` holds the lock, Take reports Held and leaves `second` without it.
    EXPECT_EQ(second.Take(InstanceLockPath(runtime())), LockState::Held);
    EXPECT_FALSE(second.held());
    EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Held);
    // Destroying the holder releases the lock.
    first.reset();
    EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Free);
    EXPECT_EQ(second.Take(InstanceLockPath(runtime())), LockState::Free);
    // Looking leaves the lock file as it was and never takes the lock.
    EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Held);
    // Only the lock file exists; neither Take nor Probe left any other file.
    EXPECT_EQ(test::Listing(runtime()),
              std::vector<std::string>{"KORVANE wireless mouse Semaphore.lock"});
}

TEST_F(InstanceTest, ProbingAnEmptyFolderMakesNoFile) {
    // Probe on a folder without a lock file reports Free and creates no file.
    EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Free);
    EXPECT_TRUE(test::Listing(runtime()).empty());
}

TEST_F(InstanceTest, ProgramsStartedByTheHolderDoNotKeepTheLock) {
    auto lock = std::make_unique<InstanceLock>();
    ASSERT_EQ(lock->Take(InstanceLockPath(runtime())), LockState::Free);
    QProcess started;
    // sleep starts while the lock is held and still runs when the holder is destroyed. Probe
    // therefore shows Free only if the started program did not keep the lock.
    started.start("sleep", {"60"});
    ASSERT_TRUE(started.waitForStarted());
    lock.reset();
    EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Free);
    started.kill();
    started.waitForFinished();
}

TEST_F(InstanceTest, LockFileThatIsNoPlainFileIsRefused) {
    const fs::path lockPath = InstanceLockPath(runtime());
    const fs::path target = root_ / "target";
    // The target exists, so the link in the first case is not dangling.
    test::WriteText(target, "");
    const struct {
        const char* name;
        void (*make)(const fs::path& lock, const fs::path& target);
    } cases[] = {
        {"a link", [](const fs::path& l, const fs::path& t) { fs::create_symlink(t, l); }},
        {"a folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }},
        {"a pipe",
         [](const fs::path& l, const fs::path&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); }},
    };
    // Each case puts something other than a plain file at the lock path. Take and Probe must both
    // report Unavailable.
    for (const auto& c : cases) {
        fs::remove_all(lockPath);
        c.make(lockPath, target);
        InstanceLock lock;
        EXPECT_EQ(lock.Take(InstanceLockPath(runtime())), LockState::Unavailable) << c.name;
        EXPECT_EQ(InstanceLock::Probe(InstanceLockPath(runtime())), LockState::Unavailable)
            << c.name;
    }
}

}  // namespace
}  // namespace korvane
