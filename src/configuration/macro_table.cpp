/*
 * Keeps the macro table in memory beside the bytes last seen on disk and the table as last loaded
 * or saved, so unsaved edits can be told from outside changes. load reads and checks a file, and
 * replaces a missing or damaged own file. save writes the table with a fresh checksum and records
 * what is now on disk. MacroWork holds a working record and a selected row that follow the book's
 * name list, which fillNames rebuilds from the table.
 */
#include "configuration/macro_table.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "configuration/button_functions.h"
#include "configuration/checksum.h"
#include "configuration/text_limit.h"
#include "files/damaged_file.h"
#include "files/export_file.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

std::uint16_t MacroChecksum(const MacroTable& table) {
    // The checksum covers every byte before the checksum field, so the stored checksum never feeds
    // into itself.
    return AdditiveChecksum(BytesOf(table).first(offsetof(MacroTable, checksum)));
}

bool IsValidMacroImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != sizeof(MacroTable)) return false;
    MacroTable table;
    std::memcpy(&table, bytes.data(), sizeof table);
    // A size other than the table's exact size, a count above MacroSlots, or a checksum mismatch
    // rejects the whole image.
    return table.count.get() <= MacroSlots && table.checksum.get() == MacroChecksum(table);
}

MacroRecord NewWorkingRecord() {
    MacroRecord r{};
    r.action = MacroTemplate();
    r.loopTimes = 1;
    r.delayFlags = DelayOn | DelayNewRecord;
    r.fixedDelay.set(20);
    r.repeatCount = 1;
    return r;
}

MacroBook::MacroBook(std::filesystem::path macroFile) : macroFile_(std::move(macroFile)) {}

void MacroBook::fillNames() {
    names_.clear();
    for (int i = 0; i < count(); ++i) {
        auto& name = table.slots[i].name;
        // Zeroing the last unit leaves each stored name terminated within its 16 units, whatever
        // the file held.
        name.forceTerminator();
        names_.push_back(name.get());
    }
}

SaveResult MacroBook::save(const std::filesystem::path& path) {
    table.checksum.set(MacroChecksum(table));
    // A non-empty path exports a copy and leaves onDisk_ and savedTable_ alone, so the book's
    // unsaved state does not change.
    if (!path.empty()) return ExportFile(path, BytesOf(table));
    std::error_code error;
    std::filesystem::create_directory(macroFile_.parent_path(), error);
    SaveResult result = ReplaceFile(macroFile_, BytesOf(table));
    if (result) {
        const auto bytes = BytesOf(table);
        // Records the written bytes as the disk content, so changedOnDisk reports no change until
        // something else alters the file.
        noteOnDisk(FileContent{FileContent::State::Read, {bytes.begin(), bytes.end()}, {}});
    }
    return result;
}

void MacroBook::noteOnDisk(const FileContent& file) {
    onDisk_ = file;
    savedTable_ = table;
}

bool MacroBook::refresh() {
    // Reloads only on the first call, or when the file changed on disk and there are no unsaved
    // edits, so an outside change never overwrites work in progress.
    if (loaded_ && (unsaved() || !changedOnDisk())) return false;
    load(true);
    return true;
}

bool MacroBook::unsaved() const {
    constexpr std::size_t compared = offsetof(MacroTable, checksum);
    return std::memcmp(&table, &savedTable_, compared) != 0;
}

bool MacroBook::changedOnDisk() const {
    const FileContent now = ReadFile(macroFile_, sizeof(MacroTable));
    return now.state != onDisk_.state || now.bytes != onDisk_.bytes;
}

void MacroBook::restore(const MacroTable& earlier) {
    table = earlier;
    fillNames();
}

bool MacroBook::load(bool fillList, const std::filesystem::path& path) {
    const bool ownFile = path.empty();
    const FileContent file = ReadFile(ownFile ? macroFile_ : path, sizeof(MacroTable));
    const bool valid = file.read() && IsValidMacroImage(file.bytes);
    if (ownFile) {
        loaded_ = true;
        onDisk_ = file;  // a replacement written below notes itself
    }
    if (valid) {
        std::memcpy(&table, file.bytes.data(), sizeof table);
    } else if (ownFile) {
        // An invalid own file resets the table to empty; an invalid file at another path leaves
        // the current table untouched and only returns false.
        table = MacroTable{};
        replaceOwnFile(file);
    }
    if (fillList) fillNames();
    if (ownFile) savedTable_ = table;
    return valid;
}

