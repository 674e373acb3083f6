#include "skin/skin_owner.h"

#include <algorithm>

#include "skin/skin.h"

namespace korvane {

SkinOwner::SkinOwner() = default;

// A window that did not call DestroySkins leaves its images to itself; the skins never touch
// them while they go.
SkinOwner::~SkinOwner() = default;

void SkinOwner::DestroySkin(const TSkin* skin) {
    const auto it =
        std::find_if(skins_.begin(), skins_.end(),
                     [skin](const std::unique_ptr<TSkin>& s) { return s.get() == skin; });
    if (it == skins_.end()) return;
    std::unique_ptr<TSkin> doomed = std::move(*it);
    skins_.erase(it);
    // The image goes first, so that it never refers to a skin that is gone.
    DestroyImage(doomed->Image());
    doomed.reset();
}

void SkinOwner::DestroySkins() {
    while (!skins_.empty()) DestroySkin(skins_.back().get());
}

}  // namespace korvane
