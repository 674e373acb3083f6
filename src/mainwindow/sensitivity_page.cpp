/*
 * Binds the sensitivity page's checks, sliders and spin boxes to the device configuration's edited
 * profile. SetUp builds each element with its range and radio group, Refresh copies the profile's
 * DPI levels, report rate and pointer group onto them, and OnClick writes a clicked element's
 * value back. Pointer speed and double-click time are shown as scale positions and converted to
 * stored values on each click. A spin box and its slider are kept in step both when showing and
 * when clicked. Changes to the active level or a level's tick go through the host so that other
 * pages follow.
 */
#include "mainwindow/sensitivity_page.h"

#include <optional>
#include <utility>

#include "device/level_encoding.h"
#include "mainwindow/pointer_scales.h"
#include "skin/colour.h"
#include "ui/skin_names.h"

namespace korvane {

namespace names = skin_names;

namespace {

// Radio groups of the page.
constexpr std::int32_t DpiLevelGroup = 0;
constexpr std::int32_t ReportRateGroup = 1;
constexpr std::int32_t ScrollModeGroup = 2;

// Kept in the order of names::ReportRates, so a click on the element at index i stores
// RateCodes[i].
constexpr std::uint8_t RateCodes[] = {Rate125, Rate250, Rate500, Rate1000};
constexpr std::int32_t NoteSize = 10;
constexpr TColor NoteColour = RgbColour(151, 161, 174);

// Any code but the three named ones shows as the third element, so an unknown stored byte still
// ticks one rate.
std::string_view ReportRateElement(std::uint8_t code) {
    switch (code) {
        case Rate125:
            return names::ReportRates[0];
        case Rate250:
            return names::ReportRates[1];
        case Rate1000:
            return names::ReportRates[3];
        default:
            return names::ReportRates[2];
    }
}

std::size_t Index(std::int32_t i) {
    return static_cast<std::size_t>(i);
}

// A spin box and the slider beside it, showing the same value.
struct SpinSliderPair {
    std::string_view spin;
    std::string_view slider;
};
constexpr SpinSliderPair PointerSpeedPair{names::PointerSpeedSpin, names::PointerSpeedSlider};
constexpr SpinSliderPair DoubleClickPair{names::DoubleClickSpin, names::DoubleClickSlider};
constexpr SpinSliderPair ScrollLinesPair{names::ScrollLinesSpin, names::ScrollLinesSlider};

void ShowPair(TSkin& page, const SpinSliderPair& pair, std::int32_t value) {
    page.SetSpinValue(pair.spin, value, u"");
    page.SetSliderPos(pair.slider, value);
}

// The value that a click on either element of the pair chose, with the other element moved
// to it; none for an element of another pair.
std::optional<std::int32_t> PairValue(TSkin& page, const SpinSliderPair& pair,
                                      const TSkinButton& element) {
    // Only the partner element is moved, since the clicked one already holds the value the click
    // chose.
    if (element.Name == pair.slider) {
        page.SetSpinValue(pair.spin, element.SliderPos, u"");
        return element.SliderPos;
    }
    if (element.Name == pair.spin) {
        page.SetSliderPos(pair.slider, element.SpinValue);
        return element.SpinValue;
    }
    return std::nullopt;
}

}  // namespace

SensitivitySettingsPage::SensitivitySettingsPage(DeviceConfig& config, std::u16string pointerNote)
    : config_(config), pointerNote_(std::move(pointerNote)) {}

void SensitivitySettingsPage::SetUp(TSkin& page) {
    // The DPI ticks take group -1 and are independent checks; the active-level checks share
    // DpiLevelGroup, so checking one clears the others.
    page.MakeChecks(names::DpiChecks, -1);
    page.MakeChecks(names::DpiLevels, DpiLevelGroup);
    for (const std::string_view slider : names::DpiSliders) {
        page.MakeSlider(slider, 0, DpiLevelCount - 1, 0, false, true, false);
    }
    page.MakeChecks(names::ReportRates, ReportRateGroup);
    page.MakeCheck(names::EnhancePrecision, -1);
    page.MakeSpin(names::PointerSpeedSpin, -5, 5, 0, true, u"");
    page.MakeSlider(names::PointerSpeedSlider, -5, 5, 0, false, true, true);
    page.MakeSpin(names::DoubleClickSpin, 0, 10, 0, true, u"");
    page.MakeSlider(names::DoubleClickSlider, 0, 10, 0, true, true, true);
    page.MakeSpin(names::ScrollLinesSpin, 1, 10, 3, true, u"");
    page.MakeSlider(names::ScrollLinesSlider, 1, 10, 3, false, true, true);
    // The two wheel modes are one choice: choosing one clears the other.
    page.MakeCheck(names::ScrollOnePage, ScrollModeGroup);
    page.MakeCheck(names::ScrollByLines, ScrollModeGroup);
    page.SetTextStyle(names::PointerNote, pointerNote_, AlignLeft,
                      TSkinFont{NoteSize, 0, NoteColour}, true, false, TRect{}, false);
}

void SensitivitySettingsPage::Refresh(TSkin& page) {
    RefreshDpiSliders(page);
    RefreshDpiChecks(page);
    RefreshReportRate(page);
    RefreshPointerGroup(page);
}

void SensitivitySettingsPage::RefreshDpiSliders(TSkin& page) {
    for (std::int32_t i = 0; i < DpiLevelCount; ++i) {
        page.SetSliderPos(names::DpiSliders[Index(i)], Edited().dpiLevels[i].dpiIndex);
    }
}

void SensitivitySettingsPage::RefreshDpiChecks(TSkin& page) {
    for (std::int32_t i = 0; i < DpiLevelCount; ++i) {
        page.SetChecked(names::DpiChecks[Index(i)], Edited().dpiLevels[i].enabled != 0);
    }
}

void SensitivitySettingsPage::RefreshReportRate(TSkin& page) {
    // Only the matching rate is set; the report rates share one radio group, so the previous one
    // clears.
    page.SetChecked(ReportRateElement(Edited().reportRate), true);
    RefreshDpiLevelSelection(page);
}

void SensitivitySettingsPage::RefreshDpiLevelSelection(TSkin& page) {
    // A level out of range shows as the level an apply sends; the stored byte stays.
    const int level = ValidLevel(Edited().currentDpiLevel);
    page.SetChecked(names::DpiLevels[Index(level)], true);
}

void SensitivitySettingsPage::RefreshPointerGroup(TSkin& page) {
    const PointerSettings& pointer = Edited().pointer;
    page.SetChecked(names::EnhancePrecision, pointer.enhancePrecision != 0);
    // Stored values become positions: a stored speed of 13 shows at 1, and a 550 ms double-click
    // time at (550 - 200) / 70 = 5.
    ShowPair(page, PointerSpeedPair, PositionOfPointerSpeed(pointer.pointerSpeed.get()));
    ShowPair(page, DoubleClickPair, PositionOfDoubleClickTime(pointer.doubleClickTime.get()));
    page.SetChecked(pointer.scrollPage != 0 ? names::ScrollOnePage : names::ScrollByLines, true);
    // The line count needs no conversion, since positions and stored values are the same.
    ShowPair(page, ScrollLinesPair, pointer.scrollLines.get());
}

void SensitivitySettingsPage::OnClick(TSkin& page, const TSkinButton& element, PageHost& host) {
    ProfileRecord& profile = Edited();
    // The first list whose names include the element handles the click; an element matching
    // nothing leaves the profile unchanged.
    if (const std::int32_t level = IndexOfName(element.Name, names::DpiLevels); level >= 0) {
        profile.currentDpiLevel = static_cast<std::uint8_t>(level);
        // The host refreshes every page showing the level, this one included, so nothing is
        // redrawn here.
        return host.DpiLevelChanged();
    }
    if (const std::int32_t level = IndexOfName(element.Name, names::DpiChecks); level >= 0) {
        profile.dpiLevels[level].enabled = element.Checked ? 1 : 0;
        return host.DpiLevelChanged();
    }
    if (const std::int32_t level = IndexOfName(element.Name, names::DpiSliders); level >= 0) {
        profile.dpiLevels[level].dpiIndex = static_cast<std::uint8_t>(element.SliderPos);
        return RefreshDpiSliders(page);
    }
    if (OnPointerClick(page, element)) return;
    if (const std::int32_t rate = IndexOfName(element.Name, names::ReportRates); rate >= 0) {
        profile.reportRate = RateCodes[Index(rate)];
    }
}

// The pointer group: each spin box and its slider show one value and follow each other.
bool SensitivitySettingsPage::OnPointerClick(TSkin& page, const TSkinButton& element) {
    // True when the element belongs to the pointer group and its value is stored, which ends
    // OnClick.
    PointerSettings& pointer = Edited().pointer;
    if (element.Name == names::EnhancePrecision) {
        pointer.enhancePrecision = element.Checked ? 1 : 0;
    } else if (const auto speed = PairValue(page, PointerSpeedPair, element)) {
        // Position 3 stores speed 2 * 3 + 10 = 16; double-click position 5 stores 70 * 5 + 200 =
        // 550 ms.
        pointer.pointerSpeed.set(PointerSpeedOfPosition(*speed));
    } else if (const auto doubleClick = PairValue(page, DoubleClickPair, element)) {
        pointer.doubleClickTime.set(DoubleClickTimeOfPosition(*doubleClick));
    } else if (const auto lines = PairValue(page, ScrollLinesPair, element)) {
        pointer.scrollLines.set(*lines);
    } else if (element.Name == names::ScrollOnePage || element.Name == names::ScrollByLines) {
        // Reads the group's state rather than the clicked element, so a click on either mode
        // stores whichever is now checked.
        pointer.scrollPage = page.IsChecked(names::ScrollOnePage) ? 1 : 0;
    } else {
        return false;
    }
    return true;
}

}  // namespace korvane
