#pragma once
// StatePicture: what a skin keeps of one state picture once it is complete: its pixels inside the
// rectangles the elements draw from. Rectangles that overlap, directly or through others, are
// stored once, as the bounding box of their group. A piece whose pixels are the same in two
// states is stored once for both.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "skin/raster.h"

namespace korvane {

// The rectangles clipped to `bounds`, without those that have no area, each group of
// overlapping ones replaced by its bounding box; the results do not overlap.
std::vector<TRect> MergedRects(std::span<const TRect> rects, const TRect& bounds);

class StatePicture {
public:
    // A stored piece: its pixels, perhaps shared with other states, and where they lie in the
    // whole picture.
    struct Piece {
        TPoint at;
        std::shared_ptr<const Raster> pixels;
    };

    StatePicture() = default;
    // The pieces of `picture` inside the rectangles, merged by MergedRects. A piece whose pixels
    // one of the `alike` pictures holds at the same place shares them.
    StatePicture(const Raster& picture, std::span<const TRect> rects,
                 std::span<const StatePicture* const> alike = {});

    // The whole picture's size; only the pieces' pixels are kept.
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    const std::vector<Piece>& Pieces() const { return pieces_; }
    // Bytes the stored pixels take, shared pieces included.
    std::size_t ByteSize() const;
    // The colour of the pixel, where a piece holds it.
    std::optional<TColor> Pixel(std::int32_t x, std::int32_t y) const;

    // Copies the block of `size` at `from` to `to` in `dst`: the part the pieces hold, clipped
    // to `dst`.
    void CopyBlock(TPoint from, Raster& dst, TPoint to, TPoint size) const;
    // Copies a rectangle to identical coordinates of `dst`.
    void CopyRect(Raster& dst, const TRect& r) const {
        CopyBlock({r.Left, r.Top}, dst, {r.Left, r.Top}, {r.Width(), r.Height()});
    }
    // Copies the block of `size` at `from` in `src` to `to`, into the pieces only. A shared
    // piece it reaches becomes this picture's own.
    void Paint(const Raster& src, TPoint from, TPoint to, TPoint size);
    // Lets go of the pieces that reach into `place` and into none of `needed`.
    void DropPieces(const TRect& place, std::span<const TRect> needed);
    // Each piece that lies where one of `other`'s lies and holds the same pixels shares them.
    void ShareSamePieces(const StatePicture& other);

private:
    // The piece of `place` whose pixels are those `pixels` holds at `at`, if there is one.
    const Piece* FindAlike(const TRect& place, const Raster& pixels, TPoint at) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Piece> pieces_;
};

}  // namespace korvane
