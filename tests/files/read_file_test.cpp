/*
 * Checks how ReadFile sorts a path into Missing, Unreadable or Read, with the system's error text
 * as reason, and how far past its size limit it reads. The cases are arranged and read inside a
 * child run as test::Unprivileged, since a privileged process may read a file of mode 0.
 */
#include "files/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::WriteText;

TEST(ReadFile, TellsAMissingFileFromOneThatCannotBeRead) {
    using State = FileContent::State;
    struct Case {
        const char* name;
        void (*arrange)(const std::filesystem::path& file);
        State state;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const auto&) {}, State::Missing, "No such file or directory"},
        {"link to nothing",
         [](const auto& file) { std::filesystem::create_symlink("nowhere", file); }, State::Missing,
         "No such file or directory"},
        {"no permission",
         [](const auto& file) {
             WriteText(file, "x");
             ::chmod(file.c_str(), 0);
         },
         State::Unreadable, "Permission denied"},
        {"folder", [](const auto& file) { std::filesystem::create_directory(file); },
         State::Unreadable, "Is a directory"},
        {"FIFO without writer", [](const auto& file) { ::mkfifo(file.c_str(), 0600); },
         State::Unreadable, "not a regular file"},
        {"regular file", [](const auto& file) { WriteText(file, "abc"); }, State::Read, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SharedTempDir dir;
        EXPECT_TRUE(test::RunInChild(test::Unprivileged, [&] {
            c.arrange(dir / "file");
            const FileContent content = ReadFile(dir / "file", 100);
            EXPECT_EQ(content.state, c.state);
            EXPECT_EQ(content.reason, c.reason);
        }));
    }
}

TEST(ReadFile, ReadsAtMostOneByteBeyondTheLimit) {
    test::TempDir dir;
    WriteText(dir / "big", std::string(300000, 'x'));
    // A 300000-byte file with a limit of 100000 yields 100001 bytes, one past the limit, while a
    // limit equal to the size yields just the 300000 bytes there are.
    EXPECT_EQ(ReadFile(dir / "big", 100000).bytes.size(), 100001u);
    EXPECT_EQ(ReadFile(dir / "big", 300000).bytes.size(), 300000u);
}

}  // namespace
}  // namespace korvane
