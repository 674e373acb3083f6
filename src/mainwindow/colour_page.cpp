/*
 * Handles the page that picks the active DPI level and sets its colour. The sign of each level's
 * colourIndex carries its mode: values of 0 and above mean the standard palette cell, negative
 * values mean the custom colour in the level's colour field. The magnitude keeps the chosen matrix
 * cell either way. OnClick routes clicks on levels, modes, cells, user swatches and the append
 * command, and most paths end in RefreshColourPage, which resyncs checks, swatches, number fields
 * and the panel from the profile. Colours from the picker go through ShowColour and are written
 * into the active level, while user colours are kept in CustomColours, whose save errors appear as
 * notices.
 */
#include "mainwindow/colour_page.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "configuration/byte_image.h"
#include "device/level_encoding.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"

namespace korvane {

namespace names = skin_names;

namespace {

constexpr std::string_view StandardColour = names::ColourModes[0];
constexpr std::string_view CustomColour = names::ColourModes[1];
constexpr std::string_view CurrentColour = names::ColourPicker[0];
constexpr std::string_view AppendToUserCommand = names::ColourPicker[3];
constexpr std::int32_t ChannelTextSize = 8;
// Keeps the low three bytes of a TColor and drops anything above them.
constexpr std::uint32_t ColourBits = 0xFFFFFF;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The matrix choice a colourIndex keeps, whatever its sign.
std::int32_t Magnitude(std::int32_t colourIndex) {
    // Negating the lowest int32 would overflow, so it maps to the highest one instead.
    if (colourIndex == std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return colourIndex < 0 ? -colourIndex : colourIndex;
}

std::u16string Decimal(int value) {
    return Utf8ToUtf16(std::to_string(value));
}

}  // namespace

DpiColourPage::DpiColourPage(DeviceConfig& config, CustomColours& colours, ColourPanelPort& panel,
                             MainWindowView& view, Language language)
    : config_(config), colours_(colours), panel_(panel), view_(view), language_(language) {}

void DpiColourPage::SetUp(TSkin& page) {
    page.MakeChecks(names::DpiLevels, 0);
    page.MakeChecks(names::DpiColours, 1);
    for (const std::string_view swatch : names::DpiColours) page.MakeSwatch(swatch);
    page.MakeChecks(names::ColourModes, 2);
    page.MakeChecks(names::ColourCells, 3);
    page.MakeChecks(names::UserColours, 4);
    for (const std::string_view swatch : names::UserColours) page.MakeSwatch(swatch);
    for (const std::string_view edit : names::ColourEdits) {
        page.SetTextStyle(edit, u"", AlignCentre, TSkinFont{ChannelTextSize, 0, WhiteColour}, true,
                          false, TRect{}, false);
    }
    page.MakeSwatch(CurrentColour);
}

int DpiColourPage::ActiveLevelIndex() const {
    // Reads profiles[editedProfile] directly so the method can stay const; ActiveLevel indexes
    // dpiLevels with the same result.
    return ValidLevel(config_.profiles[At(config_.editedProfile)].currentDpiLevel);
}

DpiLevel& DpiColourPage::ActiveLevel() {
    return config_.edited().dpiLevels[ActiveLevelIndex()];
}

TColor DpiColourPage::ShownColour(int level) const {
    // Only the three colour bytes reach the mouse.
    const ProfileRecord& profile = config_.profiles[At(config_.editedProfile)];
    return static_cast<TColor>(LevelColour(profile, level) & ColourBits);
}

void DpiColourPage::OnClick(TSkin& page, const TSkinButton& element, PageHost& host) {
    const std::string_view name = element.Name;
    int level = IndexOfName(name, names::DpiLevels);
    if (level < 0) level = IndexOfName(name, names::DpiColours);
    if (level >= 0) {
        ProfileRecord& profile = config_.edited();
        // A click on the level already active changes nothing and does not notify the host.
        if (profile.currentDpiLevel == level) return;
        profile.currentDpiLevel = static_cast<std::uint8_t>(level);
        // A level change goes to the host and skips this page's own refresh.
        return host.DpiLevelChanged();
    }
    DpiLevel& active = ActiveLevel();
    // Standard and Custom only flip the sign of this magnitude, so the matrix cell survives.
    // Example: -3 becomes 3 with Standard and stays -3 with Custom.
    const std::int32_t choice = Magnitude(active.colourIndex.get());
    if (name == StandardColour) {
        active.colourIndex.set(choice);
    } else if (name == CustomColour) {
        active.colourIndex.set(-choice);
    } else if (const int cell = IndexOfName(name, names::ColourCells); cell >= 0) {
        // A palette cell stores a non-negative index, which puts the level back in standard mode.
        active.colourIndex.set(cell);
    } else if (const int slot = IndexOfName(name, names::UserColours); slot >= 0) {
        // A user swatch switches to custom mode, copies that slot's colour into the level and
        // checks the slot.
        active.colourIndex.set(-choice);
        active.colour.set(static_cast<std::uint32_t>(colours_.Colour(slot)));
        page.SetChecked(name, true);
    } else if (name == AppendToUserCommand) {
        return AppendToUser(page);
    } else {
        return;
    }
    RefreshColourPage(page, ActiveLevelIndex());
}

void DpiColourPage::AppendToUser(TSkin& page) {
    const TColor colour = ShownColour(ActiveLevelIndex());
    // A checked user slot is overwritten. Otherwise the first free slot is taken and checked, and
    // with neither the command is disabled.
    int slot = SelectedCustomColourSlot(page);
    if (slot < 0) {
        slot = colours_.FreeSlot();
        if (slot < 0) {
            page.SetEnabled(AppendToUserCommand, false);
            return;
        }
        page.SetChecked(names::UserColours[At(slot)], true);
    }
    colours_.Set(slot, colour);
    SaveUserColours();
    RefreshColourPage(page, ActiveLevelIndex());
}

void DpiColourPage::SaveUserColours() {
    const SaveResult saved = colours_.Save();
    for (const FileError& error : saved.errors()) {
        view_.ShowNotice(Utf16ToUtf8(LocalWriteFailureText(language_, error)));
    }
}

void DpiColourPage::RefreshColourPage(TSkin& page, int level) {
    const int active = ActiveLevelIndex();
    page.SetChecked(names::DpiLevels[At(active)], true);
    page.SetChecked(names::DpiColours[At(active)], true);
    // -1 repaints every level's swatch; otherwise only that level's, clamped to the last level.
    const int first = level < 0 ? 0 : std::min(level, DpiLevelCount - 1);
    const int last = level < 0 ? DpiLevelCount - 1 : first;
    for (int j = first; j <= last; ++j) page.SetColor(names::DpiColours[At(j)], ShownColour(j));

    const TColor colour = ShownColour(active);
    const std::int32_t cell = Magnitude(config_.edited().dpiLevels[active].colourIndex.get());
    // The cell comes from the magnitude, so custom levels still show their matrix cell; values at
    // or past PaletteSize check none.
    if (cell < PaletteSize) page.SetChecked(names::ColourCells[At(cell)], true);
    // The slot holding the shown colour is checked and the others unchecked, so the user selection
    // follows the colour.
    const int stored = colours_.Find(colour);
    for (int j = 0; j < ShownCustomColours; ++j) {
        page.SetChecked(names::UserColours[At(j)], j == stored);
        page.SetColor(names::UserColours[At(j)], colours_.Colour(j));
    }
    ShowColour(page, colour, true);
    RefreshAppendToUser(page);
}

void DpiColourPage::RefreshAppendToUser(TSkin& page) {
    page.SetEnabled(AppendToUserCommand,
                    SelectedCustomColourSlot(page) >= 0 || colours_.FreeSlot() >= 0);
}

void DpiColourPage::OnColourPicked(TSkin& page, TColor colour) {
    ShowColour(page, static_cast<TColor>(static_cast<std::uint32_t>(colour) & ColourBits), false);
}

void DpiColourPage::ShowColour(TSkin& page, TColor colour, bool fromProfile) {
    if (!fromProfile) {
        // A level on the first matrix cell cannot hold a custom colour: the colour is kept
        // for later, and the level goes on showing the palette colour it sends.
        DpiLevel& active = ActiveLevel();
        if (active.colourIndex.get() > 0) active.colourIndex.set(-active.colourIndex.get());
        active.colour.set(static_cast<std::uint32_t>(colour));
        const int level = ActiveLevelIndex();
        // The swatch and number fields then show the colour the level actually sends, which stays
        // the palette colour when the index is 0.
        colour = ShownColour(level);
        page.SetColor(names::DpiColours[At(level)], colour);
    }
    page.SetColor(CurrentColour, colour);
    page.SetCaption(names::ColourEdits[0], Decimal(RedOf(colour)));
    page.SetCaption(names::ColourEdits[1], Decimal(GreenOf(colour)));
    page.SetCaption(names::ColourEdits[2], Decimal(BlueOf(colour)));
    // Only profile colours move the panel; a picked colour already came from it.
    if (fromProfile) panel_.MoveTo(colour);
    ShowModes(page);
}

void DpiColourPage::ShowModes(TSkin& page) {
    const bool standard = config_.edited().dpiLevels[ActiveLevelIndex()].colourIndex.get() >= 0;
    page.SetChecked(standard ? StandardColour : CustomColour, true);
}

int DpiColourPage::SelectedCustomColourSlot(const TSkin& page) {
    for (int j = 0; j < ShownCustomColours; ++j) {
        // Returns the first checked user slot, or -1 when none is checked.
        if (page.IsChecked(names::UserColours[At(j)])) return j;
    }
    return -1;
}

}  // namespace korvane
