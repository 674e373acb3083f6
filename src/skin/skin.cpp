/*
 * TSkin methods that set up and change elements after loading. They find elements by name or by
 * address, turn them into checks, swatches, spins and sliders, and set captions, text styles,
 * enabled and visible states and colours. They also paint other pictures into an element's area
 * and place the window. Most setters look the element up, change its fields and call Redraw.
 * HideButton, MakeCheck, LinkButtons and SetFontName change fields only and leave drawing to a
 * later call. Elements live in buttons_, and setters taking a const reference go through Own, so
 * an element of another skin is left alone.
 */
#include "skin/skin.h"

#include <algorithm>
#include <map>
#include <utility>

#include "skin/painted_texts.h"
#include "skin/skin_picture.h"
#include "skin/spin_slider.h"

namespace korvane {

namespace {

// to_string yields only ASCII digits and '-', so each char widens to the same UTF-16 unit.
std::u16string Decimal(std::int32_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace

TSkin::TSkin(SkinOwner* owner, TSkinNotify onClick) : onClick_(std::move(onClick)), owner_(owner) {}

// Turns the hover timer off before the skin is destroyed.
TSkin::~TSkin() {
    SetHoverTimer(false);
}

// A linear search, so when names repeat the first element wins. Find below does the same for a
// mutable element.
const TSkinButton* TSkin::FindButton(std::string_view name) const {
    for (const auto& button : buttons_) {
        if (button->Name == name) return button.get();
    }
    return nullptr;
}

TSkinButton* TSkin::Find(std::string_view name) {
    for (const auto& button : buttons_) {
        if (button->Name == name) return button.get();
    }
    return nullptr;
}

// Gives a mutable pointer only for an element held in buttons_. An element from another skin gives
// null, and the callers then do nothing.
TSkinButton* TSkin::Own(const TSkinButton& element) {
    for (const auto& button : buttons_) {
        if (button.get() == &element) return button.get();
    }
    return nullptr;
}

// Returns the position of name in names, or -1 when it is absent.
std::int32_t IndexOfName(std::string_view name, std::span<const std::string_view> names) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<std::int32_t>(it - names.begin());
}

void TSkin::Redraw(TSkinButton& element) {
    Draw(element);
    Present(false);
}

// Only a group of 0 or more makes the element part of a radio set (see SetButtonChecked); a
// negative group checks on its own. Nothing is redrawn.
void TSkin::MakeCheck(std::string_view name, std::int32_t group) {
    if (TSkinButton* e = Find(name)) {
        e->Kind = TSkinButtonKind::sbkCheck;
        e->Group = group;
    }
}

void TSkin::MakeChecks(std::span<const std::string_view> names, std::int32_t group) {
    for (std::string_view name : names) MakeCheck(name, group);
}

void TSkin::MakeSwatch(std::string_view name) {
    if (TSkinButton* e = Find(name)) e->Kind = TSkinButtonKind::sbkSwatch;
}

// The range is stored before LayoutSpin and ApplySpinValue, so the value is clamped into the new
// range.
void TSkin::MakeSpin(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                     std::int32_t value, bool showNumber, std::u16string_view text) {
    TSkinButton* e = Find(name);
    if (!e) return;
    e->Kind = TSkinButtonKind::sbkSpin;
    e->SpinMin = minimum;
    e->SpinMax = maximum;
    e->ShowNumber = showNumber;
    e->Alignment = 0;
    LayoutSpin(*e);
    ApplySpinValue(*e, value, text);
}

// For example, range 1 to 10 with value 15 stores 10 and, with ShowNumber, the caption "10".
// Otherwise the given text becomes the caption.
void TSkin::ApplySpinValue(TSkinButton& e, std::int32_t value, std::u16string_view text) {
    e.SpinValue = ClampToRange(value, e.SpinMin, e.SpinMax);
    e.Caption = e.ShowNumber ? Decimal(e.SpinValue) : std::u16string(text);
}

// Elements that are not spins are left alone.
void TSkin::SetSpinValue(std::string_view name, std::int32_t value, std::u16string_view text) {
    TSkinButton* e = Find(name);
    if (!e || e->Kind != TSkinButtonKind::sbkSpin) return;
    ApplySpinValue(*e, value, text);
    Redraw(*e);
}

// The orientation comes from the area's shape: taller than wide is vertical. ArrowIndex is 0 or 1
// for horizontal and 2 or 3 for vertical, plus 1 with arrowSide, and arrows_ is read at twice that
// index.
void TSkin::MakeSlider(std::string_view name, std::int32_t minimum, std::int32_t maximum,
                       std::int32_t position, bool reversed, bool arrowThumb, bool arrowSide) {
    TSkinButton* e = Find(name);
    if (!e) return;
    const TRect& r = e->Area.Rect;
    e->Vertical = r.Height() > r.Width();
    e->ArrowIndex = (e->Vertical ? 2 : 0) + (arrowSide ? 1 : 0);
    const auto& arrow = arrows_[std::size_t(2 * e->ArrowIndex)];
    // The thumb takes the arrow's logical size.
    const std::int32_t tw = arrow ? arrow->Width() / scale_ : 0;
    const std::int32_t th = arrow ? arrow->Height() / scale_ : 0;
    e->Kind = TSkinButtonKind::sbkSlider;
    e->SliderMin = minimum;
    e->SliderMax = maximum;
    e->Reversed = reversed;
    e->TrackArea = e->Area;
    e->ThumbArea = e->Area;
    const TRect& track = e->TrackArea.Rect;
    TRect thumb;
    // A horizontal thumb needs a track wider than half the thumb and at least as tall as it; a
    // vertical one is the mirror case. The thumb's position along the track starts at 0.
    if (arrowThumb && tw >= 1 && th >= 1) {
        if (!e->Vertical && track.Width() > tw / 2 && track.Height() >= th) {
            thumb = {0, track.Top, tw, track.Top + th};
        } else if (e->Vertical && track.Width() >= tw && track.Height() > th / 2) {
            thumb = {track.Left, 0, track.Left + tw, th};
        }
    }
    // Without an arrow that fits, the slider shows its value by its fill alone.
    e->ArrowThumb = thumb.HasArea();
    // A thumb without an arrow covers the whole track.
    e->ThumbArea.Rect = e->ArrowThumb ? thumb : track;
    e->ThumbPos = {e->ThumbArea.Rect.Left, e->ThumbArea.Rect.Top};
    ApplySliderPos(*e, position);
}

// While the thumb area is pressed, the position is stored but the layout is not redone.
void TSkin::ApplySliderPos(TSkinButton& e, std::int32_t position) {
    e.SliderPos = ClampToRange(position, e.SliderMin, e.SliderMax);
    if (!e.ThumbArea.Pressed) LayoutSlider(e);
}

void TSkin::SetSliderPos(std::string_view name, std::int32_t position) {
    TSkinButton* e = Find(name);
    if (!e || e->Kind != TSkinButtonKind::sbkSlider) return;
    ApplySliderPos(*e, position);
    Redraw(*e);
}

// The host records the partner's rectangle, and the partner's name only when the caption is
// shared. The partner stays visible only when the caption is shared, and is hidden otherwise.
// Nothing is redrawn.
void TSkin::LinkButtons(std::string_view host, std::string_view partner, bool shareCaption) {
    TSkinButton* h = Find(host);
    TSkinButton* p = Find(partner);
    if (!h || !p) return;
    h->LinkRect = p->Area.Rect;
    h->LinkName = shareCaption ? p->Name : std::string();
    p->Visible = shareCaption;
}

void TSkin::SetCaption(std::string_view name, std::u16string_view text) {
    if (TSkinButton* e = Find(name)) ApplyCaption(*e, text);
}

void TSkin::SetButtonCaption(const TSkinButton& element, std::u16string_view text) {
    if (TSkinButton* e = Own(element)) ApplyCaption(*e, text);
}

// FitArea runs even when the text is unchanged, but a redraw happens only when the text changes.
void TSkin::ApplyCaption(TSkinButton& e, std::u16string_view text) {
    FitArea(e, text);
    if (text == e.Caption) return;
    e.Caption = text;
    Redraw(e);
}

void TSkin::SetButtonTextStyles(const TSkinButton& element, std::u16string_view text,
                                std::int32_t alignment, const TSkinFont& normal,
                                const TSkinFont& over, const TSkinFont& down, bool disable,
                                bool multiLine, const TRect& textRect, bool fitToText) {
    if (TSkinButton* e = Own(element)) {
        ApplyTextStyles(*e, text, alignment, normal, over, down, disable, multiLine, textRect,
                        fitToText);
    }
}

// A textRect without area keeps the old text rectangle. Size and style are always copied, but a
// negative colour keeps the element's current one. disable can only disable and never re-enables.
// The caption is applied last, so FitArea and any redraw see the new styles.
void TSkin::ApplyTextStyles(TSkinButton& e, std::u16string_view text, std::int32_t alignment,
                            const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                            bool disable, bool multiLine, const TRect& textRect, bool fitToText) {
    if (textRect.HasArea()) e.TextRect = textRect;
    e.MultiLine = multiLine;
    e.Alignment = alignment;
    const auto store = [](TSkinFont& font, const TSkinFont& given) {
        font.Size = given.Size;
        font.Style = given.Style;
        if (given.Color >= 0) font.Color = given.Color;
    };
    store(e.NormalFont, normal);
    store(e.OverFont, over);
    store(e.DownFont, down);
    if (disable) e.Enabled = false;
    e.FitToText = fitToText;
    ApplyCaption(e, text);
}

void TSkin::SetTextStyles(std::string_view name, std::u16string_view text, std::int32_t alignment,
                          const TSkinFont& normal, const TSkinFont& over, const TSkinFont& down,
                          bool disable, bool multiLine, const TRect& textRect, bool fitToText) {
    if (TSkinButton* e = Find(name)) {
        ApplyTextStyles(*e, text, alignment, normal, over, down, disable, multiLine, textRect,
                        fitToText);
    }
}

// The one look is used for the normal, over and down states.
void TSkin::SetTextStyle(std::string_view name, std::u16string_view text, std::int32_t alignment,
                         const TSkinFont& look, bool disable, bool multiLine, const TRect& textRect,
                         bool fitToText) {
    SetTextStyles(name, text, alignment, look, look, look, disable, multiLine, textRect, fitToText);
}

void TSkin::SetFontName(std::string fontName) {
    fontName_ = std::move(fontName);
}

// A missing element or an unchanged state causes no redraw.
void TSkin::SetEnabled(std::string_view name, bool enabled) {
    TSkinButton* e = Find(name);
    if (!e || e->Enabled == enabled) return;
    e->Enabled = enabled;
    Redraw(*e);
}

void TSkin::SetEnabledList(std::span<const std::string_view> names, bool enabled) {
    for (std::string_view name : names) SetEnabled(name, enabled);
}

void TSkin::SetVisible(std::string_view name, bool visible) {
    TSkinButton* e = Find(name);
    if (!e || e->Visible == visible) return;
    e->Visible = visible;
    Redraw(*e);
}

// Unlike SetVisible, this does not redraw.
void TSkin::HideButton(std::string_view name) {
    if (TSkinButton* e = Find(name)) e->Visible = false;
}

// Gathers the source rectangles of every other element at the current scale. It then asks each
// state picture to drop the covered element's pieces, passing those rectangles as still needed.
void TSkin::CoverButton(std::string_view name) {
    TSkinButton* covered = Find(name);
    if (!covered) return;
    covered->Visible = false;
    std::vector<TRect> needed;
    for (const auto& e : buttons_) {
        if (e.get() == covered) continue;
        for (const TRect& r : ElementSources(*e, scale_)) needed.push_back(r);
    }
    for (const auto& state : {normalPicture_, overPicture_, downPicture_, disablePicture_}) {
        if (!state) continue;
        for (const TRect& r : ElementSources(*covered, scale_)) state->DropPieces(r, needed);
    }
}

// A checked element is also shown down. It is drawn but not presented; the caller presents once.
void TSkin::SetCheckedOne(TSkinButton& e, bool checked) {
    e.Checked = checked;
    e.Area.Down = checked;
    Draw(e);
}

void TSkin::SetChecked(std::string_view name, bool checked) {
    if (TSkinButton* e = Find(name)) SetButtonChecked(*e, checked);
}

// Checking an element in a group of 0 or more unchecks the others of that group; unchecking leaves
// them alone. For example, with A checked in group 3, checking B unchecks A, and both are drawn
// before one Present.
void TSkin::SetButtonChecked(TSkinButton& e, bool checked) {
    if (e.Checked == checked) return;
    SetCheckedOne(e, checked);
    if (e.Group >= 0) {
        for (const auto& other : buttons_) {
            if (other.get() != &e && other->Group == e.Group && other->Checked) {
                SetCheckedOne(*other, false);
            }
        }
    }
    Present(false);
}

void TSkin::SetCheckedList(std::span<const std::string_view> names, bool checked) {
    for (std::string_view name : names) SetChecked(name, checked);
}

bool TSkin::IsChecked(std::string_view name) const {
    const TSkinButton* e = FindButton(name);
    return e && e->Checked;
}

void TSkin::SetColor(std::string_view name, TColor color) {
    TSkinButton* e = Find(name);
    if (!e) return;
    e->Color = color;
    Redraw(*e);
}

// With keepPosition the block is taken from the same place in the picture as the area; otherwise
// from the picture's top-left corner. The disable state falls back to the normal file when its own
// file gives nothing. ShareSamePieces runs after all four states are painted, and then the element
// is redrawn.
void TSkin::PaintPictures(std::string_view name, const std::string& folder,
                          const std::string& normalFile, const std::string& overFile,
                          const std::string& downFile, const std::string& disableFile,
                          bool keepPosition) {
    TSkinButton* e = Find(name);
    if (!e) return;
    const TRect& area = e->Area.Rect;
    const TPoint from = keepPosition ? TPoint{area.Left, area.Top} : TPoint{};
    // The files are decoded once each, in what is left of the budget, and freed at the end.
    SkinPictureLoader files(folder, pictureBudgetLeft_);
    const TRect device = Device(area);
    const TPoint size{device.Width(), device.Height()};
    // Each picture file's texts are read once, though several states usually name one file.
    std::map<std::string, std::vector<PaintedText>> textsOf;
    const auto paint = [&](std::shared_ptr<StatePicture>& target, const std::string& file,
                           unsigned state) {
        // Gives false when the state picture is absent, the file fails to load within the budget,
        // or MakeOwn fails.
        if (!target) return false;
        const auto picture = files.LoadScaled(file, scale_);
        if (!picture || !MakeOwn(target)) return false;
        // The area is composed in a raster of its own, whose origin is the area's corner, and
        // then stored where the state picture keeps pixels. The texts of a picture file
        // (VX14_Hint.jpg: VX14_Hint.texts) are drawn over it, where the file's corner lies.
        Raster block(size.X, size.Y);
        // The block starts as the state's current pixels, so where the clipped copy from a smaller
        // picture does not reach, the old pixels stay.
        target->CopyBlock({device.Left, device.Top}, block, {}, size);
        // The picture is read in device pixels: from (10, 4) at scale 2 reads at (20, 8).
        CopyBlock(*picture, {from.X * scale_, from.Y * scale_}, block, {}, size);
        if (owner_ && owner_->PaintedTexts()) {
            // try_emplace inserts an empty list the first time a file is seen, and only then is
            // its texts file read.
            auto [texts, added] = textsOf.try_emplace(file);
            if (added) texts->second = ReadPaintedTexts(folder + PaintedTextsFile(file));
            // The texts are placed in the picture's own pixels, so shifting them by -from lines
            // the picture's corner up with the block. The last rectangle is the area's size in
            // logical pixels.
            DrawTextsInto(block, texts->second, state, {-from.X, -from.Y},
                          {0, 0, area.Width(), area.Height()});
        }
        target->Paint(block, {}, {device.Left, device.Top}, size);
        return true;
    };
    using namespace painted_states;
    paint(normalPicture_, normalFile, Normal);
    if (!paint(disablePicture_, disableFile, Disable)) {
        paint(disablePicture_, normalFile, Disable);
    }
    paint(overPicture_, overFile, Over);
    paint(downPicture_, downFile, Down);
    ShareSamePieces();
    Redraw(*e);
}

void TSkin::BringToFront() {
    if (image_) image_->BringToFront();
}

// The size is the back buffer in logical pixels. For example, a target of 0, 0, 800, 600 and a 400
// by 300 skin place the window at (200, 150). A target without area keeps the window where it is.
// Without an owner this gives false; otherwise it gives the result of applying the shape.
bool TSkin::PlaceWindow(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom, TColor transparent) {
    if (!owner_) return false;
    // The window takes the skin's size, centred in the target or where it is.
    const TRect target{left, top, right, bottom};
    const std::int32_t w = backBuffer_.Width() / scale_;
    const std::int32_t h = backBuffer_.Height() / scale_;
    TPoint at{owner_->Bounds().Left, owner_->Bounds().Top};
    if (target.HasArea()) at = {left + (target.Width() - w) / 2, top + (target.Height() - h) / 2};
    owner_->SetBounds({at.X, at.Y, at.X + w, at.Y + h});
    return ApplyWindowShape(*owner_, maskPath_, transparent);
}

}  // namespace korvane
