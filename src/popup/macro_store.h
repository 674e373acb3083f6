#pragma once
// The run's one macro table and its file, shared by the editors of the table (the Macro page's
// manager and the pop-up window's): every change goes through here and is told to the other
// editors, which refresh their rows. Each editor keeps its own working record and selection
// (MacroWork).

#include <filesystem>
#include <functional>
#include <string_view>

#include "configuration/macro_table.h"
#include "device/notifier.h"

namespace korvane {

struct MacroTableChange {
    enum class Kind {
        Replaced,  // read, imported or put back: rows may differ anywhere
        Added,     // a row at the end
        Stored,    // `row` took a record
        Deleted,   // `row` went; the rows after it moved up
    };
    Kind kind = Kind::Replaced;
    int row = -1;
    const MacroWork* by = nullptr;  // the editor that made the change, by its working record
};

class MacroStore {
public:
    explicit MacroStore(std::filesystem::path macroFile) : book_(std::move(macroFile)) {}

    const MacroBook& book() const { return book_; }
    FileNotices& notices() { return book_.notices; }
    // The listener hears every change, also its own (see MacroTableChange::by).
    [[nodiscard]] Subscription Subscribe(std::function<void(const MacroTableChange&)> listener) {
        return changes_.Subscribe(std::move(listener));
    }

    // See MacroBook::load (with the names refilled), refresh and restore.
    bool Load(const MacroWork* by, const std::filesystem::path& path = {});
    bool Refresh(const MacroWork* by);
    void Restore(const MacroTable& earlier, const MacroWork* by);
    int NewMacro(const MacroWork* by);
    bool Store(int row, const MacroRecord& record, const MacroWork* by);
    // The editor's working record, named `text`, goes into `row` (see MacroWork::renameInto).
    bool Rename(MacroWork& work, int row, std::u16string_view text);
    // The editor's selection stays at its row (see MacroWork::deleteRow).
    bool Delete(MacroWork& work, int row);
    // An empty path is the macro file, any other an export (see MacroBook::save).
    SaveResult Save(const std::filesystem::path& path = {}) { return book_.save(path); }
    bool unsaved() const { return book_.unsaved(); }
    bool changedOnDisk() const { return book_.changedOnDisk(); }

private:
    void Tell(MacroTableChange::Kind kind, int row, const MacroWork* by) const {
        changes_.Notify(MacroTableChange{kind, row, by});
    }

    MacroBook book_;
    Notifier<MacroTableChange> changes_;
};

}  // namespace korvane
