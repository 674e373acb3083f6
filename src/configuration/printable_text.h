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

// A value quoted for an error message: its first `maxChars` characters, printable, in single
// quotes, with "..." when it was longer.
std::string QuoteForMessage(std::string_view utf8, std::size_t maxChars = 40);

// A file name for a message: printable, in single quotes.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace korvane
