#pragma once
// What the program gives back to the system while its window stays hidden: freed heap pages,
// and its hold on the pages of the files it maps (libraries, fonts, caches) that it never
// changed. The kernel keeps those in its page cache and could drop them at any time itself;
// the next use maps them again. Pages the program changed are never touched.

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane {

struct AddressRange {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool operator==(const AddressRange&) const = default;
};

void ReleaseIdleMemory();

// The ranges of `smaps` (the text of /proc/PID/smaps) that map a file privately and read-only
// and hold no page of the process's own: their pages can be dropped without any loss. Lines
// it cannot read leave their mapping out.
std::vector<AddressRange> CleanFileRanges(std::string_view smaps);

}  // namespace korvane
