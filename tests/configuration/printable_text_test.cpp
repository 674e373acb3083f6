#include "configuration/printable_text.h"

#include <gtest/gtest.h>

#include "configuration/byte_image.h"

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

// Names in the windows: the same escapes as on the terminal, and right-to-left letters kept
// from reordering the text around the name; the stored name is never changed.
TEST(PrintableText, NamesShowEscapesAndIsolateRightToLeftLetters) {
    struct Case {
        std::u16string name;
        std::u16string shown;
    };
    const Case cases[] = {
        {u"", u""},
        {u"Default1", u"Default1"},
        {u"Grüße 中 😀", u"Grüße 中 😀"},
        {u"\u202Egnp.exe", u"\\u202Egnp.exe"},   // right-to-left override
        {u"\u2067a\u2069", u"\\u2067a\\u2069"},  // an isolate of the name's own
        {u"a\nb\x1B[2J\x7F", u"a\\x0Ab\\x1B[2J\\x7F"},
        {u"\u0085\u2028", u"\\u0085\\u2028"},
        {u"x\xD800y\xDC00", u"x\\uD800y\\uDC00"},  // lone surrogates
        {u"שלום 2", u"\u2068שלום 2\u2069"},
        {u"Arena \u200F1", u"\u2068Arena \u200F1\u2069"},  // right-to-left mark
        {u"\u202Eשלום", u"\u2068\\u202Eשלום\u2069"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableName(c.name), c.shown) << Utf16ToUtf8(c.shown);
    }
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
