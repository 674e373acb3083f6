// The mouse state machine: hover, press and click flags of every element area, slider and
// window drags, and the click dispatch to the owner.

#include <algorithm>

#include "skin/hit_test.h"
#include "skin/skin.h"
#include "skin/spin_slider.h"

namespace korvane {

namespace {

// How often the hover timer checks whether the pointer has left the image without a move reaching
// the skin.
constexpr int HoverTimerPeriodMs = 100;

// Moves an arrow thumb along the track so that its centre follows the pointer, kept inside
// the track; without an arrow thumb the fill edge follows the pointer.
void DragThumb(TSkinButton& e, std::int32_t x, std::int32_t y) {
    const TRect& track = e.TrackArea.Rect;
    if (!e.ArrowThumb) {
        e.ThumbPos = {std::max(track.Left, std::min(x, track.Right)),
                      std::max(track.Top, std::min(y, track.Bottom))};
        return;
    }
    TRect& thumb = e.ThumbArea.Rect;
    const auto slide = [](std::int32_t& start, std::int32_t& end, std::int32_t pointer,
                          std::int32_t trackStart, std::int32_t trackEnd) {
        // Shifts the thumb so its centre lands on the pointer, then cuts the shift short at the
        // track end. For example, with track 0 to 100, thumb 80 to 90 and pointer 98, the shift is
        // 13, cut to 10, so the thumb ends at 90 to 100.
        std::int32_t shift = pointer - (start + (end - start) / 2);
        if (start + shift < trackStart) {
            shift = trackStart - start;
        } else if (end + shift > trackEnd) {
            shift = trackEnd - end;
        }
        start += shift;
        end += shift;
    };
    if (e.Vertical) {
        slide(thumb.Top, thumb.Bottom, y, track.Top, track.Bottom);
    } else {
        slide(thumb.Left, thumb.Right, x, track.Left, track.Right);
    }
}

// The sum is taken in 64 bits so a step past the 32-bit limits cannot overflow before the range
// check.
bool Increment(TSkinButton& e, std::int32_t step) {
    return SetSpinValueInRange(e, std::int64_t{e.SpinValue} + step);
}

}  // namespace

// Updates one area's Hover, Down, Pressed and Clicked flags and returns whether its look changed.
// While a sub-area holds the press as ActiveArea, only that sub-area and the main Area are
// updated.
bool TSkin::UpdateArea(TSkinButton& e, TSkinArea& a, std::int32_t x, std::int32_t y,
                       bool buttonDown, bool foreground) {
    const bool slider = e.Kind == TSkinButtonKind::sbkSlider;
    const bool thumbHeld = slider && e.ActiveArea == &e.ThumbArea;
    // While the thumb is dragged with the button held, each move to a new slider position also
    // sets Clicked on the main area, so the move is dispatched at once rather than on release.
    if (thumbHeld && &a == &e.ThumbArea && e.Visible && e.Enabled && a.Pressed) {
        DragThumb(e, x, y);
        const auto position = SliderPositionAt(e, x, y);
        if (position && *position != e.SliderPos) a.Clicked = true;
        if (foreground && buttonDown) {
            e.Area.Pressed = true;
            e.Area.Clicked = a.Clicked;
            return true;
        }
    }
    if (e.ActiveArea && &a != &e.Area && &a != e.ActiveArea) return false;
    if (thumbHeld && e.Visible) {
        if (foreground && buttonDown) {
            e.Area.Pressed = true;
            e.Area.Clicked = true;
            return true;
        }
        // The release that ends a thumb drag counts as inside wherever the pointer is.
        x = a.Rect.Left + a.Rect.Width() / 2;
        y = a.Rect.Top + a.Rect.Height() / 2;
    }
    bool changed = false;
    if (foreground && e.Visible && HitTest(a.Rect, e.SkewX, e.SkewY, x, y)) {
        if (!a.Hover) {
            a.Hover = true;
            changed = true;
        }
        // A checked element holds its area down without a press; a press on it is still its
        // own.
        if (!a.Down || !a.Pressed) {
            if (buttonDown) {
                a.Down = a.Pressed = true;
                changed = true;
            }
        } else if (!buttonDown) {
            a.Pressed = a.Down = false;
            a.Clicked = true;
            changed = true;
        }
    } else {
        if (a.Down || a.Hover) {
            a.Down = a.Hover = false;
            changed = true;
        }
        // Outside, the press is kept while the button stays held, so coming back in shows the area
        // down again. A release outside drops the press without a click.
        if (!buttonDown || !foreground) a.Pressed = false;
    }
    // Only sub-areas become ActiveArea: the first one pressed claims it, and its release frees it.
    if (&a != &e.Area) {
        if (!e.ActiveArea && a.Pressed) {
            e.ActiveArea = &a;
        } else if (e.ActiveArea == &a && !a.Pressed) {
            e.ActiveArea = nullptr;
        }
    }
    return changed;
}

bool TSkin::UpdateElement(TSkinButton& e, std::int32_t x, std::int32_t y, bool buttonDown,
                          bool foreground) {
    bool changed = UpdateArea(e, e.Area, x, y, buttonDown, foreground);
    if (e.Kind == TSkinButtonKind::sbkSpin) {
        for (TSkinArea* area : {&e.ValueArea, &e.IncArea, &e.DecArea}) {
            // The update comes before the || so that no area is skipped once an earlier one has
            // changed.
            changed = UpdateArea(e, *area, x, y, buttonDown, foreground) || changed;
        }
    } else if (e.Kind == TSkinButtonKind::sbkSlider) {
        // A press on the thumb never also counts on the track beneath it.
        if (UpdateArea(e, e.ThumbArea, x, y, buttonDown, foreground)) {
            // Updated as released and in the background, the track loses any hover or press it
            // had.
            UpdateArea(e, e.TrackArea, x, y, false, false);
            changed = true;
        } else {
            changed = UpdateArea(e, e.TrackArea, x, y, buttonDown, foreground) || changed;
        }
    }
    return changed;
}

// Returns whether the owner is told of the click. A grouped check element only checks and ignores
// a click while it is already checked. A spin clears all three flags and steps up when both arrows
// were clicked.
bool TSkin::DispatchClick(TSkinButton& e, std::int32_t x, std::int32_t y, bool buttonDown,
                          bool foreground) {
    switch (e.Kind) {
        case TSkinButtonKind::sbkCheck:
            if (e.Group < 0) {
                SetButtonChecked(e, !e.Checked);
                return true;
            }
            if (e.Checked) return false;
            SetButtonChecked(e, true);
            return true;
        case TSkinButtonKind::sbkSpin: {
            const bool increment = e.IncArea.Clicked;
            const bool decrement = e.DecArea.Clicked;
            e.ValueArea.Clicked = e.IncArea.Clicked = e.DecArea.Clicked = false;
            if (increment) return Increment(e, 1);
            return decrement && Increment(e, -1);
        }
        case TSkinButtonKind::sbkSlider: {
            const bool thumb = e.ThumbArea.Clicked;
            const bool track = e.TrackArea.Clicked;
            e.ThumbArea.Clicked = e.TrackArea.Clicked = false;
            if (!thumb && !track) return false;
            const bool changed = PositionFromPoint(e, x, y);
            // The thumb snaps to the final position when its drag ends.
            if (thumb && (!buttonDown || !foreground)) LayoutSlider(e);
            return changed;
        }
        case TSkinButtonKind::sbkPlain:
        case TSkinButtonKind::sbkSwatch:
            return true;
    }
    return false;
}

// Moves the window by the cursor's travel since the last step, then makes the cursor the new
// start. For example, start (100, 100) and cursor (103, 98) shift the bounds by 3 and -2.
void TSkin::DragWindow(bool buttonDown, bool foreground) {
    if (!foreground || !buttonDown) {
        dragging_ = false;
        return;
    }
    if (!owner_) return;
    const TPoint cursor = owner_->CursorPos();
    if (cursor == dragStart_) return;
    const std::int32_t dx = cursor.X - dragStart_.X;
    const std::int32_t dy = cursor.Y - dragStart_.Y;
    const TRect bounds = owner_->Bounds();
    owner_->SetBounds({bounds.Left + dx, bounds.Top + dy, bounds.Right + dx, bounds.Bottom + dy});
    dragStart_ = cursor;
}

void TSkin::MouseInput(std::int32_t x, std::int32_t y, bool buttonDown) {
    // Without an owner the skin counts as in the background, so it takes no press.
    MouseState(x, y, buttonDown, owner_ && owner_->IsForeground());
}

// A window drag takes every event until it ends. A captured element alone is updated until its
// main area is released; otherwise every element is updated and the first with a pressed main area
// is captured. A held button that no element claims starts a window drag.
void TSkin::MouseState(std::int32_t x, std::int32_t y, bool buttonDown, bool foreground) {
    if (dragging_) {
        DragWindow(buttonDown, foreground);
        SetHoverTimer(false);
        return;
    }
    bool keepTimer = false;
    if (captured_) {
        if (UpdateElement(*captured_, x, y, buttonDown, foreground)) Draw(*captured_);
        if (!captured_->Area.Pressed) captured_ = nullptr;
    } else {
        for (const auto& button : buttons_) {
            TSkinButton& e = *button;
            if (UpdateElement(e, x, y, buttonDown, foreground)) Draw(e);
            if (!captured_ && e.Area.Pressed) captured_ = &e;
            // The hover timer runs while an element is hovered but not pressed, so that it can
            // notice the pointer leaving.
            if (e.Visible && e.Area.Hover && !e.Area.Clicked && !e.Area.Pressed) keepTimer = true;
        }
        if (foreground && buttonDown && !captured_) {
            dragStart_ = owner_ ? owner_->CursorPos() : TPoint{};
            dragging_ = true;
            keepTimer = true;
        }
    }
    // The new look reaches the image before any click callback runs.
    Present(false);

    bool resetDue = false;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        TSkinButton& e = *buttons_[i];
        // The flag clears before dispatch so that each click is handled once; a disabled element's
        // click is dropped.
        if (!e.Area.Clicked) continue;
        e.Area.Clicked = false;
        if (!e.Enabled || !DispatchClick(e, x, y, buttonDown, foreground)) continue;
        Notify(e);
        // A click handled on release resets every area afterwards, so the clicked element does not
        // stay lit.
        if (!buttonDown || !foreground) resetDue = true;
    }
    if (resetDue) ResetMouse();
    SetHoverTimer(keepTimer);
}

void TSkin::ResetMouse() {
    // Counts as a release outside every element with the window in the background: the areas lose
    // hover, down and press, the capture ends and a window drag stops.
    MouseState(0, 0, false, false);
}

void TSkin::SetHoverTimer(bool on) {
    if (!timerWindow_) return;
    // Stops the timer first, so each call starts a full period again.
    timerWindow_->setEnabled(false);
    if (on) timerWindow_->restart(HoverTimerPeriodMs);
}

void TSkin::HoverTimerTick() {
    // While the pointer is still over this image the timer is left as it is; otherwise the areas
    // are reset and the timer stops.
    if (image_ && owner_ && image_->UnderCursor()) return;
    if (image_ && owner_) ResetMouse();
    SetHoverTimer(false);
}

}  // namespace korvane
