/*
 * Builds and walks a keyboard focus ring over stacked skin layers. ElementStops collects, in
 * window coordinates, each element that can take focus and whose centre no later layer covers;
 * SortInReadingOrder orders stops in rows; NextStop sorts a ring the same way and steps with
 * wrap-around.
 */
#include "skin/focus_order.h"

#include <algorithm>

#include "skin/skin.h"

namespace korvane {

namespace {

// Half-open: the right and bottom edges are outside the layer.
bool Covers(const FocusLayer& layer, TPoint at) {
    return at.X >= layer.Position.X && at.X < layer.Position.X + layer.Width &&
           at.Y >= layer.Position.Y && at.Y < layer.Position.Y + layer.Height;
}

TRect Moved(const TRect& r, TPoint by) {
    return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

}  // namespace

bool TakesFocus(const TSkinButton& e, AccessRole role) {
    return e.Enabled && e.Visible && e.Area.Rect.HasArea() && IsClickableRole(role);
}

std::vector<FocusStop> ElementStops(std::span<const FocusLayer> layers, const RoleOf& roleOf) {
    std::vector<FocusStop> stops;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const FocusLayer& layer = layers[i];
        if (!layer.Skin) continue;
        for (const TSkinButton& e : layer.Skin->Buttons()) {
            if (!TakesFocus(e, roleOf(*layer.Skin, e))) continue;
            const TRect rect = Moved(e.Area.Rect, layer.Position);
            const TPoint centre{rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2};
            // Later layers lie in front; an element whose centre one of them covers is left out.
            const bool covered =
                std::any_of(layers.begin() + static_cast<std::ptrdiff_t>(i) + 1, layers.end(),
                            [&](const FocusLayer& front) { return Covers(front, centre); });
            if (!covered) stops.push_back({rect, layer.Skin, &e, nullptr});
        }
    }
    return stops;
}

void SortInReadingOrder(std::vector<FocusStop>& stops) {
    std::stable_sort(stops.begin(), stops.end(), [](const FocusStop& a, const FocusStop& b) {
        return a.Rect.Top != b.Rect.Top ? a.Rect.Top < b.Rect.Top : a.Rect.Left < b.Rect.Left;
    });
    auto rowStart = stops.begin();
    while (rowStart != stops.end()) {
        // A row is the first stop plus later ones whose top lies above its middle; max(1, ...)
        // keeps the first stop in it so the loop advances. Example: tops 0 (height 20), 5 and 12
        // give middle 10, so 12 starts the next row.
        const std::int32_t middle = rowStart->Rect.Top + std::max(1, rowStart->Rect.Height() / 2);
        const auto rowEnd = std::find_if(
            rowStart, stops.end(), [middle](const FocusStop& s) { return s.Rect.Top >= middle; });
        std::stable_sort(rowStart, rowEnd, [](const FocusStop& a, const FocusStop& b) {
            return a.Rect.Left < b.Rect.Left;
        });
        rowStart = rowEnd;
    }
}

std::optional<FocusStop> NextStop(std::vector<FocusStop> ring,
                                  const std::optional<FocusStop>& current, bool backwards) {
    const auto isCurrent = [&](const FocusStop& s) { return current && s.SamePlace(*current); };
    // A current stop missing from the ring is added for sorting, so the step starts from its
    // position, but it is not counted.
    const bool placed = current && std::none_of(ring.begin(), ring.end(), isCurrent);
    if (placed) ring.push_back(*current);
    SortInReadingOrder(ring);
    const auto count = static_cast<std::ptrdiff_t>(ring.size()) - (placed ? 1 : 0);
    if (count <= 0) return std::nullopt;
    const auto at = std::find_if(ring.begin(), ring.end(), isCurrent);
    if (at == ring.end()) return backwards ? ring.back() : ring.front();
    const auto size = static_cast<std::ptrdiff_t>(ring.size());
    // Backwards steps by size - 1, which is -1 modulo size.
    const std::ptrdiff_t step = backwards ? size - 1 : 1;
    return ring[static_cast<std::size_t>(((at - ring.begin()) + step) % size)];
}

}  // namespace korvane
