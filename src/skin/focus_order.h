#pragma once
// The keyboard focus ring of a skin window: which elements and native controls take the
// focus, in reading order (top to bottom, then left to right), and which comes next.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "skin/element_access.h"
#include "skin/geometry.h"

namespace korvane {

class TSkin;

// A place the focus can rest: an element of a skin, or a native control of the window
// (Control is its identity, opaque here).
struct FocusStop {
    TRect Rect;  // in the window's client coordinates
    const TSkin* Skin = nullptr;
    const TSkinButton* Element = nullptr;
    const void* Control = nullptr;

    bool SamePlace(const FocusStop& other) const {
        return Element == other.Element && Control == other.Control;
    }
};

// A skin image shown on the window; layers are given from back to front.
struct FocusLayer {
    const TSkin* Skin = nullptr;
    TPoint Position;  // of the image in the window
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

using RoleOf = std::function<AccessRole(const TSkin&, const TSkinButton&)>;

// Whether the element can take the focus by itself: enabled, visible, with a hit area, and a
// role that takes clicks.
bool TakesFocus(const TSkinButton& element, AccessRole role);

// The elements of the layers that take the focus, leaving out those whose centre a layer in
// front covers (the pages behind the page shown).
std::vector<FocusStop> ElementStops(std::span<const FocusLayer> layers, const RoleOf& roleOf);

// Sorts into reading order: rows from top to bottom, a stop joining the row of the first stop
// above when it starts above that stop's vertical centre; each row from left to right.
void SortInReadingOrder(std::vector<FocusStop>& stops);

// The stop after `current` (before it when `backwards`), going round; without a current stop
// the first (last). A current stop that has left the ring is placed by its rectangle. None
// when the ring is empty.
std::optional<FocusStop> NextStop(std::vector<FocusStop> ring,
                                  const std::optional<FocusStop>& current, bool backwards);

}  // namespace korvane
