/*
 * Cuts UTF-16 text to at most a given number of code units without splitting a surrogate pair.
 */
#include "configuration/text_limit.h"

#include <algorithm>

namespace korvane {

namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::u16string CutToUnits(std::u16string_view text, std::size_t limit) {
    std::size_t length = std::min(text.size(), limit);
    // For example limit 3 on "ab" followed by a pair keeps "ab".
    if (length > 0 && IsHighSurrogate(text[length - 1])) --length;
    return std::u16string(text.substr(0, length));
}

}  // namespace korvane
