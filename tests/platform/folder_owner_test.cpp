// The owner of a settings folder: one lock inside the folder, whatever path leads to it, and a
// record of how the owner is reached that is read as untrusted text.

#include "platform/instance/folder_owner.h"

#include <unistd.h>

#include <memory>

#include "instance_fixture.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using test::InstanceTest;
using namespace std::chrono_literals;

// All five spellings must open the same lock and read the same record: absolute, relative, "./"
// with a trailing slash, and the symlink both relatively and absolutely. The working folder is
// moved so that the relative forms resolve under the test folder.
TEST_F(InstanceTest, EveryPathToASettingsFolderFindsItsOneOwner) {
    const fs::path folder = root_.path() / "settings";
    fs::create_directory(folder);
    fs::create_directory_symlink(folder, root_.path() / "link");
    FolderLock owner;
    ASSERT_EQ(owner.Take(folder), LockState::Free);
    ASSERT_TRUE(owner.RecordSocket("/run/user/1000/owner.socket"));
    const FolderOwner recorded{::getpid(), "/run/user/1000/owner.socket"};
    const fs::path previous = fs::current_path();
    fs::current_path(root_.path());
    for (const fs::path& path : {folder, fs::path("settings"), fs::path("./settings/"),
                                 fs::path("link"), root_.path() / "link"}) {
        FolderLock other;
        std::vector<FolderOwner> tried;
        const FolderClaimResult result = ClaimFolder(
            other, path,
            [&](const FolderOwner& found) {
                tried.push_back(found);
                // False means the owner was not reached, yet the claim still ends Owned and leaves
                // the lock untaken, as checked below.
                return false;
            },
            0ms);
        EXPECT_EQ(result.claim, FolderClaim::Owned) << path;
        EXPECT_EQ(result.owner, recorded) << path;
        EXPECT_EQ(tried, std::vector{recorded}) << path;
        EXPECT_FALSE(other.held()) << path;
    }
    // Only EXPECTs run while the working folder is changed, so this restore is always reached.
    fs::current_path(previous);
}

TEST_F(InstanceTest, AClaimReachesTheOwnerOrTakesTheFolderOnceItHasGone) {
    const fs::path folder = root_.path();
    auto owner = std::make_unique<FolderLock>();
    ASSERT_EQ(owner->Take(folder), LockState::Free);
    FolderLock next;
    EXPECT_EQ(ClaimFolder(
                  next, folder, [](const FolderOwner&) { return true; }, 0ms)
                  .claim,
              FolderClaim::Reached);
    // Destroying the first lock frees the folder, so the next claim takes it without calling its
    // callback.
    owner.reset();
    const auto unexpected = [](const FolderOwner&) {
        ADD_FAILURE() << "nobody to reach";
        return false;
    };
    EXPECT_EQ(ClaimFolder(next, folder, unexpected, 0ms).claim, FolderClaim::Taken);
    EXPECT_TRUE(next.held());
    // Until it listens, the new owner cannot be reached; its process is named.
    EXPECT_EQ(FolderLock::Owner(folder), (FolderOwner{::getpid(), {}}));
    const auto mode = fs::status(folder / FolderLockName).permissions();
    // The lock file must carry no group or other permission bits.
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

// Each text is parsed as a whole: a relative path, a NUL, a negative or overflowing pid, or a
// malformed field empties the owner. A last line without its newline is ignored, while the
// complete pid line before it still counts.
TEST(FolderOwnerRecordTest, ARecordIsReadAsUntrustedText) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        FolderOwner owner;
    } cases[] = {
        {OwnerRecordText({42, "/run/user/7/a b.socket"}), {42, "/run/user/7/a b.socket"}},
        {"pid 42\n", {42, {}}},
        {"pid 42\nsocket /run/s", {42, {}}},  // a line still being written
        {"socket relative/s\npid -3\n", {}},
        {"pid 42x\npid\nsocket\n", {}},
        {"socket /a\0b\n"s, {}},
        {"pid 99999999999999999999\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadOwnerRecord(c.text), c.owner) << c.text;
}

}  // namespace
}  // namespace korvane
