// The focus ring's order and choice of stops, without a window.

#include "skin/focus_order.h"

#include <gtest/gtest.h>

#include "skin/skin.h"
#include "skin_fixtures.h"

namespace korvane {
namespace {

using namespace test;

// Stops named by their position in `rects`, as controls.
std::vector<FocusStop> Stops(const std::vector<TRect>& rects, std::vector<int>& ids) {
    ids.resize(rects.size());
    std::vector<FocusStop> stops;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        ids[i] = static_cast<int>(i);
        stops.push_back({rects[i], nullptr, nullptr, &ids[i]});
    }
    return stops;
}

std::vector<int> Order(std::vector<FocusStop> stops) {
    SortInReadingOrder(stops);
    std::vector<int> order;
    for (const FocusStop& s : stops) order.push_back(*static_cast<const int*>(s.Control));
    return order;
}

struct OrderCase {
    const char* what;
    std::vector<TRect> rects;
    std::vector<int> order;
};

class ReadingOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderTest, TopToBottomThenLeftToRight) {
    std::vector<int> ids;
    EXPECT_EQ(Order(Stops(GetParam().rects, ids)), GetParam().order) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingOrderTest,
    testing::Values(
        OrderCase{"a column", {{0, 40, 10, 50}, {0, 0, 10, 10}, {0, 20, 10, 30}}, {1, 2, 0}},
        OrderCase{"a row", {{40, 0, 50, 10}, {0, 0, 10, 10}, {20, 0, 30, 10}}, {1, 2, 0}},
        // Buttons of one row whose tops differ by a pixel or two still read left to right.
        OrderCase{"a ragged row", {{60, 2, 80, 22}, {30, 0, 50, 20}, {0, 1, 20, 21}}, {2, 1, 0}},
        // A stop that starts below the middle of the row's first stop begins the next row.
        OrderCase{"two rows",
                  {{50, 12, 60, 22}, {0, 0, 10, 20}, {100, 9, 110, 19}, {0, 30, 10, 40}},
                  {1, 2, 0, 3}},
        // A tall stop to the left of a short one that starts first joins its row.
        OrderCase{"a tall neighbour", {{50, 10, 60, 20}, {0, 12, 10, 90}}, {1, 0}}));

TEST(FocusRingTest, NextStopGoesRoundBothWays) {
    std::vector<int> ids;
    const auto ring = Stops({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}, ids);
    const auto next = [&](std::optional<FocusStop> from, bool backwards) {
        const auto stop = NextStop(ring, from, backwards);
        return stop ? *static_cast<const int*>(stop->Control) : -1;
    };
    EXPECT_EQ(next(std::nullopt, false), 0);
    EXPECT_EQ(next(std::nullopt, true), 2);
    EXPECT_EQ(next(ring[0], false), 1);
    EXPECT_EQ(next(ring[2], false), 0);
    EXPECT_EQ(next(ring[0], true), 2);
    EXPECT_EQ(NextStop({}, ring[0], false), std::nullopt);
    // A stop that left the ring (hidden, disabled, covered) is placed by its rectangle.
    int gone = 9;
    const FocusStop left{{25, 0, 35, 10}, nullptr, nullptr, &gone};
    EXPECT_EQ(next(left, false), 2);
    EXPECT_EQ(next(left, true), 1);
}

TEST(FocusRingTest, ElementStopsAreTheClickableElementsNotCovered) {
    TempDir dir;
    FakeOwner owner;
    TSkin* back = MakeSyntheticSkin(
        dir, owner,
        {"Open,10,10,20,20", "Off,40,10,20,20", "Hidden,70,10,20,20", "Text,100,10,20,20",
         "Covered,10,60,20,20", "Spin,40,60,60,20", "Tiny,150,10,20,20"});
    ASSERT_TRUE(back);
    back->SetEnabled("Off", false);
    back->SetVisible("Hidden", false);
    back->MakeSpin("Spin", 0, 9, 1, true, u"");
    // Caption fitting can leave an element without a hit area.
    back->SetTextStyle("Tiny", u"", AlignLeft, TSkinFont{}, false, false, TRect{}, true);
    TSkin* front = MakeSyntheticSkin(dir, owner, {"Page,0,0,30,30"});
    ASSERT_TRUE(front);
    // The front skin lies at (0, 50) over the lower left corner of the back one.
    const FocusLayer layers[] = {{back, {0, 0}, 200, 120}, {front, {0, 50}, 35, 40}};
    const auto stops = ElementStops(layers, [](const TSkin&, const TSkinButton& e) {
        return e.Name == "Text" ? AccessRole::Label : RoleOfKind(e);
    });
    std::vector<std::string> names;
    for (const FocusStop& s : stops) names.push_back(s.Element->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Open", "Spin", "Page"}));
    // Rectangles are in window coordinates.
    EXPECT_EQ(stops.back().Rect, (TRect{0, 50, 30, 80}));
    EXPECT_EQ(stops.back().Skin, front);
}

TEST(FocusRingTest, OutlineFollowsTheSlantedShape) {
    TSkinButton e("Tilted", {100, 10, 180, 40});
    e.SkewX = 12;
    const auto corners = ElementOutline(e);
    EXPECT_EQ(corners[0], (TPoint{112, 10}));
    EXPECT_EQ(corners[1], (TPoint{192, 10}));
    EXPECT_EQ(corners[2], (TPoint{180, 40}));
    EXPECT_EQ(corners[3], (TPoint{100, 40}));
}

}  // namespace
}  // namespace korvane
