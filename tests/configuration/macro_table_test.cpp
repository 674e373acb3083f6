/*
 * Checks MacroBook, which holds a macro table read from and saved to a fixed-size file, and
 * MacroWork, the editor state with its working record. Most tests use a fixture whose book points
 * at config/macro.kmq in a temporary folder. Its Fill helper loads the book, then adds named
 * macros through newMacro and renameInto. The tests cover damaged, unreadable and missing files,
 * when the table is read again from disk, name length and slot limits. They also cover deletion
 * with selections held in two editors, and the event list of the working record.
 */
#include "configuration/macro_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "configuration/checksum.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

class MacroBookTest : public ::testing::Test {
protected:
    TempDir dir;
    MacroBook book{dir / "config" / "macro.kmq"};
    MacroWork work;
    std::filesystem::path File() const { return dir / "config" / "macro.kmq"; }

    // A book with macros named after the given texts.
    void Fill(std::initializer_list<std::u16string_view> names) {
        book.load(true);
        for (auto name : names) {
            // newMacro returns the new slot's index, or -1 once the table is full.
            const int index = book.newMacro();
            ASSERT_GE(index, 0);
            ASSERT_TRUE(work.renameInto(book, index, name));
        }
    }
};

std::vector<std::uint8_t> EmptyTableImage() {
    // An empty table is 9204 zero bytes except the last two, which hold ChecksumStart with its low
    // byte first.
    std::vector<std::uint8_t> bytes(9204, 0);
    bytes[9202] = ChecksumStart & 0xFF;
    bytes[9203] = ChecksumStart >> 8;
    return bytes;
}

TEST_F(MacroBookTest, MissingFileBecomesAnEmptyTableOnDisk) {
    EXPECT_FALSE(book.load(true));
    EXPECT_EQ(book.count(), 0);
    // A missing file makes load return false and is written out as the empty table image.
    EXPECT_EQ(ReadBytes(File()), EmptyTableImage());
}

TEST_F(MacroBookTest, RejectedFilesAreReplacedByAnEmptyTable) {
    Fill({u"one"});
    ASSERT_TRUE(book.save());
    const auto valid = ReadBytes(File());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    auto longer = valid;
    longer.push_back(0);
    auto shorter = valid;
    shorter.pop_back();
    auto count101 = EmptyTableImage();
    count101[0] = 101;
    // The checksum is set to ChecksumStart plus 101 so that it matches, leaving the count as the
    // only reason this image is rejected.
    const std::uint16_t sum = ChecksumStart + 101;
    count101[9202] = sum & 0xFF;
    count101[9203] = sum >> 8;
    auto unusedSlotChanged = valid;
    // Flips one bit in a byte that the case name places beyond the count; even a change there gets
    // the file rejected.
    unusedSlotChanged[2 + 92 * 50] ^= 1;
    const Case cases[] = {{"9205 bytes", longer},
                          {"9203 bytes", shorter},
                          {"count 101 with matching checksum", count101},
                          {"byte beyond the count changed", unusedSlotChanged}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), c.bytes);
        // Clears notices left by Fill or by the previous case, so exactly one is counted below.
        book.notices.take();
        EXPECT_FALSE(book.load(true));
        EXPECT_EQ(book.count(), 0);
        EXPECT_TRUE(book.names().empty());
        EXPECT_EQ(ReadBytes(File()), EmptyTableImage());
        // The damaged file is kept beside it (the newest one), and that is said once.
        EXPECT_EQ(ReadBytes(File().string() + ".damaged"), c.bytes);
        const auto notices = book.notices.take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, FileNoticeKind::MacrosKeptAside);
        EXPECT_EQ(notices[0].kept, File().string() + ".damaged");
        // The empty table just written loads cleanly and raises no new notice.
        EXPECT_TRUE(book.load(true));
        EXPECT_TRUE(book.notices.empty());
    }
}