void MacroBook::replaceOwnFile(const FileContent& file) {
    // An unreadable file is left alone and not rewritten. A damaged one is renamed aside before a
    // fresh empty file is saved, and a missing one is simply created.
    if (file.state == FileContent::State::Unreadable) {
        notices.add({FileNoticeKind::MacrosUnreadable, macroFile_, file.reason});
        return;
    }
    if (file.read()) {
        const KeptFile kept = KeepDamagedFile(macroFile_);
        if (kept.kept.empty()) {
            notices.add({FileNoticeKind::MacrosNotKeptAside, macroFile_, kept.error});
            return;
        }
        notices.add(
            {.kind = FileNoticeKind::MacrosKeptAside, .file = macroFile_, .kept = kept.kept});
    }
    notices.add(save());
}

int MacroBook::findByName(std::u16string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (table.slots[i].name.get() == name) return i;
    }
    return -1;
}

bool MacroBook::storeRecord(int index, const MacroRecord& record) {
    if (index < 0 || index >= count()) return false;
    if (index < static_cast<int>(names_.size()))
        names_[static_cast<std::size_t>(index)] = record.name.get();
    table.slots[index] = record;
    return true;
}

int MacroBook::newMacro() {
    if (names_.size() >= MacroSlots || count() >= MacroSlots) return -1;
    names_.emplace_back();
    table.count.set(static_cast<std::uint16_t>(count() + 1));
    const int index = static_cast<int>(names_.size()) - 1;
    if (!storeRecord(index, NewWorkingRecord())) {
        table.count.set(static_cast<std::uint16_t>(count() - 1));
        names_.pop_back();
        return -1;
    }
    return index;
}

bool MacroBook::deleteMacro(int index) {
    if (index < 0 || index >= count() || index >= static_cast<int>(names_.size())) return false;
    names_.erase(names_.begin() + index);
    // Shifts the later slots down by one; the last old slot keeps its bytes but falls outside
    // count.
    std::copy(table.slots + index + 1, table.slots + count(), table.slots + index);
    table.count.set(static_cast<std::uint16_t>(count() - 1));
    return true;
}

void MacroWork::select(const MacroBook& book, int row) {
    if (row < 0 || row >= static_cast<int>(book.names().size())) {
        selectedRow_ = -1;
        return;
    }
    selectedRow_ = row;
    if (row < book.count()) loadIntoWorkingRecord(book, row);
}

bool MacroWork::renameInto(MacroBook& book, int index, std::u16string_view text) {
    if (index < 0 || index >= book.count() || text.empty()) return false;
    // A name too long for the record loses whole characters only.
    working.name.set(CutToUnits(text, working.name.capacity));
    return book.storeRecord(index, working);
}

bool MacroWork::deleteRow(MacroBook& book, int index) {
    const bool deleted = book.deleteMacro(index);
    const int rows = static_cast<int>(book.names().size());
    // After a delete the same row number stays selected, clamped to the new last row, or nothing
    // is selected when the list is empty.
    select(book, rows == 0 ? -1 : std::min(selectedRow_, rows - 1));
    return deleted;
}

void MacroWork::rowDeleted(const MacroBook& book, int index) {
    const int rows = static_cast<int>(book.names().size());
    // A deleted row above the selection moves the selection up by one; deleting the selected row
    // itself keeps the index, which now shows the next macro.
    const int row = index < selectedRow_ ? selectedRow_ - 1 : selectedRow_;
    select(book, rows == 0 ? -1 : std::min(row, rows - 1));
}

void MacroWork::loadIntoWorkingRecord(const MacroBook& book, int index) {
    if (index < 0 || index >= book.count()) return;
    const MacroRecord kept = working;
    working = book.table.slots[index];
    // Repeat and loop settings stay with the working record rather than coming from each stored
    // macro.
    working.repeatCount = kept.repeatCount;
    working.loopTimes = kept.loopTimes;
    working.loopUntilPressed = kept.loopUntilPressed;
    working.loopUntilReleased = kept.loopUntilReleased;
}

void MacroWork::clearEvents() {
    auto bytes = MutableBytesOf(working.action);
    // Keeps the first three bytes, kind, functionCode and singleCode, and zeroes everything from
    // buttonNumber on: event count, check byte, press flags and codes.
    std::fill(bytes.begin() + 3, bytes.end(), std::uint8_t{0});
}

void MacroWork::appendEvent(std::uint8_t code, bool press) {
    auto& action = working.action;
    if (action.eventCount >= MaxEvents) return;
    action.eventCodes[action.eventCount] = code;
    action.setPress(action.eventCount, press);
    ++action.eventCount;
}

}  // namespace korvane
