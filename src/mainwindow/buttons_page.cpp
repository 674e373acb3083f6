/*
 * Drives the page that assigns functions to the edited profile's buttons. SetUp links each
 * button's callout and label so they light up together, and gives both the same caption style.
 * OnClick maps the clicked element to a button index, and shows a warning instead if the button
 * holds the only left click. Otherwise it opens the function menu with that button's hidden items,
 * applies the choice (through a setup pop-up when the function has one), refreshes the captions
 * and resets the host's skins. The stored record changes only when ApplyMenuChoice ends with Ok.
 */
#include "mainwindow/buttons_page.h"

#include <algorithm>
#include <utility>

#include "configuration/macro_table.h"
#include "ui/button_label.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace names = skin_names;

namespace {

constexpr std::int32_t CaptionIndentLeft = 30;
constexpr std::int32_t CaptionIndentRight = 4;
constexpr std::int32_t CaptionSize = 12;
// The function code that CanReassignButton counts as a left click.
constexpr std::uint8_t LeftClickCode = 0x0D;

constexpr std::string_view HiddenOnSeventh[] = {"DpiInc", "DpiDec"};
constexpr std::string_view HiddenOnSixth[] = {"DpiCycle", "DpiInc"};
constexpr std::string_view HiddenElsewhere[] = {"DpiCycle", "DpiInc", "DpiDec"};

std::string_view PopupSkinFile(PopupMode mode) {
    switch (mode) {
        case PopupMode::KeyCombination:
            return names::KeyCombinationFile;
        case PopupMode::MouseFireKey:
            return names::MouseFireFile;
        case PopupMode::KeyboardFireKey:
            return names::KeyboardFireFile;
        case PopupMode::MacroManager:
            return names::MacroManagerPopupFile;
        case PopupMode::MacroSelection:
            return names::SelectMacroFile;
        case PopupMode::None:
            break;
    }
    // None, and any value outside the enum, give an empty file name; ApplyMenuChoice opens the
    // pop-up only when the mode is not None.
    return {};
}

// The record a button gets for `choice`. A new function starts from a new record, so no
// name or settings of the old one linger in the first 41 bytes; the same function keeps them
// (a macro stays when Select becomes Management).
MacroRecord RecordForChoice(const MacroRecord& button, const FunctionTemplate& choice) {
    if (choice.action.functionCode == button.action.functionCode) {
        MacroRecord same = button;
        // With a pop-up, the action is left as stored and the pop-up edits this copy; without one,
        // the choice's action replaces it.
        if (choice.popupMode == PopupMode::None) same.action = choice.action;
        return same;
    }
    MacroRecord fresh = NewWorkingRecord();
    fresh.action = choice.action;
    // A new keyboard fire key starts at 0 times, the single key held while the button is, as
    // on the option bytes of a default profile's buttons.
    if (choice.action.kindLow() == KindKeyboardFireKey) fresh.repeatCount = 0;
    return fresh;
}

}  // namespace

std::span<const std::string_view> HiddenFunctionItems(int button) {
    if (button == 6) return HiddenOnSeventh;
    if (button == 5) return HiddenOnSixth;
    return HiddenElsewhere;
}

ButtonAssignmentPage::ButtonAssignmentPage(DeviceConfig& config, Language language,
                                           MainWindowView& view, FunctionMenuPort& menu,
                                           SetupPopup& popup)
    : config_(config), language_(language), view_(view), menu_(menu), popup_(popup) {}

