/*
 * Keeps the parts of a state picture that skin elements draw from, as non-overlapping pieces whose
 * rasters are held by shared pointers, so identical pieces of different states share one raster.
 * MergedRects turns the requested rectangles into disjoint boxes, and the constructor copies or
 * shares each box's pixels. CopyBlock and Pixel read through the pieces, Paint writes with
 * copy-on-write, and DropPieces and ShareSamePieces prune and share pieces afterwards. Offset does
 * the block arithmetic in 64 bits, so edges clamp instead of overflowing.
 */
#include "skin/state_picture.h"

#include <algorithm>
#include <cstring>

namespace korvane {

namespace {

TRect BoundingBox(const TRect& a, const TRect& b) {
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// a + b - c, computed in 64 bits and clamped to 32.
std::int32_t Offset(std::int32_t a, std::int32_t b, std::int32_t c = 0) {
    return std::int32_t(
        std::clamp<std::int64_t>(std::int64_t{a} + b - std::int64_t{c}, INT32_MIN, INT32_MAX));
}

// The block of `size` at `at`.
TRect Block(TPoint at, TPoint size) {
    return {at.X, at.Y, Offset(at.X, size.X), Offset(at.Y, size.Y)};
}

// `piece` holds the same pixels as `picture` does at `at`, over the piece's whole size.
bool HoldsBlock(const Raster& piece, const Raster& picture, TPoint at) {
    // The bounds test widens to 64 bits and rejects negative origins before they are cast to
    // size_t below.
    if (at.X < 0 || at.Y < 0 || at.X + std::int64_t{piece.Width()} > picture.Width() ||
        at.Y + std::int64_t{piece.Height()} > picture.Height()) {
        return false;
    }
    const std::size_t rowBytes = std::size_t(piece.Width()) * 3;
    for (std::int32_t y = 0; y < piece.Height(); ++y) {
        if (std::memcmp(piece.Row(y), picture.Row(at.Y + y) + std::size_t(at.X) * 3, rowBytes) !=
            0) {
            return false;
        }
    }
    return true;
}

TRect Place(const StatePicture::Piece& piece) {
    return Block(piece.at, {piece.pixels->Width(), piece.pixels->Height()});
}

}  // namespace

std::vector<TRect> MergedRects(std::span<const TRect> rects, const TRect& bounds) {
    std::vector<TRect> merged;
    for (const TRect& r : rects) {
        TRect box = Intersect(r, bounds);
        if (!box.HasArea()) continue;
        // A box that grows may reach boxes it did not overlap before.
        for (auto it = merged.begin(); it != merged.end();) {
            // The erase invalidates `it`, so the scan restarts from the front. Example: with
            // [0,0,10,10] and [20,0,30,10] stored, [8,0,22,5] absorbs the first into [0,0,22,10],
            // which then reaches the second, giving [0,0,30,10].
            if (Intersect(*it, box).HasArea()) {
                box = BoundingBox(*it, box);
                merged.erase(it);
                it = merged.begin();
            } else {
                ++it;
            }
        }
        merged.push_back(box);
    }
    return merged;
}

StatePicture::StatePicture(const Raster& picture, std::span<const TRect> rects,
                           std::span<const StatePicture* const> alike)
    : width_(picture.Width()), height_(picture.Height()) {
    for (const TRect& box : MergedRects(rects, picture.Bounds())) {
        const TPoint at{box.Left, box.Top};
        std::shared_ptr<const Raster> pixels;
        // The first alike picture that holds identical pixels at the same place wins, and its
        // raster is shared rather than copied.
        for (const StatePicture* other : alike) {
            if (const Piece* theirs = other->FindAlike(box, picture, at)) {
                pixels = theirs->pixels;
                break;
            }
        }
        if (!pixels) {
            auto own = std::make_shared<Raster>(box.Width(), box.Height());
            korvane::CopyBlock(picture, at, *own, {}, {box.Width(), box.Height()});
            pixels = std::move(own);
        }
        pieces_.push_back({at, std::move(pixels)});
    }
}

std::size_t StatePicture::ByteSize() const {
    std::size_t bytes = 0;
    for (const Piece& piece : pieces_) bytes += piece.pixels->ByteSize();
    return bytes;
}

std::optional<TColor> StatePicture::Pixel(std::int32_t x, std::int32_t y) const {
    // The pieces never overlap, so the first one holding the point is the only one. The 64-bit
    // differences keep the subtraction from overflowing.
    for (const Piece& piece : pieces_) {
        const std::int64_t px = std::int64_t{x} - piece.at.X;
        const std::int64_t py = std::int64_t{y} - piece.at.Y;
        if (px >= 0 && py >= 0 && px < piece.pixels->Width() && py < piece.pixels->Height()) {
            return piece.pixels->Pixel(std::int32_t(px), std::int32_t(py));
        }
    }
    return std::nullopt;
}

void StatePicture::CopyBlock(TPoint from, Raster& dst, TPoint to, TPoint size) const {
    const TRect wanted = Block(from, size);
    for (const Piece& piece : pieces_) {
        const TRect part = Intersect(wanted, Place(piece));
        if (!part.HasArea()) continue;
        // Each piece gives only its overlap with the block: the source is read relative to the
        // piece, and the target is shifted by to - from. Example: from (10,10), to (0,0) and a 4x4
        // piece at (12,8) give the part [12,10,16,12], read at (0,2) in the piece and written at
        // (2,0). Pixels of dst under no piece stay unchanged.
        korvane::CopyBlock(*piece.pixels, {part.Left - piece.at.X, part.Top - piece.at.Y}, dst,
                           {Offset(to.X, part.Left, from.X), Offset(to.Y, part.Top, from.Y)},
                           {part.Width(), part.Height()});
    }
}

void StatePicture::Paint(const Raster& src, TPoint from, TPoint to, TPoint size) {
    const TRect wanted = Block(to, size);
    for (Piece& piece : pieces_) {
        const TRect part = Intersect(wanted, Place(piece));
        if (!part.HasArea()) continue;
        // The piece's raster is copied before writing, so other states sharing the old raster keep
        // their pixels. The source point is from + (part - to).
        auto own = std::make_shared<Raster>(*piece.pixels);
        korvane::CopyBlock(src, {Offset(from.X, part.Left, to.X), Offset(from.Y, part.Top, to.Y)},
                           *own, {part.Left - piece.at.X, part.Top - piece.at.Y},
                           {part.Width(), part.Height()});
        piece.pixels = std::move(own);
    }
}

void StatePicture::DropPieces(const TRect& place, std::span<const TRect> needed) {
    std::erase_if(pieces_, [&](const Piece& piece) {
        const TRect at = Place(piece);
        const auto reaches = [&at](const TRect& r) { return Intersect(at, r).HasArea(); };
        return reaches(place) && std::none_of(needed.begin(), needed.end(), reaches);
    });
}

const StatePicture::Piece* StatePicture::FindAlike(const TRect& place, const Raster& pixels,
                                                   TPoint at) const {
    const auto alike = std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& piece) {
        // The place must equal the piece's rectangle exactly before any pixels are compared.
        return Place(piece) == place && HoldsBlock(*piece.pixels, pixels, at);
    });
    return alike == pieces_.end() ? nullptr : &*alike;
}

void StatePicture::ShareSamePieces(const StatePicture& other) {
    for (Piece& piece : pieces_) {
        // The piece's raster is compared from its own origin, since equal places mean the same
        // position in both pictures. On a match, this picture lets go of its own raster for the
        // other's.
        if (const Piece* theirs = other.FindAlike(Place(piece), *piece.pixels, {})) {
            piece.pixels = theirs->pixels;
        }
    }
}

}  // namespace korvane
