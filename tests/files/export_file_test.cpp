/*
 * Checks that ExportFile writes into a descriptor this process already holds when given as a
 * /dev/fd/N or /proc/self/fd/N path, and that the same path for a closed descriptor fails with the
 * system's error text as reason.
 */
#include "files/export_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace korvane {
namespace {

// /dev/fd/N is what a shell's process substitution, "export 1 >(xxd)", hands over.
TEST(ExportFile, WritesIntoTheProcessesOwnDescriptors) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        ASSERT_TRUE(ExportFile(prefix + std::to_string(pipe[1]), bytes)) << prefix;
        std::uint8_t read[3] = {};
        ASSERT_EQ(::read(pipe[0], read, sizeof read), 3);
        EXPECT_EQ(std::vector<std::uint8_t>(read, read + 3), bytes);
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
    // pipe[1] is closed here, so its number now names no descriptor.
    const SaveResult closed = ExportFile("/dev/fd/" + std::to_string(pipe[1]), bytes);
    ASSERT_FALSE(closed);
    EXPECT_EQ(closed.errors()[0].reason, "Bad file descriptor");
}

}  // namespace
}  // namespace korvane
