/*
 * Builds the pointer help line: a fixed text when the feature is off or nothing is taken, else the
 * lead-in and the taken settings' names.
 */
#include "ui/pointer_note.h"

#include "ui/extra_texts.h"

namespace korvane {

std::u16string PointerNoteText(Language language, bool enabled,
                               const AcceptedPointerSettings& accepted) {
    if (!enabled)
        return std::u16string(ExtraLocalText(language, ExtraText::PointerSettingsKeptOff));
    if (!accepted.any()) {
        return std::u16string(ExtraLocalText(language, ExtraText::PointerSettingsNotTaken));
    }
    std::u16string text(ExtraLocalText(language, ExtraText::PointerSettingsToDesktop));
    bool first = true;
    // Puts ListSeparator only between taken names, in the fixed order speed, acceleration, double
    // click: with speed and double click taken, the text is lead-in, speed name, separator,
    // double-click name.
    const auto add = [&](bool taken, ExtraText name) {
        if (!taken) return;
        if (!first) text += ExtraLocalText(language, ExtraText::ListSeparator);
        text += ExtraLocalText(language, name);
        first = false;
    };
    add(accepted.speed, ExtraText::PointerSpeedName);
    add(accepted.acceleration, ExtraText::PointerAccelerationName);
    add(accepted.doubleClick, ExtraText::DoubleClickTimeName);
    return text;
}

}  // namespace korvane
