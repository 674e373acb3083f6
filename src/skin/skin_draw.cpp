// Drawing elements into the BackBuffer and showing it.

#include "skin/block_copy.h"
#include "skin/skin.h"

namespace korvane {

namespace {

const Raster* Picture(const std::optional<Raster>& picture) {
    return picture ? &*picture : nullptr;
}

}  // namespace

const TSkinFont& CurrentLook(const TSkinButton& e) {
    if (e.Checked) return e.DownFont;
    if (e.Enabled && e.Area.Hover) return e.Area.Down ? e.DownFont : e.OverFont;
    return e.NormalFont;
}

TextRenderer* TSkin::Text() const {
    return Owner ? &Owner->Text() : nullptr;
}

const Raster* TSkin::PictureFor(const TSkinButton& e, const TSkinArea& area) const {
    if (e.Checked) return Picture(DownPicture);
    if (!e.Enabled) return DisablePicture ? &*DisablePicture : Picture(NormalPicture);
    if (!area.Hover) return Picture(NormalPicture);
    return area.Down ? Picture(DownPicture) : Picture(OverPicture);
}

const Raster* TSkin::LinkPictureFor(const TSkinButton& e) const {
    if (e.Checked) return Picture(DownPicture);
    if (!e.Enabled || !e.Area.Hover) return Picture(NormalPicture);
    return e.Area.Down ? Picture(DownPicture) : Picture(OverPicture);
}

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
        WordBreak | EditControl | NoPrefix | VCenter | (e.MultiLine ? 0 : SingleLine | EndEllipsis);
    const TRect& box = e.TextRect;
    TextRenderer* renderer = Text();
    const TextSize size =
        renderer ? renderer->Measure(text, box, FontName, CurrentLook(e), flags) : TextSize{};
    const std::int32_t top = box.Top + (box.Height() - size.Height) / 2;
    std::int32_t left = box.Left + 4;
    if (e.Alignment == 0) left = box.Left + (box.Width() - size.Width) / 2;
    if (e.Alignment > 0) left = box.Left + (box.Width() - size.Width) - 4;
    const std::int32_t right = left + size.Width;
    if (left < e.DrawRect.Left || right > e.DrawRect.Right) {
        e.Area.Rect = e.DrawRect;
        return;
    }
    e.Area.Rect = {left, std::max(top, e.DrawRect.Top), right,
                   std::min(top + size.Height, e.DrawRect.Bottom)};
}

void TSkin::DrawCaption(const TSkinButton& e, const TSkinFont& look) {
    TextRenderer* renderer = Text();
    if (e.Caption.empty() || !renderer) return;
    TSkinFont font = look;
    font.Size = CurrentLook(e).Size;
    using namespace text_flags;
    const unsigned oneLine = VCenter | SingleLine | NoPrefix | EndEllipsis;
    if (e.Kind == TSkinButtonKind::sbkSpin) {
        renderer->Draw(BackBuffer, e.Caption, e.ValueArea.Rect, FontName, font, Center | oneLine);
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
        renderer->Draw(BackBuffer, e.Caption, box, FontName, font, align | oneLine);
        return;
    }
    const unsigned wrapped = align | EditControl | NoPrefix | WordBreak | VCenter;
    const TextSize size = renderer->Measure(e.Caption, box, FontName, font, wrapped);
    box.Top += (box.Height() - size.Height) / 2;
    renderer->Draw(BackBuffer, e.Caption, box, FontName, font, wrapped);
}

void TSkin::DrawArrowThumb(const TSkinButton& e) {
    const TRect& thumb = e.ThumbArea.Rect;
    if (!e.ArrowThumb || !thumb.HasArea() || e.ArrowIndex < 0 || e.ArrowIndex > 3) return;
    const std::size_t index = std::size_t(2 * e.ArrowIndex + (e.Enabled ? 0 : 1));
    if (Arrows[index]) CopyKeyed(*Arrows[index], ArrowKeys[index], BackBuffer, thumb);
}

void TSkin::DrawPictures(TSkinButton& e) {
    const Raster* normal = Picture(NormalPicture);
    switch (e.Kind) {
        case TSkinButtonKind::sbkSpin:
            if (normal) CopyRect(*normal, BackBuffer, e.ValueArea.Rect);
            for (const TSkinArea* arrow : {&e.IncArea, &e.DecArea}) {
                if (const Raster* p = PictureFor(e, *arrow)) CopyRect(*p, BackBuffer, arrow->Rect);
            }
            return;
        case TSkinButtonKind::sbkSlider: {
            const TRect& track = e.TrackArea.Rect;
            const TRect& thumb = e.ThumbArea.Rect;
            if (normal) CopyRect(*normal, BackBuffer, track);
            TRect fill = track;
            if (e.Vertical) {
                fill.Bottom = e.ArrowThumb ? thumb.Top + thumb.Height() / 2 : e.ThumbPos.Y;
            } else {
                fill.Right = e.ArrowThumb ? thumb.Left + thumb.Width() / 2 : e.ThumbPos.X;
            }
            if (DownPicture) CopyRect(*DownPicture, BackBuffer, fill);
            DrawArrowThumb(e);
            return;
        }
        default:
            if (const Raster* p = PictureFor(e, e.Area)) {
                CopySlanted(*p, BackBuffer, e.DrawRect, e.SkewX, e.SkewY);
            }
            return;
    }
}

void TSkin::DrawLink(const TSkinButton& e) {
    if (!e.LinkRect.HasArea()) return;
    if (const Raster* p = LinkPictureFor(e)) CopyRect(*p, BackBuffer, e.LinkRect);
    if (e.LinkName.empty()) return;
    if (const TSkinButton* partner = FindButton(e.LinkName)) DrawCaption(*partner, CurrentLook(e));
}

void TSkin::DrawButton(TSkinButton& e) {
    if (!e.Visible) return;
    DrawPictures(e);
    DrawCaption(e, CurrentLook(e));
    if (e.Kind == TSkinButtonKind::sbkSwatch) TintNearWhite(BackBuffer, e.Area.Rect, e.Color);
    DrawLink(e);
    Dirty = true;
}

void TSkin::DrawAll() {
    for (const auto& button : Buttons) DrawButton(*button);
    Present(true);
}

void TSkin::Present(bool force) {
    if (!force && !Dirty) return;
    if (Image) Image->SetPicture(BackBuffer);
    Dirty = false;
}

}  // namespace korvane
