/*
 * Each MacroStore change is first made by the MacroBook, or by the editor's MacroWork for renames
 * and deletes, and then told to every subscriber with its kind, row and editor. A change that
 * fails tells nothing. Load is the exception: it always tells Replaced.
 */
#include "popup/macro_store.h"

namespace korvane {

bool MacroStore::Load(const MacroWork* by, const std::filesystem::path& path) {
    const bool read = book_.load(true, path);
    // Subscribers hear Replaced whether or not the read succeeded; only the caller sees the
    // result.
    Tell(MacroTableChange::Kind::Replaced, -1, by);
    return read;
}

bool MacroStore::Refresh(const MacroWork* by) {
    if (!book_.refresh()) return false;
    Tell(MacroTableChange::Kind::Replaced, -1, by);
    return true;
}

void MacroStore::Restore(const MacroTable& earlier, const MacroWork* by) {
    book_.restore(earlier);
    Tell(MacroTableChange::Kind::Replaced, -1, by);
}

int MacroStore::NewMacro(const MacroWork* by) {
    const int row = book_.newMacro();
    // A negative row means no macro was added, so nothing is told.
    if (row >= 0) Tell(MacroTableChange::Kind::Added, row, by);
    return row;
}

bool MacroStore::Store(int row, const MacroRecord& record, const MacroWork* by) {
    if (!book_.storeRecord(row, record)) return false;
    Tell(MacroTableChange::Kind::Stored, row, by);
    return true;
}

bool MacroStore::Rename(MacroWork& work, int row, std::u16string_view text) {
    if (!work.renameInto(book_, row, text)) return false;
    Tell(MacroTableChange::Kind::Stored, row, &work);
    return true;
}

bool MacroStore::Delete(MacroWork& work, int row) {
    if (!work.deleteRow(book_, row)) return false;
    Tell(MacroTableChange::Kind::Deleted, row, &work);
    return true;
}

}  // namespace korvane
