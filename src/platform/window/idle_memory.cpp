#include "platform/window/idle_memory.h"

#include <sys/mman.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace korvane {

namespace {

// A mapping's first line: "start-end perms offset device inode path".
struct MappingHead {
    AddressRange range;
    bool cleanCandidate = false;  // a private, read-only mapping of a file
};

std::string_view NextField(std::string_view& line) {
    const auto begin = line.find_first_not_of(' ');
    if (begin == std::string_view::npos) return line = {};
    line.remove_prefix(begin);
    const auto end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    return field;
}

std::optional<std::uintptr_t> Number(std::string_view text, int base) {
    std::uintptr_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<MappingHead> ReadHead(std::string_view line) {
    const std::string_view addresses = NextField(line);
    const std::string_view perms = NextField(line);
    NextField(line);  // offset
    NextField(line);  // device
    const std::string_view inode = NextField(line);
    const std::string_view path = NextField(line);
    const auto dash = addresses.find('-');
    if (dash == std::string_view::npos || perms.size() != 4) return std::nullopt;
    const auto start = Number(addresses.substr(0, dash), 16);
    const auto end = Number(addresses.substr(dash + 1), 16);
    const auto node = Number(inode, 10);
    if (!start || !end || !node || *end <= *start) return std::nullopt;
    MappingHead head;
    head.range = {*start, *end};
    // Files only: no device memory, no pseudo-mapping such as [vdso].
    const bool file = *node != 0 && path.starts_with('/') && !path.starts_with("/dev/");
    head.cleanCandidate = file && perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p';
    return head;
}

// "Anonymous:   12 kB": the mapping's pages of its own; none when the line says otherwise.
std::optional<bool> HoldsOwnPages(std::string_view line) {
    constexpr std::string_view Key = "Anonymous:";
    if (!line.starts_with(Key)) return std::nullopt;
    line.remove_prefix(Key.size());
    const auto amount = Number(NextField(line), 10);
    // Unreadable counts as holding some: the mapping is left alone.
    return !amount || *amount != 0;
}

}  // namespace

std::vector<AddressRange> CleanFileRanges(std::string_view smaps) {
    std::vector<AddressRange> ranges;
    std::optional<MappingHead> current;
    bool anonymousSeen = false;
    const auto finish = [&] {
        if (current && current->cleanCandidate && anonymousSeen) ranges.push_back(current->range);
        current.reset();
        anonymousSeen = false;
    };
    while (!smaps.empty()) {
        const auto end = smaps.find('\n');
        const std::string_view line = smaps.substr(0, end);
        smaps.remove_prefix(end == std::string_view::npos ? smaps.size() : end + 1);
        // Field lines start with a name and a colon; a mapping's first line with an address.
        const auto colon = line.find(':');
        const auto space = line.find(' ');
        if (colon != std::string_view::npos && colon < space) {
            if (!current) continue;
            if (const auto own = HoldsOwnPages(line)) {
                if (*own) current->cleanCandidate = false;
                anonymousSeen = true;
            }
            continue;
        }
        finish();
        current = ReadHead(line);
    }
    finish();
    return ranges;
}

void ReleaseIdleMemory() {
#ifdef __GLIBC__
    // glibc keeps freed heap pages.
    malloc_trim(0);
#endif
    std::ifstream file("/proc/self/smaps");
    if (!file) return;
    const std::string smaps((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    for (const AddressRange& range : CleanFileRanges(smaps)) {
        // Only pages that equal the file's: a later touch maps them again from the page cache.
        madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED);
    }
}

}  // namespace korvane
