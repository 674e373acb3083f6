#pragma once
// Cutting a UTF-16 text to the size of a record's text field.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// The first `limit` code units of `text`, one fewer when the last of them is the first half
// of a surrogate pair (cut here, or by a line edit's own limit): a character is kept whole or
// not at all.
std::u16string CutToUnits(std::u16string_view text, std::size_t limit);

}  // namespace korvane