TEST(MacroBook, UnreadableMacroFileIsLeftAlone) {
    test::SharedTempDir dir;
    const auto file = dir / "macro.kmq";
    // As an unprivileged user, since root reads any file.
    EXPECT_TRUE(test::RunInChild(test::Unprivileged, [&] {
        MacroBook book(file);
        book.load(true);
        book.newMacro();
        ASSERT_TRUE(book.save());
        const auto saved = ReadBytes(file);
        ::chmod(file.c_str(), 0);

        MacroBook reader(file);
        // Unlike a damaged file, an unreadable one is neither replaced nor kept aside: the book
        // stays empty and one MacrosUnreadable notice carries the error text.
        EXPECT_FALSE(reader.load(true));
        EXPECT_EQ(reader.count(), 0);
        const auto notices = reader.notices.take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0],
                  (FileNotice{FileNoticeKind::MacrosUnreadable, file, "Permission denied"}));
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(ReadBytes(file), saved);
    }));
}

TEST_F(MacroBookTest, SaveAndLoadRoundTrip) {
    Fill({u"alpha", u"beta"});
    work.working.action.eventCount = 0;
    // The record starts with no events, so this one press event makes eventCount 1 in slot 1.
    work.appendEvent(0x03, true);
    ASSERT_TRUE(book.storeRecord(1, work.working));
    ASSERT_TRUE(book.save());
    MacroBook again(File());
    ASSERT_TRUE(again.load(true));
    EXPECT_EQ(again.names(), (std::vector<std::u16string>{u"alpha", u"beta"}));
    EXPECT_EQ(again.table.slots[1].action.eventCount, 1);
    // Comparing the whole table as bytes also covers every part that names() does not show.
    EXPECT_EQ(std::memcmp(&again.table, &book.table, sizeof(MacroTable)), 0);
}

// The run's one table: read on first use, read again only when the macro file changed on disk
// while nothing is unsaved; a table never read has nothing to save.
TEST_F(MacroBookTest, TheTableIsReadOnceAndAgainOnlyForAChangeOnDisk) {
    MacroBook other(File());
    MacroWork otherWork;
    other.load(true);
    ASSERT_GE(other.newMacro(), 0);
    ASSERT_TRUE(otherWork.renameInto(other, 0, u"first"));
    ASSERT_TRUE(other.save());
    EXPECT_FALSE(book.unsaved());  // never read: an exit writes nothing

    // The first refresh reads the file the other book saved and returns true; a second refresh
    // finds nothing changed.
    EXPECT_TRUE(book.refresh());
    EXPECT_EQ(book.names(), std::vector<std::u16string>{u"first"});
    EXPECT_FALSE(book.refresh());
    EXPECT_FALSE(book.changedOnDisk());

    // A copy of the table as opened, which is put back below the way a cancelled edit puts it
    // back.
    const MacroTable opened = book.table;
    ASSERT_TRUE(work.renameInto(book, 0, u"mine"));
    EXPECT_TRUE(book.unsaved());
    ASSERT_GE(other.newMacro(), 0);
    ASSERT_TRUE(other.save());
    // changedOnDisk reports the other book's save, but the pending rename makes the next refresh
    // return false.
    EXPECT_TRUE(book.changedOnDisk());
    EXPECT_FALSE(book.refresh());  // unsaved work is kept
    EXPECT_EQ(book.names(), std::vector<std::u16string>{u"mine"});

    book.restore(opened);  // a cancelled pop-up
    EXPECT_FALSE(book.unsaved());
    EXPECT_EQ(book.names(), std::vector<std::u16string>{u"first"});
    EXPECT_TRUE(book.refresh());  // nothing unsaved: the changed file is read
    // Two names now, because the other book had added a second macro.
    EXPECT_EQ(book.names().size(), 2u);

    ASSERT_TRUE(work.renameInto(book, 0, u"mine"));
    // Saving over the changed file clears both flags.
    ASSERT_TRUE(book.save());
    EXPECT_FALSE(book.unsaved());
    EXPECT_FALSE(book.changedOnDisk());
}

