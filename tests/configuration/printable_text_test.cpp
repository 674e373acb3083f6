#include "configuration/printable_text.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldObey) {
    struct Case {
        std::string text;
        const char* printed;
    };
    const Case cases[] = {
        {"Default1", "Default1"},
        {"Grüße 中", "Grüße 中"},
        {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
        {"a\nb\tc\x7F", "a\\x0Ab\\x09c\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\u009B2J", "\\u009B2J"},    // C1 control sequence introducer
        {"\u202Etxt", "\\u202Etxt"},  // right-to-left override
        {"\xFF\xC3", "\\xFF\\xC3"},   // not UTF-8
        {"\xC0\x80", "\\xC0\\x80"},   // overlong NUL
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.printed) << c.printed;
}

TEST(PrintableText, QuotesOnlyAShortPrefix) {
    EXPECT_EQ(QuoteForMessage("abc"), "'abc'");
    EXPECT_EQ(QuoteForMessage(std::string(3'000'000, 'x'), 5), "'xxxxx'...");
    EXPECT_EQ(QuoteForMessage("\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 2),
              "'\xE4\xB8\xAD\xE4\xB8\xAD'...");
    EXPECT_EQ(QuoteForMessage(std::string("1\0\x1B", 3), 5), "'1\\x00\\x1B'");
}

}  // namespace
}  // namespace korvane
