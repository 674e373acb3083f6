#pragma once
// The macro table (the macro file's exact image) with the list of macro names that the managers
// show, and the working record with its selected row that one editor of the table edits.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "configuration/byte_image.h"
#include "configuration/file_notices.h"
#include "configuration/macro_record.h"
#include "files/file_error.h"
#include "files/read_file.h"

namespace korvane {

inline constexpr int MacroSlots = 100;

struct MacroTable {
    LeU16 count;
    MacroRecord slots[MacroSlots];
    LeU16 checksum;
};
static_assert(sizeof(MacroTable) == 9204 && offsetof(MacroTable, checksum) == 9202);
static_assert(std::is_trivially_copyable_v<MacroTable>);

std::uint16_t MacroChecksum(const MacroTable& table);
bool IsValidMacroImage(std::span<const std::uint8_t> bytes);

// A new record: the macro template as action, delay on, fixed delay 20, repeat once.
MacroRecord NewWorkingRecord();

// The table and its file state, which exist once for the whole run.
class MacroBook {
public:
    // `macroFile` is the path that an empty path stands for.
    explicit MacroBook(std::filesystem::path macroFile);

    MacroTable table{};
    // What loading the macro file replaced, kept aside or could not read, for the user.
    FileNotices notices;

    // The managers' list of names.
    const std::vector<std::u16string>& names() const { return names_; }

    int count() const { return table.count.get(); }

    // An empty path means the macro file; the profile folder is created for it. Any other
    // path is an export, which may also be a pipe, a terminal or standard output.
    SaveResult save(const std::filesystem::path& path = {});
    // Loads and validates. A missing or damaged macro file becomes an empty table, written
    // back; a damaged one is first kept as "macro.kmq.damaged". A macro file that exists but
    // cannot be read leaves the table empty and the file alone. A bad file given by path (an
    // import) leaves the table as it was. Refills the names when asked.
    bool load(bool fillList, const std::filesystem::path& path = {});
    // The one table of the run: read from the macro file the first time, and read again only
    // when the file changed on disk while nothing is unsaved. True when it was read.
    bool refresh();
    // The table holds changes that the macro file does not.
    bool unsaved() const;
    // The macro file differs from what was last read from it or written to it here.
    bool changedOnDisk() const;
    // Puts back a table taken earlier (a cancelled pop-up); the names are refilled.
    void restore(const MacroTable& earlier);
    int findByName(std::u16string_view name) const;

    // `record` goes into slot `index`, its name into the list.
    bool storeRecord(int index, const MacroRecord& record);
    // A new record (see NewWorkingRecord) at the end; its row, or -1 when the table is full.
    int newMacro();
    // False when there is no such row.
    bool deleteMacro(int index);

private:
    std::filesystem::path macroFile_;
    std::vector<std::u16string> names_;
    bool loaded_ = false;
    // The macro file as last read or written here, and the table that matched it.
    FileContent onDisk_;
    MacroTable savedTable_{};

    void fillNames();
    void noteOnDisk(const FileContent& file);
    // A missing, damaged or unreadable macro file: what becomes of it and what the user hears.
    void replaceOwnFile(const FileContent& file);
};

// What one editor of the table holds: its working record and the row it selected.
class MacroWork {
public:
    MacroRecord working = NewWorkingRecord();

    int selectedRow() const { return selectedRow_; }
    // Selecting a row of `book` (-1 or a row it lacks: none) reloads the working record from it.
    void select(const MacroBook& book, int row);
    void resetWorkingRecord() { working = NewWorkingRecord(); }
    // The slot's record becomes the working record; its repeat and loop settings stay.
    void loadIntoWorkingRecord(const MacroBook& book, int index);
    // The working record, named `text` (cut to whole characters that fit), goes into `index`.
    bool renameInto(MacroBook& book, int index, std::u16string_view text);
    // Deletes a row of `book`; the selection stays at its row, or the last one. False when there
    // is no such row.
    bool deleteRow(MacroBook& book, int index);
    // Another editor deleted `index`: the selection follows its macro, or, when that went,
    // stays at its row or the last one.
    void rowDeleted(const MacroBook& book, int index);
    void clearEvents();
    void appendEvent(std::uint8_t code, bool press);

private:
    int selectedRow_ = -1;
};

}  // namespace korvane