TEST_F(MacroBookTest, FailedImportKeepsTableAndMacroFile) {
    Fill({u"kept"});
    ASSERT_TRUE(book.save());
    const auto file = ReadBytes(File());
    WriteBytes(dir / "bad.kmq", {1, 2, 3});
    // Loading from another path fails on a 3-byte file and on a missing one, and leaves both the
    // table and the book's own file untouched.
    EXPECT_FALSE(book.load(true, dir / "bad.kmq"));
    EXPECT_FALSE(book.load(true, dir / "missing.kmq"));
    EXPECT_EQ(book.names(), (std::vector<std::u16string>{u"kept"}));
    EXPECT_EQ(ReadBytes(File()), file);
}

TEST_F(MacroBookTest, ExportedTableImportsElsewhere) {
    Fill({u"a", u"b", u"c"});
    // save and load take an optional path, so a table can be exported and imported under another
    // name.
    ASSERT_TRUE(book.save(dir / "export.kmq"));
    MacroBook other(dir / "other.kmq");
    ASSERT_TRUE(other.load(true, dir / "export.kmq"));
    EXPECT_EQ(other.names().size(), 3u);
}

TEST_F(MacroBookTest, NamesAreCutToFifteenUnits) {
    Fill({u"ABCDEFGHIJKLMNOPQRST"});
    // The 20-unit name keeps its first 15 units, and unit 15 holds the zero terminator.
    EXPECT_EQ(book.names()[0], u"ABCDEFGHIJKLMNO");
    EXPECT_EQ(book.table.slots[0].name.unit(15), 0);
    // renameInto refuses an empty name and any index outside 0 to count() - 1; here the count is
    // 1.
    EXPECT_FALSE(work.renameInto(book, 0, u""));
    EXPECT_FALSE(work.renameInto(book, 1, u"x"));
    EXPECT_FALSE(work.renameInto(book, -1, u"x"));
}

TEST_F(MacroBookTest, ListingForcesTheTerminator) {
    Fill({u"abc"});
    auto& name = book.table.slots[0].name;
    // Overwrites the name bytes with no terminator; after saving and loading, names() still stops
    // at 15 units.
    for (int i = 0; i < 32; ++i) name.bytes[i] = 'x';
    ASSERT_TRUE(book.save());
    book.load(true);
    EXPECT_EQ(book.names()[0].size(), 15u);
}

TEST_F(MacroBookTest, NewMacroStopsAtOneHundred) {
    book.load(true);
    // Slots are handed out in order from 0 to MacroSlots - 1; after that newMacro returns -1 and
    // the count stays put.
    for (int i = 0; i < MacroSlots; ++i) ASSERT_EQ(book.newMacro(), i);
    EXPECT_EQ(book.newMacro(), -1);
    EXPECT_EQ(book.count(), MacroSlots);
}

