#include "configuration/text_limit.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(CutToUnitsTest, KeepsWholeCharactersWithinTheLimit) {
    const std::u16string clef = u"\U0001D11E";  // two code units
    struct Case {
        std::u16string text;
        std::size_t limit;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"Arena", 20, u"Arena"},
        {u"abcdef", 3, u"abc"},
        {u"ab" + clef, 3, u"ab"},         // the pair would be split: left out
        {u"ab" + clef, 4, u"ab" + clef},  // exactly fits
        {u"a" + clef + u"b", 3, u"a" + clef},
        {clef, 1, u""},
        {u"ab" + clef.substr(0, 1), 20, u"ab"},  // already cut inside the pair
        {u"", 0, u""},
        {u"\u00e9t\u00e9", 2, u"\u00e9t"},  // one unit each
    };
    for (const Case& c : cases) EXPECT_EQ(CutToUnits(c.text, c.limit), c.expected) << c.limit;
}

}  // namespace
}  // namespace korvane