void ButtonAssignmentPage::SetUp(TSkin& page) {
    for (int i = 0; i < ButtonCount; ++i) {
        const std::string_view callout = names::ButtonCallouts[static_cast<std::size_t>(i)];
        const std::string_view label = names::ButtonLabels[static_cast<std::size_t>(i)];
        // Linking both ways makes either element light the other.
        page.LinkButtons(callout, label, true);
        page.LinkButtons(label, callout, true);
        for (const std::string_view name : {callout, label}) {
            const TSkinButton* element = page.FindButton(name);
            if (!element) continue;
            const TRect& r = element->Area.Rect;
            // The caption box is the element's rectangle inset 30 pixels on the left and 4 on the
            // right.
            const TRect text{r.Left + CaptionIndentLeft, r.Top, r.Right - CaptionIndentRight,
                             r.Bottom};
            page.SetButtonTextStyles(
                *element, u"", AlignLeft, TSkinFont{CaptionSize, FontBold, WhiteColour},
                TSkinFont{CaptionSize, FontBold, AccentColour},
                TSkinFont{CaptionSize, FontBold, AccentColour}, false, false, text, false);
        }
    }
}

void ButtonAssignmentPage::OnClick(TSkin& page, const TSkinButton& element, PageHost& host) {
    int button = IndexOfName(element.Name, names::ButtonCallouts);
    // Callouts are tried first, then labels; a click on any other element does nothing.
    if (button < 0) button = IndexOfName(element.Name, names::ButtonLabels);
    if (button < 0) return;
    if (!CanReassignButton(button)) {
        view_.ShowDialog(names::ClickWarningFile);
        return;
    }
    if (const FunctionTemplate* choice =
            menu_.ChooseFunction(page, element, HiddenFunctionItems(button))) {
        switch (ApplyMenuChoice(*choice, button)) {
            case PopupResult::Ok:
                RefreshButtonCaptions(page, button);
                break;
            case PopupResult::NoMacros:
                // Nothing to choose from: say so beside the button instead of opening.
                view_.ShowHint(page, element, ExtraLocalText(language_, ExtraText::NoMacrosYet));
                break;
            case PopupResult::Cancel:
                break;
        }
    }
    // The reset runs after every menu attempt, chosen or dismissed, but not after a non-button
    // click or the warning.
    host.ResetSkins();
}

bool ButtonAssignmentPage::CanReassignButton(int button) const {
    // Reads profiles[editedProfile] directly, because this method is const.
    const auto& buttons = config_.profiles[static_cast<std::size_t>(config_.editedProfile)].buttons;
    bool anyLeftClick = false;
    for (int j = 0; j < ButtonCount; ++j) {
        if (buttons[j].action.functionCode != LeftClickCode) continue;
        // Any other button with the left click allows the change at once. Example: only button 0
        // has it, so button 3 returns true and button 0 gets false (the warning).
        if (j != button) return true;
        anyLeftClick = true;
    }
    return !anyLeftClick;
}

PopupResult ButtonAssignmentPage::ApplyMenuChoice(const FunctionTemplate& choice, int button) {
    if (button < 0 || button >= ButtonCount) return PopupResult::Cancel;
    MacroRecord& stored = config_.edited().buttons[button];
    // Works on a copy, so a cancelled or empty pop-up leaves the stored record as it was.
    MacroRecord changed = RecordForChoice(stored, choice);
    if (choice.popupMode != PopupMode::None) {
        const PopupResult result =
            popup_.ShowSetupPopup(PopupSkinFile(choice.popupMode), choice.popupMode, changed);
        // NoMacros and Cancel are passed back to OnClick without storing anything.
        if (result != PopupResult::Ok) return result;
    }
    stored = changed;
    return PopupResult::Ok;
}

void ButtonAssignmentPage::RefreshButtonCaptions(TSkin& page, int button) {
    const int first = button < 0 ? 0 : button;
    // -1 refreshes buttons 0 to ButtonCount - 1. An index past the end refreshes only the last
    // button.
    const int last = button < 0 ? ButtonCount - 1 : std::min(button, ButtonCount - 1);
    for (int j = first; j <= last; ++j) {
        const std::u16string caption = ButtonCaption(config_.edited().buttons[j], language_);
        page.SetCaption(names::ButtonCallouts[static_cast<std::size_t>(j)], caption);
        page.SetCaption(names::ButtonLabels[static_cast<std::size_t>(j)], caption);
    }
}

}  // namespace korvane
