/*
 * Checks that ReplaceFile puts new content in place through a temporary file of its own. Writers
 * in other processes never see a half-written file or share a temporary, and the temporary of a
 * dead writer is removed. Links already sitting at temporary names are not followed, and the
 * target's links, mode and owner survive. Refused or failed saves leave the old file and no
 * temporary behind, with the reason in SaveResult's errors.
 */
#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadBytes;
using test::ReadText;
using test::TempDir;
using test::WriteText;

std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t value) {
    return std::vector<std::uint8_t>(size, value);
}

// Names in a folder, used to prove that a save left no temporary file behind.
std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A process id that no process has: a child that has already been reaped.
long DeadProcessId() {
    const pid_t child = ::fork();
    // The child exits at once and waitpid reaps it, so the returned id belongs to no running
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(ReplaceFile, WritersNeverShareATemporaryFile) {
    TempDir dir;
    const auto file = dir / "Default1.pro";
    WriteText(file, "old");
    // Temporary files of other writers: one under the single name all writers once shared,
    // one of a writer that still runs, one of a writer that was killed.
    const std::string alive = "Default1.pro." + std::to_string(::getppid()) + "-0.part";
    const std::string dead = "Default1.pro." + std::to_string(DeadProcessId()) + "-7.part";
    WriteText(dir / "Default1.pro.part", "other writer");
    WriteText(dir / alive, "running writer");
    WriteText(dir / dead, "killed writer");

    // The save must remove only the dead process's temporary and leave the old shared name and the
    // running writer's file as they are.
    ASSERT_TRUE(ReplaceFile(file, Bytes(1811, 0x11)));
    EXPECT_EQ(ReadBytes(file), Bytes(1811, 0x11));
    EXPECT_EQ(ReadText(dir / "Default1.pro.part"), "other writer");
    EXPECT_EQ(ReadText(dir / alive), "running writer");
    EXPECT_EQ(Entries(dir.path()),
              (std::set<std::string>{"Default1.pro", "Default1.pro.part", alive}));
}

TEST(ReplaceFile, ConcurrentWritersNeverShowAPartialFile) {
    TempDir dir;
    const auto file = dir / "Default1.pro";
    ASSERT_TRUE(ReplaceFile(file, Bytes(1811, 0)));
    constexpr int Writers = 4;
    constexpr int SavesEach = 400;
    std::vector<pid_t> writers;
    for (int w = 1; w <= Writers; ++w) {
        const pid_t child = ::fork();
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < SavesEach; ++i) {
                // ReplaceFile is called before ok is tested, so every one of the 400 saves runs
                // even after one fails.
                ok = ReplaceFile(file, Bytes(1811, static_cast<std::uint8_t>(w))).ok() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    // Every read sees one writer's whole file: 1811 equal bytes.
    int partial = 0;
    // waitpid with WNOHANG returns 0 while a writer runs; once it has been reaped, later calls
    // return -1, so a finished writer stays counted as done.
    for (int running = Writers; running > 0;) {
        const auto bytes = ReadBytes(file);
        // A read counts as partial when its size is not 1811 or its bytes are not all equal to the
        // first, as when writer 2's and writer 3's bytes are mixed; the size test comes first, so
        // bytes[0] is never read from an empty result.
        if (bytes.size() != 1811 || std::count(bytes.begin(), bytes.end(), bytes[0]) != 1811) {
            ++partial;
        }
        running = 0;
        for (const pid_t writer : writers) running += ::waitpid(writer, nullptr, WNOHANG) == 0;
    }
    EXPECT_EQ(partial, 0);
    // After 4 x 400 concurrent saves, only the file itself may remain in the folder.
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"Default1.pro"});
}

TEST(ReplaceFile, PlantedLinkAtATemporaryNameIsNotFollowed) {
    TempDir dir;
    WriteText(dir / "important.cfg", "precious");
    const auto file = dir / "out.pro";
    // Links to important.cfg sit at the old shared temporary name and at this process's first 20
    // numbered names, PID-0 to PID-19; the save must get past them without touching important.cfg.
    std::filesystem::create_symlink(dir / "important.cfg", dir / "out.pro.part");
    for (int n = 0; n < 20; ++n) {
        std::filesystem::create_symlink(
            dir / "important.cfg",
            dir / ("out.pro." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".part"));
    }
    ASSERT_TRUE(ReplaceFile(file, Bytes(10, 0x22)));
    EXPECT_EQ(ReadText(dir / "important.cfg"), "precious");
    EXPECT_EQ(ReadBytes(file), Bytes(10, 0x22));
    // out.pro must be a regular file, not one of the links renamed into place.
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}

