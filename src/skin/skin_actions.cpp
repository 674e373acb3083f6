// Clicks and value changes that come from the keyboard or assistive technology instead of the
// pointer; they follow the click dispatch of the mouse state machine.

#include "skin/skin.h"
#include "skin/spin_slider.h"

namespace korvane {

void TSkin::Notify(TSkinButton& e) {
    Redraw(e);
    if (onClick_) onClick_(this, &e);
}

TSkinButton* TSkin::Actionable(const TSkinButton& element) {
    TSkinButton* e = Own(element);
    return e && e->Visible && e->Enabled ? e : nullptr;
}

bool TSkin::ClickElement(const TSkinButton& element) {
    TSkinButton* e = Actionable(element);
    if (!e || e->Kind == TSkinButtonKind::sbkSpin || e->Kind == TSkinButtonKind::sbkSlider) {
        return false;
    }
    // Plain elements, swatches and checks ignore where the click fell.
    if (!DispatchClick(*e, 0, 0, false, true)) return false;
    Notify(*e);
    return true;
}

bool TSkin::StepElement(const TSkinButton& element, std::int32_t steps) {
    TSkinButton* e = Actionable(element);
    if (!e) return false;
    if (e->Kind == TSkinButtonKind::sbkSpin) {
        if (!SetSpinValueInRange(*e, std::int64_t{e->SpinValue} + steps)) return false;
        Notify(*e);
        return true;
    }
    if (e->Kind != TSkinButtonKind::sbkSlider) return false;
    return SetElementValue(
        *e, ClampToRange(std::int64_t{e->SliderPos} + steps, e->SliderMin, e->SliderMax));
}

bool TSkin::SetElementValue(const TSkinButton& element, std::int32_t value) {
    TSkinButton* e = Actionable(element);
    if (!e) return false;
    if (e->Kind == TSkinButtonKind::sbkSpin) {
        const std::int32_t clamped = ClampToRange(value, e->SpinMin, e->SpinMax);
        if (clamped == e->SpinValue || !SetSpinValueInRange(*e, clamped)) return false;
    } else if (e->Kind == TSkinButtonKind::sbkSlider) {
        const std::int32_t clamped = ClampToRange(value, e->SliderMin, e->SliderMax);
        if (clamped == e->SliderPos) return false;
        e->SliderPos = clamped;
        if (!e->ThumbArea.Pressed) LayoutSlider(*e);
    } else {
        return false;
    }
    Notify(*e);
    return true;
}

}  // namespace korvane
