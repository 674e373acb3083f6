/*
 * Turns a macro's packed event list into captioned entries and back, and drives one placement's
 * editing of the macro store. MacroManager keeps a MacroWork (the working record and selected row)
 * and the entry list that the widgets draw. SelectMacro loads a row into the working record and
 * ShowWorkingRecord rebuilds the entries from its events; Commit packs the entries back into the
 * selected slot. Recording switches the key hook through the port, takes keys in RecordKey and,
 * when it stops, closes keys still held and commits. Store changes made by another MacroWork
 * arrive in TableChanged; this manager's own are skipped.
 */
#include "popup/macro_manager.h"

#include <algorithm>
#include <cstdio>

#include "configuration/button_functions.h"
#include "configuration/printable_text.h"
#include "popup/popup_modes.h"

namespace korvane {

namespace {

// Codes from here on are not translated by the device.
constexpr std::uint8_t FirstUntranslatedCode = 142;

// Each byte is widened to one UTF-16 unit, so only ASCII text keeps its meaning.
std::u16string Ascii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Treats every code from MouseLeft to MouseForward inclusive as a mouse button.
bool IsMouseCode(std::uint8_t code) {
    return code >= MouseLeft && code <= MouseForward;
}

// Packs code and direction the way SequenceEntry reads them back: code() takes the low byte and
// press() tests PressBit. For example, code 4 pressed gives 0x104 and released gives 0x004.
std::uint16_t EventWord(std::uint8_t code, bool press) {
    return static_cast<std::uint16_t>(code | (press ? PressBit : 0));
}

SequenceEntry KeyEntry(std::u16string caption, std::uint8_t code, bool press) {
    return {std::move(caption), EventWord(code, press),
            press ? EntryPicture::KeyPress : EntryPicture::KeyRelease};
}

}  // namespace

// Mouse codes are tested before the name, so they always get a mouse picture. A named key gets its
// name. An unnamed code below FirstUntranslatedCode gets its value in hexadecimal, e.g. 100
// becomes "0x64". An unnamed code at or above it gives no entry, so ShowWorkingRecord drops it and
// the next Commit leaves it out of the slot.
std::optional<SequenceEntry> EntryOfEvent(std::uint8_t code, bool press) {
    const std::string_view name = EventCodeName(code);
    if (IsMouseCode(code)) {
        return SequenceEntry{Ascii(name), EventWord(code, press),
                             press ? EntryPicture::MousePress : EntryPicture::MouseRelease};
    }
    if (!name.empty()) return KeyEntry(Ascii(name), code, press);
    if (code >= FirstUntranslatedCode) return std::nullopt;
    // "0x", two digits and the terminator fit in eight bytes, since a code is at most 0xFF.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(code));
    return KeyEntry(Ascii(hex), code, press);
}

// Changes marked with this manager's own work_ are skipped, because the manager already shows what
// it did itself.
MacroManager::MacroManager(MacroStore& store, MacroManagerPort& port, bool inPage)
    : store_(store),
      port_(port),
      inPage_(inPage),
      watch_(store.Subscribe([this](const MacroTableChange& change) {
          if (change.by != &work_) TableChanged(change);
      })) {}

// A row that work_ holds past the end of the book's list counts as no selection and gives -1.
int MacroManager::selectedRow() const {
    const int row = work_.selectedRow();
    return row >= 0 && row < static_cast<int>(book().names().size()) ? row : -1;
}

// Closed comes first, so a recording or naming left from an earlier showing ends before the table
// is refreshed into work_.
void MacroManager::Open() {
    Closed();
    store_.Refresh(&work_);
    SelectNamedMacro();
}

// Replacing the whole table reselects the working record by name. Any other change first moves
// work_'s selection through rowDeleted when a row went, then rebuilds the list and reloads
// whatever row is now selected.
void MacroManager::TableChanged(const MacroTableChange& change) {
    // Work in progress keeps what it shows; its placement is not shown while another edits.
    StopRecording();
    if (naming_) FinishNaming(std::nullopt);
    if (change.kind == MacroTableChange::Kind::Replaced) {
        SelectNamedMacro();
    } else {
        if (change.kind == MacroTableChange::Kind::Deleted) work_.rowDeleted(book(), change.row);
        port_.MacroListChanged();
        SelectMacro(work_.selectedRow());
    }
    port_.Refreshed();
}

// Recording and naming are dropped without the releases, commit or delete that StopRecording and
// FinishNaming would make, because the store loads again right after and replaces what they would
// have written.
void MacroManager::Reload() {
    recording_ = false;
    if (naming_) {
        naming_ = false;
        port_.ShowNameEdit(false);
    }
    store_.Load(&work_);
    SelectNamedMacro();
}

// A name missing from the book gives a fresh working record and row 0.
void MacroManager::SelectNamedMacro() {
    port_.MacroListChanged();
    const int row = book().findByName(work_.working.name.get());
    if (row < 0) work_.resetWorkingRecord();
    SelectMacro(row < 0 ? 0 : row);
}

// insertion_ goes back to -1, so the next recording from the button replaces the sequence rather
// than inserting into it.
void MacroManager::Closed() {
    StopRecording();
    if (naming_) FinishNaming(std::nullopt);
    insertion_ = -1;
    port_.SetKeyHook(false);
}

// select may leave a row outside the list, -1 included. The working record is then reset, so the
// shown settings never belong to a row that is not selected.
void MacroManager::SelectMacro(int row) {
    work_.select(book(), row);
    if (selectedRow() < 0) work_.resetWorkingRecord();
    ShowWorkingRecord(true);
}

// Only the first MaxEvents events are read, even when eventCount is larger. The entry selection
// and scroll are reset because indices into the old list no longer apply. withSettings is false
// when a recording starts, so the edits keep their texts.
void MacroManager::ShowWorkingRecord(bool withSettings) {
    entries_.clear();
    const ButtonAction& action = work_.working.action;
    const int events = std::min<int>(action.eventCount, MaxEvents);
    for (int i = 0; i < events; ++i) {
        if (auto entry = EntryOfEvent(action.eventCodes[i], action.isPress(i))) {
            entries_.push_back(std::move(*entry));
        }
    }
    selectedEntry_ = -1;
    port_.ScrollSequence(-1);
    if (withSettings) {
        delaysChecked_ = (work_.working.delayFlags & DelayOn) != 0;
        port_.ShowSettings(work_.working);
    }
}

void MacroManager::SelectEntry(int entry) {
    selectedEntry_ = entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1;
}

// The entries go back into work_ as events in list order, and the record is stored under work_, so
// this manager's own subscription skips the change. With save the file is written even when the
// list did not fit, after a warning if it changed on disk.
bool MacroManager::Commit(bool save) {
    const int row = selectedRow();
    const bool fits = entries_.size() <= static_cast<std::size_t>(MaxEvents) && row >= 0;
    if (fits) {
        work_.clearEvents();
        for (const SequenceEntry& entry : entries_) work_.appendEvent(entry.code(), entry.press());
        store_.Store(row, work_.working, &work_);
    }
    if (save) {
        if (store_.changedOnDisk()) port_.WarnFileChangedOnDisk();
        port_.FileWritten(store_.Save());
    }
    return fits;
}

// Naming or recording locks most elements, while the sequence list stays usable during a
// recording. delayMode marks exactly one of on, off and fixed, and fixed wins whatever DelayOn
// says. For example, flags DelayOn|DelayFixed give {false, false, true}, and flags 0 give {false,
// true, false}.
ManagerLook MacroManager::Look() const {
    const MacroRecord& working = work_.working;
    const bool on = !naming_ && !recording_;
    const bool chosen = selectedRow() >= 0;
    ManagerLook look;
    look.listEnabled = on;
    look.sequenceEnabled = !naming_;
    look.editsEnabled = on && chosen;
    look.newEnabled = on && book().count() < MacroSlots;
    look.deleteEnabled = on && chosen;
    look.delayEnabled = on && chosen;
    look.loopEnabled = !inPage_ && on && chosen;
    look.commandsEnabled = on;
    look.macroSelectEnabled = on && !book().names().empty();
    look.macroSelectVisible = !naming_;
    look.recording = recording_;
    look.delaysChecked = delaysChecked_;
    const bool delayOn = (working.delayFlags & DelayOn) != 0;
    const bool fixed = (working.delayFlags & DelayFixed) != 0;
    look.delayMode = {delayOn && !fixed, !delayOn && !fixed, fixed};
    look.loopMode = RepeatStyles(working);
    look.macroCaption = PrintableName(working.name.get());
    return look;
}

// A negative row from the store means no row could be added, and nothing changes. Otherwise the
// new row is selected with a fresh record, and naming_ blocks other commands until FinishNaming.
void MacroManager::NewMacro() {
    if (naming_ || recording_) return;
    const int row = store_.NewMacro(&work_);
    if (row < 0) return;
    work_.resetWorkingRecord();
    port_.MacroListChanged();
    SelectMacro(row);
    naming_ = true;
    namingRow_ = row;
    port_.ShowNameEdit(true);
}

// Three cases, with new row 5. A text naming no macro: found is -1, row 5 is renamed and kept. A
// text naming row 3: found is 3, row 3 is selected and row 5 deleted. Escape or an empty text:
// found stays 5 and row 5 is deleted. SelectMacro then reloads whatever row work_ selects.
void MacroManager::FinishNaming(std::optional<std::u16string_view> text) {
    if (!naming_) return;
    const int row = namingRow_;
    int found = row;
    if (text && !text->empty()) {
        found = book().findByName(*text);
        if (found < 0)
            store_.Rename(work_, row, *text);
        else
            work_.select(book(), found);
    }
    // Escape, an empty name or a name that exists drop the new macro.
    if (found >= 0) store_.Delete(work_, row);
    naming_ = false;
    port_.ShowNameEdit(false);
    port_.MacroListChanged();
    SelectMacro(work_.selectedRow());
}

// The port's question is asked last, so no dialog opens while a deletion is not allowed.
void MacroManager::DeleteMacro() {
    const int row = selectedRow();
    if (row < 0 || naming_ || recording_ || !port_.AskDeleteMacro()) return;
    store_.Delete(work_, row);
    port_.MacroListChanged();
    SelectMacro(work_.selectedRow());
}

// A running recording can always be stopped; starting one needs a selected macro and no naming.
void MacroManager::ClickRecord() {
    if (!recording_ && (selectedRow() < 0 || naming_)) {
        port_.WarnNoMacroToRecord();
        return;
    }
    insertion_ = -1;
    SetRecording(!recording_);
}

// Starting with no insertion point replaces the working action with MacroTemplate() and redraws
// only the entries. Stopping turns the hook off before the held keys are closed, so no key arrives
// during the commit; a non-empty list is committed, then the slot is reloaded and shown with its
// settings.
void MacroManager::SetRecording(bool on) {
    recording_ = on;
    if (on) {
        held_.clear();
        if (insertion_ < 0) {
            work_.working.action = MacroTemplate();
            ShowWorkingRecord(false);
        }
        port_.SetKeyHook(true);
        return;
    }
    port_.SetKeyHook(false);
    ReleaseHeldKeys();
    if (!entries_.empty()) Commit(false);
    SelectMacro(work_.selectedRow());
}

// Keys are closed last held first, so the releases nest in reverse order of the presses. Each
// release takes a place while the list has room below MaxEvents. When the list is full, the press
// itself is erased instead, and insertion_ and the selection move back one if they lay after it.
// Example: full list, press at 5, insertion_ 8 gives the press erased and insertion_ 7.
void MacroManager::ReleaseHeldKeys() {
    while (!held_.empty()) {
        const HeldKey key = std::move(held_.back());
        held_.pop_back();
        if (entries_.size() < static_cast<std::size_t>(MaxEvents)) {
            InsertEntry(insertion_, KeyEntry(key.caption, key.code, false));
            if (insertion_ >= 0) ++insertion_;
        } else {
            entries_.erase(entries_.begin() + key.entry);
            if (insertion_ > key.entry) --insertion_;
            if (selectedEntry_ >= key.entry) --selectedEntry_;
        }
    }
}

void MacroManager::StopRecording() {
    if (recording_) SetRecording(false);
}

// A copy of the stored slot gets only the delay fields, so the slot's events stay as last
// committed while the delay change is stored at once.
void MacroManager::StoreDelaySettings() {
    const int row = selectedRow();
    if (row < 0 || row >= book().count()) return;
    MacroRecord slot = book().table.slots[row];
    slot.delayFlags = work_.working.delayFlags;
    slot.fixedDelay = work_.working.fixedDelay;
    store_.Store(row, slot, &work_);
}

void MacroManager::ClickDelays(bool checked) {
    delaysChecked_ = checked;
    auto& flags = work_.working.delayFlags;
    flags = static_cast<std::uint8_t>(checked ? flags | DelayOn : flags & ~DelayOn);
    StoreDelaySettings();
}

// Maps the clicked mode and its new state to the two flags. On checked gives DelayOn; off
// unchecked gives DelayOn; fixed checked gives DelayOn|DelayFixed; fixed unchecked gives DelayOn.
// Any other case clears both flags.
void MacroManager::ClickDelayMode(int mode, bool checked) {
    auto& flags = work_.working.delayFlags;
    std::uint8_t bits = 0;
    if (mode == 0 && checked) bits = DelayOn;
    if (mode == 1 && !checked) bits = DelayOn;
    if (mode == 2) bits = static_cast<std::uint8_t>(DelayOn | (checked ? DelayFixed : 0));
    flags = static_cast<std::uint8_t>((flags & ~(DelayOn | DelayFixed)) | bits);
    StoreDelaySettings();
}

void MacroManager::ClickLoopMode(int mode) {
    ChooseRepeatStyle(work_.working, mode);
}

// When OutOfBounds gives a bound, that bound is stored; otherwise the parsed number is stored, or
// FixedDelayMinimum when the text does not parse.
std::optional<int> MacroManager::FixedDelayEdited(std::u16string_view text) {
    const auto bound = OutOfBounds(text, FixedDelayMinimum, FixedDelayMaximum);
    work_.working.fixedDelay.set(bound.value_or(ParseNumber(text).value_or(FixedDelayMinimum)));
    StoreDelaySettings();
    return bound;
}

bool MacroManager::EntryMenuOpens() const {
    return !recording_ && selectedEntry_ >= 0;
}

bool MacroManager::EntryMenuOffersInsertion() const {
    return entries_.size() < static_cast<std::size_t>(MenuInsertLimit);
}

// This method is guarded like the menu itself. Because insertion_ is not negative, SetRecording
// keeps the current sequence; the Commit then stores the list as it stands.
void MacroManager::StartRecordingAt(int insertion) {
    if (!EntryMenuOpens() || !EntryMenuOffersInsertion()) return;
    insertion_ = insertion;
    SetRecording(true);
    Commit(false);
}

void MacroManager::RecordBefore() {
    StartRecordingAt(selectedEntry_);
}

void MacroManager::RecordAfter() {
    StartRecordingAt(selectedEntry_ + 1);
}

// Any index outside the list, -1 included, appends the entry.
void MacroManager::InsertEntry(int index, SequenceEntry entry) {
    if (index >= 0 && index < static_cast<int>(entries_.size())) {
        entries_.insert(entries_.begin() + index, std::move(entry));
        // The selection stays on the entry it was on.
        if (selectedEntry_ >= index) ++selectedEntry_;
    } else {
        entries_.push_back(std::move(entry));
    }
}

// EntryOfEvent always gives an entry for a mouse code. A click puts the press at selectedEntry_,
// which then moves up one, so the release lands right after it. Example: with selection 2, the
// press goes in at 2, the selection becomes 3, and the release goes in at 3.
void MacroManager::InsertMouse(std::uint8_t code, MouseInsert what) {
    if (!EntryMenuOpens() || !EntryMenuOffersInsertion() || !IsMouseCode(code)) return;
    if (what != MouseInsert::Up) InsertEntry(selectedEntry_, *EntryOfEvent(code, true));
    if (what != MouseInsert::Down) InsertEntry(selectedEntry_, *EntryOfEvent(code, false));
    Commit(false);
}

void MacroManager::DeleteEntry() {
    if (!EntryMenuOpens()) return;
    entries_.erase(entries_.begin() + selectedEntry_);
    selectedEntry_ = -1;
    Commit(false);
}

// Delays on with 35 entries and 2 keys held: a press of a new key needs 35 + 1 + 3 = 39, which is
// within the limit of 39. With 36 entries it needs 40, so the recording stops instead. A second
// press of a key already held is recorded but not held twice.
void MacroManager::RecordKey(std::string_view name, std::uint8_t code, bool press) {
    if (!recording_) return;
    const std::size_t limit = (work_.working.delayFlags & DelayOn) != 0
                                  ? static_cast<std::size_t>(RecordLimitWithDelays)
                                  : static_cast<std::size_t>(MaxEvents);
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [code](const HeldKey& key) { return key.code == code; });
    if (press) {
        // The press, and then the release of every key held, must still fit.
        const std::size_t releases = held_.size() + (held == held_.end() ? 1 : 0);
        if (entries_.size() + 1 + releases > limit) return SetRecording(false);
    }
    // at is where this entry lands, and it is kept with a held press for ReleaseHeldKeys.
    const int at = insertion_ >= 0 && insertion_ < static_cast<int>(entries_.size())
                       ? insertion_
                       : static_cast<int>(entries_.size());
    SequenceEntry entry = KeyEntry(Ascii(name), code, press);
    if (press && held == held_.end()) held_.push_back({at, code, entry.caption});
    if (!press && held != held_.end()) held_.erase(held);
    InsertEntry(insertion_, std::move(entry));
    // When inserting, the new entry becomes the selection and insertion_ moves past it, so the
    // next key follows it.
    if (insertion_ < 0) {
        port_.ScrollSequence(-1);
    } else {
        selectedEntry_ = insertion_;
        port_.ScrollSequence(insertion_);
        ++insertion_;
    }
    if (entries_.size() >= limit) SetRecording(false);
}

// The working record's name is looked up in the loaded book; when it is absent SelectMacro gets -1
// and resets the working record. The result says only whether the file was read.
bool MacroManager::Import(const std::filesystem::path& file) {
    const bool read = store_.Load(&work_, file);
    port_.MacroListChanged();
    SelectMacro(book().findByName(work_.working.name.get()));
    return read;
}

SaveResult MacroManager::Export(const std::filesystem::path& file) {
    return store_.Save(file);
}

}  // namespace korvane
