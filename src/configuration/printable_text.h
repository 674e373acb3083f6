#pragma once
// Text from files and devices made safe to print on a terminal and to quote in messages.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvane {

// Control characters become escapes: C0 and DEL as \xNN, C1 (where terminal escape sequences
// also start), the line separators and the bidirectional overrides as \uNNNN; bytes that are
// not UTF-8 become \xNN. Everything else is kept.
std::string PrintableText(std::string_view utf8);

// A stored name (a profile's, a macro's) as the windows show it: what PrintableText escapes
// becomes the same escape, a lone surrogate becomes \uNNNN. A name with right-to-left letters
// is isolated (U+2068 ... U+2069) so that they do not reorder the text around it. Display
// only: the stored name stays as it is.
std::u16string PrintableName(std::u16string_view name);

// A value quoted for an error message: its first `maxChars` characters, printable, in single
// quotes, with "..." when it was longer.
std::string QuoteForMessage(std::string_view utf8, std::size_t maxChars = 40);

// A file name for a message: printable, in single quotes.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace korvane
