// What the hidden program gives back: which mappings count as clean file pages, and that
// dropping them loses nothing.
#include "platform/window/idle_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace korvane {
namespace {

// Builds one smaps entry: the given head line, then Size and Rss of 16 kB, an Anonymous line of
// `anonymousKb` kB and a VmFlags line. A nonzero `anonymousKb` marks pages the mapping holds as
// its own rather than shares with its file.
std::string Mapping(const std::string& head, int anonymousKb) {
    return head + "\nSize:                 16 kB\nRss:                  16 kB\nAnonymous:      " +
           std::to_string(anonymousKb) + " kB\nVmFlags: rd mr mw me\n";
}

// Only "library code" and "a font" yield a range. Both are private and not writable, name a file
// path, and report 0 kB Anonymous. The font path holds a space and still counts. A missing or
// non-numeric Anonymous field, an end below the start, or a head cut after the permissions all
// yield none.
TEST(IdleMemoryTest, OnlyPrivateReadOnlyFileMappingsWithoutPagesOfTheirOwnAreClean) {
    struct Case {
        const char* what;
        std::string text;
        bool clean;
    };
    const Case cases[] = {
        {"library code",
         Mapping("7f0000001000-7f0000005000 r-xp 00001000 08:01 1234 /usr/lib/libx.so", 0), true},
        {"a font", Mapping("7f0000001000-7f0000005000 r--p 00000000 08:01 99 /usr/a b.ttf", 0),
         true},
        {"relocated, then read-only",
         Mapping("7f0000001000-7f0000005000 r--p 00004000 08:01 1234 /usr/lib/libx.so", 4), false},
        {"writable data",
         Mapping("7f0000001000-7f0000005000 rw-p 00005000 08:01 1234 /usr/lib/libx.so", 0), false},
        {"shared", Mapping("7f0000001000-7f0000005000 r--s 00000000 08:01 77 /var/cache/f", 0),
         false},
        {"anonymous", Mapping("7f0000001000-7f0000005000 r--p 00000000 00:00 0 ", 0), false},
        {"heap", Mapping("55d000000000-55d000021000 rw-p 00000000 00:00 0 [heap]", 0), false},
        {"vdso", Mapping("7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0 [vdso]", 0), false},
        {"device", Mapping("7f0000001000-7f0000005000 r--p 00000000 00:05 12 /dev/dri/card0", 0),
         false},
        {"no Anonymous field",
         "7f0000001000-7f0000005000 r-xp 00001000 08:01 1234 /usr/lib/libx.so\nRss: 16 kB\n",
         false},
        {"unreadable Anonymous field",
         "7f0000001000-7f0000005000 r-xp 00001000 08:01 1234 /usr/lib/libx.so\nAnonymous: x kB\n",
         false},
        {"broken head", Mapping("7f0000005000-7f0000001000 r-xp 00001000 08:01 1234 /lib/x", 0),
         false},
        {"cut head", Mapping("7f0000001000-7f0000005000 r-xp", 0), false},
    };
    // Each entry is judged alone and must give exactly one range when clean and none otherwise.
    // `what` names the failing case.
    for (const Case& c : cases) {
        const std::vector<AddressRange> ranges = CleanFileRanges(c.text);
        EXPECT_EQ(ranges.size(), c.clean ? 1u : 0u) << c.what;
    }
    // Several mappings: each is judged by its own fields.
    const std::string two = Mapping("1000-3000 r-xp 00000000 08:01 5 /usr/lib/a.so", 8) +
                            Mapping("3000-6000 r--p 00000000 08:01 5 /usr/lib/a.so", 0);
    // Addresses are read as hex, so "3000-6000" becomes {0x3000, 0x6000}. The first mapping
    // reports 8 kB Anonymous, so only the second comes back, although both map the same file.
    EXPECT_EQ(CleanFileRanges(two), (std::vector<AddressRange>{{0x3000, 0x6000}}));
}

// The resident kilobytes of the mapping that holds `at`, from /proc/self/smaps.
long ResidentKb(const void* at) {
    std::ifstream file("/proc/self/smaps");
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    std::string line;
    bool inside = false;
    while (std::getline(file, line)) {
        unsigned long start = 0, end = 0;
        // A head line scans as two hex addresses joined by '-', and its first colon sits in the
        // device number, past index 8. A field line such as "Rss:" has its colon earlier or fails
        // the scan. `inside` stays set for every field line until the next head.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 && line.find(':') > 8) {
            inside = start <= address && address < end;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            // The line reads "Rss:" followed by spaces, digits and " kB"; stol skips the spaces
            // and stops at " kB".
            return std::stol(line.substr(4));
        }
    }
    // -1 means no mapping holds the address, or the one that does had no Rss line.
    return -1;
}

TEST(IdleMemoryTest, ReleasingDropsUnchangedFilePagesAndKeepsChangedOnes) {
    test::TempDir dir;
    const auto path = dir / "pages";
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t size = static_cast<std::size_t>(16 * page);
    std::string bytes(size, '\0');
    // Letters a to z repeat through the file, so every byte is nonzero and both mappings can be
    // compared with `bytes` after the release.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary) << bytes;
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Two private mappings of the same file: this one read-only, the next one writable.
    auto* unchanged = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    auto* changed =
        static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    // The mappings stay usable after the descriptor is closed.
    close(fd);
    ASSERT_NE(unchanged, MAP_FAILED);
    ASSERT_NE(changed, MAP_FAILED);
    long sum = 0;
    // Reading one byte per page makes all 16 pages resident. The sum over positive letters only
    // proves the reads took place.
    for (std::size_t i = 0; i < size; i += static_cast<std::size_t>(page)) sum += unchanged[i];
    EXPECT_GT(sum, 0);
    // Writing to a private mapping gives page 0 a copy of its own, so this mapping now holds
    // anonymous memory even after it turns read-only.
    changed[0] = 'Z';
    // Written while writable, read-only since: like a library's relocated data.
    ASSERT_EQ(mprotect(changed, size, PROT_READ), 0);
    // Precondition: the untouched mapping must be resident before the release, or the check after
    // it would prove nothing.
    ASSERT_GT(ResidentKb(unchanged), 0);

    ReleaseIdleMemory();

    // The untouched mapping must end with no resident pages at all.
    EXPECT_EQ(ResidentKb(unchanged), 0);
    // Pages read again after the drop come from the file, so the contents equal `bytes`.
    EXPECT_EQ(std::memcmp(unchanged, bytes.data(), size), 0);
    // The changed mapping keeps its written byte, and the file bytes after it stay as they were.
    EXPECT_EQ(changed[0], 'Z');
    EXPECT_EQ(std::memcmp(changed + 1, bytes.data() + 1, size - 1), 0);
    munmap(unchanged, size);
    munmap(changed, size);
}

}  // namespace
}  // namespace korvane
