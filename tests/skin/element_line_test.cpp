/*
 * Checks the element-line scanner against a table of description lines. Each row gives the text,
 * whether ParseElementLine accepts it, and the fields ScanElementLine fills. The scan keeps
 * whatever fields it reached even when the line is rejected.
 */
#include "skin/element_line.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

// One description line and its expected outcome. The six numbers are what the scan should leave in
// the line's fields, with zero for any field the scan never reached.
struct ScanCase {
    const char* value;
    bool defines;
    const char* name;
    std::int32_t x, y, width, height, skewX, skewY;
};

class ElementLineTest : public testing::TestWithParam<ScanCase> {};

// Both entry points read the same text, so each row checks the partial scan and the verdict
// together. For example, "OK,10,20,0,40" keeps all four numbers yet is rejected: a zero width is
// read but does not define an element.
TEST_P(ElementLineTest, ScansLikeTheScanPattern) {
    const ScanCase& c = GetParam();
    const ElementLine line = ScanElementLine(c.value);
    EXPECT_EQ(ParseElementLine(c.value).has_value(), c.defines);
    EXPECT_EQ(line.Name, c.name);
    EXPECT_EQ(line.X, c.x);
    EXPECT_EQ(line.Y, c.y);
    EXPECT_EQ(line.Width, c.width);
    EXPECT_EQ(line.Height, c.height);
    EXPECT_EQ(line.SkewX, c.skewX);
    EXPECT_EQ(line.SkewY, c.skewY);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ElementLineTest,
    testing::Values(ScanCase{"OK,10,20,30,40", true, "OK", 10, 20, 30, 40, 0, 0},
                    ScanCase{"Spin Pointer Speed, 5, 5, 60, 20", true, "Spin Pointer Speed", 5, 5,
                             60, 20, 0, 0},
                    ScanCase{"OK ,10,20,30,40", true, "OK ", 10, 20, 30, 40, 0, 0},
                    // The comma must follow the digits directly: scanning stops at the blank.
                    ScanCase{"OK,10 ,20,30,40", false, "OK", 10, 0, 0, 0, 0, 0},
                    ScanCase{",10,20,30,40", false, "", 0, 0, 0, 0, 0, 0},
                    ScanCase{"OK,10,20,0,40", false, "OK", 10, 20, 0, 40, 0, 0},
                    ScanCase{"OK,10,20,30", false, "OK", 10, 20, 30, 0, 0, 0},
                    ScanCase{"OK,10,20,30,-4", false, "OK", 10, 20, 30, -4, 0, 0},
                    ScanCase{"Tilted,100,10,80,30,12,0", true, "Tilted", 100, 10, 80, 30, 12, 0},
                    ScanCase{"Lean,-5,+6,7,8,-9,3", true, "Lean", -5, 6, 7, 8, -9, 3},
                    ScanCase{"Tail,1,2,3,4,5,6,7,8", true, "Tail", 1, 2, 3, 4, 5, 6},
                    ScanCase{"Half,1,2,3,4,x,6", true, "Half", 1, 2, 3, 4, 0, 0},
                    ScanCase{"Sign,1,2,3,4,-,6", true, "Sign", 1, 2, 3, 4, 0, 0},
                    ScanCase{"Tab,\t1,\t2,3,4", true, "Tab", 1, 2, 3, 4, 0, 0},
                    // Numbers beyond the coordinate limit do not match.
                    ScanCase{"Huge,1,2,99999999999999999999,4", false, "Huge", 1, 2, 0, 0, 0, 0},
                    ScanCase{"Big,1,2,1048577,4", false, "Big", 1, 2, 0, 0, 0, 0},
                    ScanCase{"Edge,-1048576,2,1048576,4", true, "Edge", -1048576, 2, 1048576, 4, 0,
                             0},
                    ScanCase{"NoComma", false, "NoComma", 0, 0, 0, 0, 0, 0},
                    ScanCase{"", false, "", 0, 0, 0, 0, 0, 0}));

// 259 name characters before the first comma are accepted and 260 are not, so the limit sits
// exactly on that boundary.
TEST(ElementLine, NameOfMoreThan259CharactersDefinesNoElement) {
    const std::string longest(259, 'n');
    EXPECT_TRUE(ParseElementLine(longest + ",1,2,3,4").has_value());
    EXPECT_FALSE(ParseElementLine(longest + "n,1,2,3,4").has_value());
}

}  // namespace
}  // namespace korvane