TEST(ReplaceFile, KeepsLinksModesAndOwners) {
    struct Case {
        const char* name;
        void (*arrange)(const TempDir& dir);  // makes dir/target, the path that is saved
        void (*check)(const TempDir& dir);
    };
    const Case cases[] = {
        {"relative link in another folder",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir / "real");
             WriteText(dir / "real" / "target", "old");
             std::filesystem::create_symlink("real/target", dir / "target");
         },
         [](const TempDir& dir) {
             EXPECT_TRUE(std::filesystem::is_symlink(dir / "target"));
             EXPECT_EQ(ReadText(dir / "real" / "target"), "new");
         }},
        {"chain of links to a file not yet there",
         [](const TempDir& dir) {
             std::filesystem::create_symlink(dir / "second", dir / "target");
             // The relative "final" resolves in the folder of second, so the save must create
             // dir/final.
             std::filesystem::create_symlink("final", dir / "second");
         },
         [](const TempDir& dir) {
             EXPECT_TRUE(std::filesystem::is_symlink(dir / "target"));
             EXPECT_TRUE(std::filesystem::is_symlink(dir / "second"));
             EXPECT_EQ(ReadText(dir / "final"), "new");
         }},
        {"mode 600",
         [](const TempDir& dir) {
             WriteText(dir / "target", "old");
             ::chmod((dir / "target").c_str(), 0600);
         },
         [](const TempDir& dir) {
             struct stat status {};
             ASSERT_EQ(::stat((dir / "target").c_str(), &status), 0);
             // Masking with 07777 drops the file-type bits, so only the permission bits are
             // compared and 0600 must come through the save unchanged.
             EXPECT_EQ(status.st_mode & 07777, 0600u);
         }},
        {"owned by another user",
         [](const TempDir& dir) {
             WriteText(dir / "target", "old");
             // Only root can give a file to another owner; without it the case checks the content
             // alone.
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown((dir / "target").c_str(), test::NobodyId, test::NobodyId), 0);
             }
         },
         [](const TempDir& dir) {
             struct stat status {};
             ASSERT_EQ(::stat((dir / "target").c_str(), &status), 0);
             if (::geteuid() == 0) {
                 EXPECT_EQ(status.st_uid, test::NobodyId);
                 EXPECT_EQ(status.st_gid, test::NobodyId);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.arrange(dir);
        const std::string text = "new";
        ASSERT_TRUE(ReplaceFile(dir / "target",
                                {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
        c.check(dir);
        EXPECT_EQ(ReadText(dir / "target"), "new");
    }
}

TEST(ReplaceFile, RefusesFilesItMustNotReplace) {
    struct Case {
        const char* name;
        void (*arrange)(const std::filesystem::path& target);
        const char* reason;
    };
    const Case cases[] = {
        {"read-only file",
         [](const auto& target) {
             WriteText(target, "old");
             ::chmod(target.c_str(), 0444);
         },
         "Permission denied"},
        {"folder", [](const auto& target) { std::filesystem::create_directory(target); },
         "Is a directory"},
        {"FIFO", [](const auto& target) { ::mkfifo(target.c_str(), 0666); }, "not a regular file"},
        {"link loop", [](const auto& target) { std::filesystem::create_symlink(target, target); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SharedTempDir dir;
        const auto target = dir / "target";
        // As an unprivileged user: root may write any file.
        EXPECT_TRUE(test::RunInChild(test::Unprivileged, [&] {
            c.arrange(target);
            struct stat before {};
            // lstat rather than stat, since a link loop itself can be examined while following it
            // fails.
            ASSERT_EQ(::lstat(target.c_str(), &before), 0);
            const SaveResult saved = ReplaceFile(target, Bytes(4, 0x33));
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.errors()[0].path, target);
            EXPECT_EQ(saved.errors()[0].reason, c.reason);
            struct stat after {};
            ASSERT_EQ(::lstat(target.c_str(), &after), 0);
            // The same inode and mode show the target was neither replaced nor altered.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"target"});
        }));
    }
}

TEST(ReplaceFile, FullDiskKeepsTheOldFileAndNoTemporary) {
    TempDir dir;
    WriteText(dir / "file", "old");
    // 1811 bytes exceed the child's file-size limit of 1000, so the write fails with "File too
    // large"; the old content and the folder are checked from the parent afterwards.
    EXPECT_TRUE(test::RunInChild(test::FileSizeLimit(1000), [&] {
        const SaveResult saved = ReplaceFile(dir / "file", Bytes(1811, 0x44));
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.errors()[0].reason, "File too large");
    }));
    EXPECT_EQ(ReadText(dir / "file"), "old");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"file"});
}

}  // namespace
}  // namespace korvane