// The editor that deletes stays at its row; another editor of the table follows its macro.
TEST_F(MacroBookTest, DeleteMovesSelectionAsTheListDoes) {
    struct Case {
        const char* name;
        int selected;  // by both editors
        int deleted;
        int expectedRow;  // -1: nothing selected
        std::u16string expectedWorkingName;
        int otherRow;
        std::u16string otherWorkingName;
    };
    // Traced case: both editors select row 1 (b) and row 0 is deleted. The deleting editor stays
    // at row 1, which now holds c, while the other editor follows b to row 0. Deleting index 3 of
    // three fails, so nothing moves.
    const Case cases[] = {
        {"selected last deleted", 2, 2, 1, u"b", 1, u"b"},
        {"lower index deleted", 1, 0, 1, u"c", 0, u"b"},
        {"higher index deleted", 0, 2, 0, u"a", 0, u"a"},
        {"out of range", 1, 3, 1, u"b", 1, u"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({u"a", u"b", u"c"});
        MacroWork other;
        other.select(book, c.selected);
        work.select(book, c.selected);
        // The other editor is told only when the delete succeeded.
        if (work.deleteRow(book, c.deleted)) other.rowDeleted(book, c.deleted);
        EXPECT_EQ(work.selectedRow(), c.expectedRow);
        EXPECT_EQ(work.working.name.get(), c.expectedWorkingName);
        EXPECT_EQ(other.selectedRow(), c.otherRow);
        EXPECT_EQ(other.working.name.get(), c.otherWorkingName);
        EXPECT_EQ(static_cast<int>(book.names().size()), book.count());
    }
    Fill({u"only"});
    work.select(book, 0);
    work.deleteRow(book, 0);
    // Deleting the only macro leaves no row to stay at, so nothing is selected.
    EXPECT_EQ(work.selectedRow(), -1);
    EXPECT_TRUE(book.names().empty());
}

TEST_F(MacroBookTest, DeleteKeepsTheOldLastSlot) {
    Fill({u"a", u"b"});
    book.deleteMacro(0);
    // Later slots shift down by one, and the old last slot keeps its copy of b; only the count
    // marks it as unused.
    EXPECT_EQ(book.table.slots[0].name.get(), u"b");
    EXPECT_EQ(book.table.slots[1].name.get(), u"b");
    EXPECT_EQ(book.count(), 1);
}

TEST_F(MacroBookTest, FindByNameIsExactAndFindsTheFirst) {
    Fill({u"fire", u"Jump", u"fire"});
    // Matching is exact and case-sensitive: the first of the two fire macros is found, jump misses
    // Jump, and an empty name matches nothing.
    EXPECT_EQ(book.findByName(u"fire"), 0);
    EXPECT_EQ(book.findByName(u"jump"), -1);
    EXPECT_EQ(book.findByName(u"Jump"), 1);
    EXPECT_EQ(book.findByName(u""), -1);
}

TEST_F(MacroBookTest, LoadingIntoWorkingRecordKeepsLoopAndRepeat) {
    Fill({u"m"});
    work.working.loopTimes = 0;
    work.working.loopUntilReleased = 1;
    work.working.repeatCount = 5;
    // The name comes from slot 0, while the loopTimes, loopUntilReleased and repeatCount already
    // set in the working record survive the load.
    work.loadIntoWorkingRecord(book, 0);
    EXPECT_EQ(work.working.loopTimes, 0);
    EXPECT_EQ(work.working.loopUntilReleased, 1);
    EXPECT_EQ(work.working.repeatCount, 5);
    EXPECT_EQ(work.working.name.get(), u"m");
}

TEST(WorkingRecord, EventListOperations) {
    MacroWork work;
    // A new working record starts with delay flags 0x05, a fixed delay of 20 and the macro kind.
    EXPECT_EQ(work.working.delayFlags, 0x05);
    EXPECT_EQ(work.working.fixedDelay.get(), 20);
    EXPECT_EQ(work.working.action.kind, KindMacro);
    work.working.action.singleCode = 0x44;
    for (int i = 0; i < MaxEvents; ++i)
        work.appendEvent(static_cast<std::uint8_t>(i + 1), i % 3 == 0);
    const MacroRecord full = work.working;
    work.appendEvent(0x99, true);
    // An append past MaxEvents changes no byte of the record.
    EXPECT_EQ(std::memcmp(&full, &work.working, sizeof full), 0);
    EXPECT_TRUE(work.working.action.isPress(39));
    EXPECT_FALSE(work.working.action.isPress(38));
    // clearEvents zeroes the count and the codes but keeps singleCode and the kind.
    work.clearEvents();
    EXPECT_EQ(work.working.action.eventCount, 0);
    EXPECT_EQ(work.working.action.singleCode, 0x44);
    EXPECT_EQ(work.working.action.kind, KindMacro);
    EXPECT_EQ(work.working.action.eventCodes[0], 0);
}

}  // namespace
}  // namespace korvane
