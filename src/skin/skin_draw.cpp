// Drawing elements into the BackBuffer and showing it.

#include <algorithm>

#include "skin/block_copy.h"
#include "skin/skin.h"
#include "skin/text_fit.h"

namespace korvane {

namespace {

// A multi-line caption wraps at words only. Where its box is too small the font shrinks, down
// to three quarters of its size, and then the last line with room ends in an ellipsis.
constexpr unsigned WrappedCaption =
    text_flags::NoPrefix | text_flags::WordBreak | text_flags::VCenter | text_flags::EndEllipsis;

// The floor is three quarters of the font size, rounded down but never below 1: size 10 may shrink
// to 7, while size 1 stays 1.
FittedFont FitWrappedCaption(TextRenderer& renderer, std::u16string_view text, const TRect& box,
                             std::string_view fontName, const TSkinFont& font, unsigned flags) {
    return ShrinkToFit(renderer, text, box, fontName, font, flags, std::max(1, font.Size * 3 / 4));
}

}  // namespace

// A checked element always shows its down font. An enabled element under the pointer shows the
// down font while its area is down and the over font otherwise. A disabled element shows the
// normal font even under the pointer.
const TSkinFont& CurrentLook(const TSkinButton& e) {
    if (e.Checked) return e.DownFont;
    if (e.Enabled && e.Area.Hover) return e.Area.Down ? e.DownFont : e.OverFont;
    return e.NormalFont;
}

// Null for a skin read without an owner; every text step below then measures or draws nothing.
TextRenderer* TSkin::Text() const {
    return owner_ ? &owner_->Text() : nullptr;
}

// The area is passed apart from the element so that a spin's arrows each take their own hover and
// down state. Checked wins over disabled, and a disabled element falls back to the normal picture
// when the skin has no disable picture.
const StatePicture* TSkin::PictureFor(const TSkinButton& e, const TSkinArea& area) const {
    if (e.Checked) return DownPicture();
    if (!e.Enabled) return disablePicture_ ? DisablePicture() : NormalPicture();
    if (!area.Hover) return NormalPicture();
    return area.Down ? DownPicture() : OverPicture();
}

// Like PictureFor on the element's own area, except that a disabled element always shows the
// normal picture here.
const StatePicture* TSkin::LinkPictureFor(const TSkinButton& e) const {
    if (e.Checked) return DownPicture();
    if (!e.Enabled || !e.Area.Hover) return NormalPicture();
    return e.Area.Down ? DownPicture() : OverPicture();
}

// Sets the rectangle the pointer hits: the whole DrawRect without FitToText, nothing for empty
// text, else the measured text placed as DrawCaption places it. For example, box left 10 and width
// 100 with text width 40 and Alignment 0 give left 40 and right 80.
void TSkin::FitArea(TSkinButton& e, std::u16string_view text) {
    if (!e.FitToText) {
        e.Area.Rect = e.DrawRect;
        return;
    }
    if (text.empty()) {
        e.Area.Rect = {};
        return;
    }
    using namespace text_flags;
    const unsigned flags =
        e.MultiLine ? WrappedCaption : WordBreak | NoPrefix | VCenter | SingleLine | EndEllipsis;
    const TRect& box = e.TextRect;
    TextRenderer* renderer = Text();
    TextSize size;
    if (renderer) {
        size = e.MultiLine
                   ? FitWrappedCaption(*renderer, text, box, fontName_, CurrentLook(e), flags).size
                   : renderer->Measure(text, box, fontName_, CurrentLook(e), flags);
    }
    const std::int32_t top = box.Top + (box.Height() - size.Height) / 2;
    std::int32_t left = box.Left + 4;
    if (e.Alignment == 0) left = box.Left + (box.Width() - size.Width) / 2;
    if (e.Alignment > 0) left = box.Left + (box.Width() - size.Width) - 4;
    const std::int32_t right = left + size.Width;
    // Text wider than the element falls back to the whole element; only the height is clipped to
    // it.
    if (left < e.DrawRect.Left || right > e.DrawRect.Right) {
        e.Area.Rect = e.DrawRect;
        return;
    }
    e.Area.Rect = {left, std::max(top, e.DrawRect.Top), right,
                   std::min(top + size.Height, e.DrawRect.Bottom)};
}

// The look gives colour and style, but the size always comes from this element's own CurrentLook,
// since DrawLink draws a partner's caption with the linking element's look. The 4-pixel insets
// match FitArea's.
void TSkin::DrawCaption(const TSkinButton& e, const TSkinFont& look) {
    TextRenderer* renderer = Text();
    if (e.Caption.empty() || !renderer) return;
    TSkinFont font = look;
    font.Size = CurrentLook(e).Size;
    using namespace text_flags;
    const unsigned oneLine = VCenter | SingleLine | NoPrefix | EndEllipsis;
    if (e.Kind == TSkinButtonKind::sbkSpin) {
        renderer->Draw(backBuffer_, scale_, e.Caption, e.ValueArea.Rect, fontName_, font,
                       Center | oneLine);
        return;
    }
    TRect box = e.TextRect;
    unsigned align = Center;
    if (e.Alignment < 0) {
        align = 0;
        box.Left += 4;
    } else if (e.Alignment > 0) {
        align = Right;
        box.Right -= 4;
    }
    if (!e.MultiLine) {
        renderer->Draw(backBuffer_, scale_, e.Caption, box, fontName_, font, align | oneLine);
        return;
    }
    const unsigned wrapped = align | WrappedCaption;
    const FittedFont fitted =
        FitWrappedCaption(*renderer, e.Caption, box, fontName_, font, wrapped);
    // Centres the wrapped block by moving the box top down by half the height left over with the
    // shrunken font.
    box.Top += (box.Height() - fitted.size.Height) / 2;
    renderer->Draw(backBuffer_, scale_, e.Caption, box, fontName_, fitted.font, wrapped);
}

void TSkin::DrawArrowThumb(const TSkinButton& e) {
    const TRect& thumb = e.ThumbArea.Rect;
    if (!e.ArrowThumb || !thumb.HasArea() || e.ArrowIndex < 0 || e.ArrowIndex > 3) return;
    // arrows_ keeps two pictures per direction, enabled at twice the index and disabled right
    // after, so ArrowIndex 2 on a disabled element uses entry 5.
    const std::size_t index = std::size_t(2 * e.ArrowIndex + (e.Enabled ? 0 : 1));
    if (arrows_[index]) CopyKeyed(*arrows_[index], arrowKeys_[index], backBuffer_, Device(thumb));
}

// A slider gets the normal picture on its track, then the down picture over the filled part, then
// the arrow thumb on top.
void TSkin::DrawPictures(const TSkinButton& e) {
    const StatePicture* normal = NormalPicture();
    switch (e.Kind) {
        case TSkinButtonKind::sbkSpin:
            if (normal) normal->CopyRect(backBuffer_, Device(e.ValueArea.Rect));
            for (const TSkinArea* arrow : {&e.IncArea, &e.DecArea}) {
                if (const StatePicture* p = PictureFor(e, *arrow)) {
                    p->CopyRect(backBuffer_, Device(arrow->Rect));
                }
            }
            return;
        case TSkinButtonKind::sbkSlider: {
            const TRect& track = e.TrackArea.Rect;
            const TRect& thumb = e.ThumbArea.Rect;
            if (normal) normal->CopyRect(backBuffer_, Device(track));
            // Filled from where the thumb starts (the left of a flat track, the bottom of an
            // upright one) up to the fill edge.
            TRect fill = track;
            if (e.Vertical) {
                // An arrow thumb's fill edge is its centre: a thumb with top 40 and height 10
                // fills from 45 down to the track bottom.
                fill.Top = e.ArrowThumb ? thumb.Top + thumb.Height() / 2 : e.ThumbPos.Y;
            } else {
                fill.Right = e.ArrowThumb ? thumb.Left + thumb.Width() / 2 : e.ThumbPos.X;
            }
            if (downPicture_) downPicture_->CopyRect(backBuffer_, Device(fill));
            DrawArrowThumb(e);
            return;
        }
        default:
            if (const StatePicture* p = PictureFor(e, e.Area)) {
                CopySlanted(*p, backBuffer_, Device(e.DrawRect), e.SkewX * scale_,
                            e.SkewY * scale_);
            }
            return;
    }
}

// The partner named by LinkName has only its caption redrawn, in this element's current look, so
// its text follows this element's hover and press.
void TSkin::DrawLink(const TSkinButton& e) {
    if (!e.LinkRect.HasArea()) return;
    if (const StatePicture* p = LinkPictureFor(e)) p->CopyRect(backBuffer_, Device(e.LinkRect));
    if (e.LinkName.empty()) return;
    if (const TSkinButton* partner = FindButton(e.LinkName)) DrawCaption(*partner, CurrentLook(e));
}

void TSkin::DrawButton(const TSkinButton& element) {
    if (const TSkinButton* e = Own(element)) Draw(*e);
}

// Marks the BackBuffer dirty but does not show it; Present hands it to the image later.
void TSkin::Draw(const TSkinButton& e) {
    if (!e.Visible) return;
    DrawPictures(e);
    DrawCaption(e, CurrentLook(e));
    if (e.Kind == TSkinButtonKind::sbkSwatch)
        TintNearWhite(backBuffer_, Device(e.Area.Rect), e.Color);
    DrawLink(e);
    dirty_ = true;
}

void TSkin::DrawAll() {
    for (const auto& button : buttons_) Draw(*button);
    Present(true);
}

// The point is scaled to device pixels in 64 bits so the product cannot overflow: (10, 5) at scale
// 2 reads pixel (20, 10).
TColor TSkin::ShownColor(TPoint at, TColor fallback) const {
    const std::int64_t x = std::int64_t{at.X} * scale_;
    const std::int64_t y = std::int64_t{at.Y} * scale_;
    if (x < 0 || y < 0 || x >= backBuffer_.Width() || y >= backBuffer_.Height()) return fallback;
    return backBuffer_.Pixel(std::int32_t(x), std::int32_t(y));
}

// Without force, only a BackBuffer changed since the last call goes to the image; the dirty flag
// clears even when there is no image.
void TSkin::Present(bool force) {
    if (!force && !dirty_) return;
    if (image_) image_->SetPicture(backBuffer_, scale_);
    dirty_ = false;
}

}  // namespace korvane
