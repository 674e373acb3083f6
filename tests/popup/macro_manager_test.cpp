// The macro manager on a macro book in a temporary folder, with a port that records what the
// manager asks of its windows.
#include "popup/macro_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "configuration/button_functions.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

constexpr std::uint8_t KeyA = 0x01, KeyB = 0x02, KeyC = 0x03, KeyShift = 0x81;

class RecordingPort : public MacroManagerPort {
public:
    void ShowSettings(const MacroRecord& working) override {
        calls.push_back("settings " + Utf16ToUtf8(working.name.get()));
    }
    void MacroListChanged() override { calls.push_back("menu"); }
    void ScrollSequence(int entry) override { scrolled = entry; }
    void ShowNameEdit(bool shown) override {
        calls.push_back(shown ? "name edit" : "no name edit");
    }
    bool AskDeleteMacro() override {
        calls.push_back("ask delete");
        return deleteAnswer;
    }
    void WarnNoMacroToRecord() override { calls.push_back("warn"); }
    void SetKeyHook(bool on) override { hook = on; }
    void FileWritten(const SaveResult& result) override {
        calls.push_back(result ? "written" : "not written");
    }
    void WarnFileChangedOnDisk() override { calls.push_back("changed on disk"); }
    void Refreshed() override { calls.push_back("refreshed"); }

    std::vector<std::string> calls;
    int scrolled = -2;
    bool hook = false;
    bool deleteAnswer = true;
};

class MacroManagerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    MacroStore store{dir / "config" / "macro.kmq"};
    const MacroBook& book = store.book();
    RecordingPort port;
    MacroManager manager{store, port, false};

    // A macro file with these macros, each holding the press and release of its key, read
    // into the run's table.
    void File(std::initializer_list<std::pair<std::u16string_view, std::uint8_t>> macros) {
        std::filesystem::remove(dir / "config" / "macro.kmq");
        MacroBook writer{dir / "config" / "macro.kmq"};
        writer.load(true);
        for (const auto& [name, key] : macros) {
            const int row = writer.newMacro();
            MacroWork work;
            work.working.name.set(name);
            work.appendEvent(key, true);
            work.appendEvent(key, false);
            ASSERT_TRUE(writer.storeRecord(row, work.working));
        }
        ASSERT_TRUE(writer.save());
        store.Load(nullptr);
        manager.working() = NewWorkingRecord();
    }

    std::vector<std::u16string> Captions() const {
        std::vector<std::u16string> captions;
        for (const auto& entry : manager.entries()) {
            captions.push_back(entry.caption + (entry.press() ? u" down" : u" up"));
        }
        return captions;
    }
    std::vector<std::u16string> Names() const { return book.names(); }
    int Stored(int row) const { return book.table.slots[row].action.eventCount; }

    void Type(std::uint8_t code, std::string_view name) {
        manager.RecordKey(name, code, true);
        manager.RecordKey(name, code, false);
    }
    // Fills the selected macro with `count` entries by recording into an emptied list.
    void RecordEntries(int count) {
        manager.ClickRecord();
        for (int i = 0; i < count; ++i) manager.RecordKey("A", KeyA, i % 2 == 0);
        manager.StopRecording();
    }
};

TEST_F(MacroManagerTest, OpeningSelectsTheButtonsMacroOrTheFirstWithAFreshRecord) {
    File({{u"one", KeyA}, {u"two", KeyB}});
    manager.working().name.set(u"two");
    manager.working().loopTimes = 0;
    manager.working().loopUntilReleased = 1;
    manager.Open();
    EXPECT_EQ(manager.selectedMacro(), 1);
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"B down", u"B up"}));
    EXPECT_EQ(manager.working().loopUntilReleased, 1);  // the button's loop mode stays
    EXPECT_TRUE(manager.Look().loopEnabled);

    manager.working().name.set(u"gone");
    manager.Open();
    EXPECT_EQ(manager.selectedMacro(), 0);
    EXPECT_EQ(manager.working().loopTimes, 1);
    EXPECT_EQ(manager.working().repeatCount, 1);
    EXPECT_EQ(manager.Look().macroCaption, u"one");
    EXPECT_FALSE(port.hook);

    RecordingPort pagePort;
    MacroManager page{store, pagePort, true};
    page.Open();
    EXPECT_FALSE(page.Look().loopEnabled);  // in the page the loop modes stay off
}

TEST_F(MacroManagerTest, AnEmptyTableOffersOnlyNew) {
    manager.Open();
    const ManagerLook look = manager.Look();
    EXPECT_TRUE(look.newEnabled);
    EXPECT_FALSE(look.deleteEnabled);
    EXPECT_FALSE(look.editsEnabled);
    EXPECT_FALSE(look.macroSelectEnabled);
    manager.ClickRecord();
    EXPECT_FALSE(manager.recording());
    EXPECT_EQ(port.calls.back(), "warn");
    EXPECT_FALSE(manager.Commit(true));  // OK without a macro still writes the file
    EXPECT_EQ(port.calls.back(), "written");
}

// A new macro keeps its name only when the name is new; Escape, an empty name and an existing
// name leave the table as it was.
TEST_F(MacroManagerTest, NamingANewMacro) {
    const struct {
        const char* what;
        std::optional<std::u16string> text;
        std::vector<std::u16string> names;
        int selected;
    } cases[] = {
        {"a new name", u"three", {u"one", u"two", u"three"}, 2},
        {"an existing name selects it", u"one", {u"one", u"two"}, 0},
        {"Escape", std::nullopt, {u"one", u"two"}, 1},
        {"an empty name", u"", {u"one", u"two"}, 1},
        {"a long name loses whole characters only",
         u"abcdefghijklmn\U0001F600",
         {u"one", u"two", u"abcdefghijklmn"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        File({{u"one", KeyA}, {u"two", KeyB}});
        manager.Open();
        manager.NewMacro();
        EXPECT_TRUE(manager.naming());
        EXPECT_FALSE(manager.Look().macroSelectVisible);
        EXPECT_FALSE(manager.Look().sequenceEnabled);
        EXPECT_EQ(Names().size(), 3u);
        manager.FinishNaming(c.text ? std::optional<std::u16string_view>(*c.text) : std::nullopt);
        EXPECT_FALSE(manager.naming());
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(book.count(), static_cast<int>(c.names.size()));
        EXPECT_EQ(manager.selectedMacro(), c.selected);
        EXPECT_EQ(manager.Look().macroCaption, c.names[static_cast<std::size_t>(c.selected)]);
        EXPECT_EQ(port.calls.back(),
                  "settings " + Utf16ToUtf8(c.names[static_cast<std::size_t>(c.selected)]));
    }
}

TEST_F(MacroManagerTest, DeletingAsksFirst) {
    File({{u"one", KeyA}, {u"two", KeyB}});
    manager.Open();
    port.deleteAnswer = false;
    manager.DeleteMacro();
    EXPECT_EQ(Names().size(), 2u);
    port.deleteAnswer = true;
    manager.DeleteMacro();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"two"});
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"B down", u"B up"}));
    manager.DeleteMacro();
    EXPECT_EQ(manager.selectedMacro(), -1);
    EXPECT_TRUE(manager.entries().empty());
}

TEST_F(MacroManagerTest, RecordingFromTheButtonReplacesTheSequence) {
    File({{u"one", KeyC}});
    manager.Open();
    manager.ClickRecord();
    EXPECT_TRUE(manager.recording());
    EXPECT_TRUE(port.hook);
    EXPECT_TRUE(manager.entries().empty());
    const ManagerLook look = manager.Look();
    EXPECT_FALSE(look.listEnabled || look.newEnabled || look.commandsEnabled || look.editsEnabled);
    EXPECT_TRUE(look.sequenceEnabled && look.recording);
    Type(KeyA, "A");
    Type(KeyB, "B");
    EXPECT_EQ(port.scrolled, -1);
    manager.ClickRecord();
    EXPECT_FALSE(manager.recording());
    EXPECT_FALSE(port.hook);
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"A down", u"A up", u"B down", u"B up"}));
    EXPECT_EQ(Stored(0), 4);

    // Stopping without a key leaves the stored events.
    manager.ClickRecord();
    manager.ClickRecord();
    EXPECT_EQ(Stored(0), 4);
    EXPECT_EQ(Captions().size(), 4u);
}

// The keys a sequence leaves held: presses without a later release.
std::vector<std::uint8_t> HeldAtEnd(const std::vector<SequenceEntry>& entries) {
    std::vector<std::uint8_t> held;
    for (const SequenceEntry& entry : entries) {
        const auto found = std::find(held.begin(), held.end(), entry.code());
        if (entry.press() && found == held.end()) held.push_back(entry.code());
        if (!entry.press() && found != held.end()) held.erase(found);
    }
    return held;
}

// At its limit a recording stops before a press that leaves no room for the releases still
// owed, so the sequence never ends with a key held.
TEST_F(MacroManagerTest, RecordingStopsAtItsLimitWithNoKeyHeld) {
    const struct {
        const char* what;
        bool delays;
        bool holdShift;
        std::size_t entries;
        std::u16string last;
    } cases[] = {
        {"typing with delays", true, false, 38, u"A up"},
        {"typing without delays", false, false, 40, u"A up"},
        {"typing with Shift held, with delays", true, true, 38, u"L-SHIFT up"},
        {"typing with Shift held, without delays", false, true, 40, u"L-SHIFT up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        File({{u"one", KeyC}});
        manager.Open();
        manager.ClickDelays(c.delays);
        manager.ClickRecord();
        if (c.holdShift) manager.RecordKey("L-SHIFT", KeyShift, true);
        for (int i = 0; i < 50 && manager.recording(); ++i)
            manager.RecordKey("A", KeyA, i % 2 == 0);
        EXPECT_FALSE(manager.recording());
        EXPECT_EQ(manager.entries().size(), c.entries);
        EXPECT_EQ(Captions().back(), c.last);
        EXPECT_EQ(static_cast<std::size_t>(Stored(0)), c.entries);
        EXPECT_TRUE(HeldAtEnd(manager.entries()).empty());
    }
}

// Any other stop adds the releases of the keys the recording left held, at the insertion
// position, the last press first. Entries made through the entry menu stay as made.
TEST_F(MacroManagerTest, StoppingReleasesTheKeysLeftHeld) {
    enum class Stop { Button, Closed, Reopened, Ok };
    struct Key {
        std::string_view name;
        std::uint8_t code;
        bool press;
    };
    const struct {
        const char* what;
        int recordBefore;  // -1: from the record button, emptying the sequence
        std::vector<Key> keys;
        Stop stop;
        std::vector<std::u16string> captions;
    } cases[] = {
        {"the record button while A is held",
         -1,
         {{"B", KeyB, true}, {"B", KeyB, false}, {"A", KeyA, true}},
         Stop::Button,
         {u"B down", u"B up", u"A down", u"A up"}},
        {"the manager closed (a cancel, a page change) while two keys are held",
         -1,
         {{"L-SHIFT", KeyShift, true}, {"A", KeyA, true}},
         Stop::Closed,
         {u"L-SHIFT down", u"A down", u"A up", u"L-SHIFT up"}},
        {"the manager opened again while a key is held",
         -1,
         {{"A", KeyA, true}, {"B", KeyB, true}, {"A", KeyA, false}},
         Stop::Reopened,
         {u"A down", u"B down", u"A up", u"B up"}},
        {"OK while a key is held before an entry, by the entry menu's mouse press",
         1,
         {{"A", KeyA, true}},
         Stop::Ok,
         {u"Left down", u"C down", u"A down", u"A up", u"C up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        File({{u"one", KeyC}});
        manager.Open();
        if (c.recordBefore < 0) {
            manager.ClickRecord();
        } else {
            manager.SelectEntry(0);
            manager.InsertMouse(MouseLeft, MouseInsert::Down);  // no release: stays as made
            manager.SelectEntry(c.recordBefore + 1);
            manager.RecordBefore();
        }
        ASSERT_TRUE(manager.recording());
        for (const Key& key : c.keys) manager.RecordKey(key.name, key.code, key.press);
        switch (c.stop) {
            case Stop::Button:
                manager.ClickRecord();
                break;
            case Stop::Closed:
                manager.Closed();
                break;
            case Stop::Reopened:
                manager.Open();
                break;
            case Stop::Ok:
                manager.StopRecording();
                EXPECT_TRUE(manager.Commit(true));
                break;
        }
        EXPECT_FALSE(manager.recording());
        EXPECT_FALSE(port.hook);
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(static_cast<std::size_t>(Stored(0)), c.captions.size());
    }
}

// Recording before or after an entry inserts there, one entry after another, each selected and
// brought to the middle of the list.
TEST_F(MacroManagerTest, RecordingBeforeOrAfterAnEntry) {
    const struct {
        const char* what;
        int entry;
        bool after;
        std::vector<std::u16string> captions;
    } cases[] = {
        {"before the second", 1, false, {u"C down", u"A down", u"A up", u"C up"}},
        {"after the last", 1, true, {u"C down", u"C up", u"A down", u"A up"}},
        {"after the first", 0, true, {u"C down", u"A down", u"A up", u"C up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        File({{u"one", KeyC}});
        manager.Open();
        manager.SelectEntry(c.entry);
        ASSERT_TRUE(manager.EntryMenuOpens());
        c.after ? manager.RecordAfter() : manager.RecordBefore();
        EXPECT_TRUE(manager.recording());
        EXPECT_FALSE(manager.EntryMenuOpens());  // no entry menu while recording
        Type(KeyA, "A");
        const int last = c.entry + (c.after ? 1 : 0) + 1;
        EXPECT_EQ(manager.selectedEntry(), last);
        EXPECT_EQ(port.scrolled, last);
        manager.StopRecording();
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(Stored(0), 4);
    }
}

TEST_F(MacroManagerTest, TheEntryMenuInsertsMouseEventsBeforeTheSelection) {
    const struct {
        const char* what;
        MouseInsert insert;
        std::vector<std::u16string> captions;
    } cases[] = {
        {"down", MouseInsert::Down, {u"Right down", u"C down", u"C up"}},
        {"up", MouseInsert::Up, {u"Right up", u"C down", u"C up"}},
        {"click", MouseInsert::Click, {u"Right down", u"Right up", u"C down", u"C up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        File({{u"one", KeyC}});
        manager.Open();
        manager.SelectEntry(0);
        manager.InsertMouse(MouseRight, c.insert);
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(manager.entries().front().picture, c.insert == MouseInsert::Up
                                                         ? EntryPicture::MouseRelease
                                                         : EntryPicture::MousePress);
        EXPECT_EQ(static_cast<std::size_t>(Stored(0)), c.captions.size());
    }
    manager.SelectEntry(0);
    manager.DeleteEntry();
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"Right up", u"C down", u"C up"}));
    EXPECT_EQ(Stored(0), 3);
    EXPECT_FALSE(manager.EntryMenuOpens());  // nothing selected after a delete
}

TEST_F(MacroManagerTest, TheEntryMenuStopsInsertingAt39Entries) {
    File({{u"one", KeyC}});
    manager.Open();
    manager.ClickDelays(false);
    RecordEntries(38);
    manager.SelectEntry(0);
    EXPECT_TRUE(manager.EntryMenuOffersInsertion());
    manager.InsertMouse(MouseLeft, MouseInsert::Click);
    EXPECT_EQ(manager.entries().size(), 40u);
    EXPECT_EQ(Stored(0), 40);
    manager.SelectEntry(0);
    manager.DeleteEntry();
    manager.SelectEntry(0);
    EXPECT_TRUE(manager.EntryMenuOpens());
    EXPECT_FALSE(manager.EntryMenuOffersInsertion());  // 39 entries: only Delete
    manager.InsertMouse(MouseLeft, MouseInsert::Down);
    manager.RecordAfter();
    EXPECT_EQ(manager.entries().size(), 39u);
    EXPECT_FALSE(manager.recording());
}

TEST_F(MacroManagerTest, DelayModesAndTheFixedDelay) {
    File({{u"one", KeyC}});
    manager.Open();
    const struct {
        int mode;
        bool checked;
        std::uint8_t flags;  // bits 0 and 1 afterwards
        std::array<bool, 3> shown;
    } clicks[] = {
        {2, true, 0x03, {false, false, true}},  {0, true, 0x01, {true, false, false}},
        {1, true, 0x00, {false, true, false}},  {1, false, 0x01, {true, false, false}},
        {2, false, 0x01, {true, false, false}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.mode);
        manager.ClickDelayMode(c.mode, c.checked);
        EXPECT_EQ(manager.working().delayFlags & 0x03, c.flags);
        EXPECT_EQ(manager.working().delayFlags & DelayNewRecord, DelayNewRecord);
        EXPECT_EQ(manager.Look().delayMode, c.shown);
    }
    const struct {
        std::u16string text;
        std::optional<int> shown;
        int stored;
    } edits[] = {
        {u"5000", 1000, 1000}, {u"0", 1, 1}, {u"", std::nullopt, 1}, {u"250", std::nullopt, 250}};
    for (const auto& e : edits) {
        EXPECT_EQ(manager.FixedDelayEdited(e.text), e.shown);
        EXPECT_EQ(manager.working().fixedDelay.get(), e.stored);
    }
    manager.ClickLoopMode(1);
    EXPECT_EQ(manager.Look().loopMode, (std::array<bool, 3>{false, true, false}));
}

// Codes below 142 that name no key keep an entry with their number, so a commit keeps them;
// codes the device cannot translate get none.
TEST_F(MacroManagerTest, UnnamedCodesKeepTheirEntries) {
    File({{u"one", KeyC}});
    MacroBook writer{dir / "config" / "macro.kmq"};
    writer.load(true);
    MacroRecord& slot = writer.table.slots[0];
    slot.action.eventCodes[1] = 0x8C;
    slot.action.eventCodes[2] = 0xF0;
    slot.action.eventCount = 3;
    ASSERT_TRUE(writer.save());
    manager.Open();
    EXPECT_EQ(Captions(), (std::vector<std::u16string>{u"C down", u"0x8C up"}));
    EXPECT_TRUE(manager.Commit(false));
    EXPECT_EQ(Stored(0), 2);
    EXPECT_EQ(book.table.slots[0].action.eventCodes[1], 0x8C);
    EXPECT_EQ(EntryOfEvent(0x00, true)->caption, u"0x00");
    EXPECT_FALSE(EntryOfEvent(0x8E, true));
}

TEST_F(MacroManagerTest, ImportShowsTheSameListAsTheExport) {
    File({{u"one", KeyA}, {u"two", KeyB}});
    manager.Open();
    const auto exported = dir / "out.kmq";
    ASSERT_TRUE(manager.Export(exported));
    manager.NewMacro();
    manager.FinishNaming(u"three");
    EXPECT_TRUE(manager.Import(exported));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_EQ(manager.selectedMacro(), -1);  // "three" is not in the imported table

    const auto damaged = dir / "damaged.kmq";
    test::WriteBytes(damaged, std::vector<std::uint8_t>(100, 1));
    EXPECT_FALSE(manager.Import(damaged));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"two"}));
}

// One macro table for the run: leaving the Macro page and coming back, or opening the pop-up
// manager, keeps what was not saved. A macro file changed on disk is read again only while
// nothing is unsaved, and saving over such a change says so first.
TEST_F(MacroManagerTest, ReopeningKeepsWhatWasNotSaved) {
    File({{u"one", KeyA}});
    manager.Open();
    manager.NewMacro();
    manager.FinishNaming(u"m1");
    manager.ClickRecord();
    Type(KeyA, "A");
    Type(KeyB, "B");
    manager.ClickRecord();
    const std::vector<std::u16string> recorded{u"A down", u"A up", u"B down", u"B up"};
    manager.Closed();  // another page
    manager.Open();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"m1"}));
    EXPECT_EQ(manager.selectedMacro(), 1);
    EXPECT_EQ(Captions(), recorded);
    manager.Open();  // the pop-up manager
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"m1"}));
    EXPECT_TRUE(book.unsaved());

    MacroBook other{dir / "config" / "macro.kmq"};
    other.load(true);
    MacroWork otherWork;
    ASSERT_TRUE(otherWork.renameInto(other, other.newMacro(), u"other"));
    ASSERT_TRUE(other.save());
    manager.Open();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"m1"}));
    port.calls.clear();
    EXPECT_TRUE(manager.Commit(true));
    EXPECT_EQ(port.calls, (std::vector<std::string>{"changed on disk", "written"}));

    ASSERT_TRUE(other.save());  // changed on disk with nothing unsaved: read again
    manager.Open();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"other"}));
}

// A macro being named when the page goes is dropped as by Escape; the other macros stay, and
// the selection of another editor of the table is its own.
TEST_F(MacroManagerTest, LeavingWhileNamingDropsOnlyTheNewMacro) {
    File({{u"one", KeyA}, {u"two", KeyB}});
    manager.Open();
    manager.NewMacro();
    MacroWork popupSelection;
    popupSelection.select(book, 0);  // the pop-up's macro selection chose another row meanwhile
    manager.Closed();
    EXPECT_FALSE(manager.naming());
    EXPECT_EQ(port.calls.back(), "settings two");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"two"}));
}

// The Macro page's manager and the pop-up's edit one table, each with its own working record
// and selection: what one changes, the other shows at once, and its selection stays on its
// macro while rows move.
TEST_F(MacroManagerTest, ChangesOfAnotherPlacementRefreshTheRows) {
    File({{u"one", KeyA}, {u"two", KeyB}, {u"three", KeyC}});
    RecordingPort pagePort;
    MacroManager page{store, pagePort, true};
    page.Open();
    page.SelectMacro(2);
    manager.Open();
    EXPECT_EQ(manager.selectedMacro(), 0);

    pagePort.calls.clear();
    manager.DeleteMacro();  // "one", in the pop-up
    EXPECT_EQ(page.selectedMacro(), 1);
    EXPECT_EQ(page.working().name.get(), u"three");
    EXPECT_EQ(page.Look().macroCaption, u"three");
    EXPECT_EQ(page.entries().front().caption, u"C");
    EXPECT_EQ(pagePort.calls.back(), "refreshed");

    manager.SelectMacro(1);  // "three", the page's macro, goes too
    manager.DeleteMacro();
    EXPECT_EQ(page.selectedMacro(), 0);
    EXPECT_EQ(page.working().name.get(), u"two");

    manager.NewMacro();
    manager.FinishNaming(u"four");
    manager.ClickRecord();
    Type(KeyA, "A");
    manager.ClickRecord();
    EXPECT_EQ(page.book().names(), (std::vector<std::u16string>{u"two", u"four"}));
    page.SelectMacro(1);
    EXPECT_EQ(page.entries().size(), 2u);

    // The pop-up's cancel puts the table back: the page finds its macro by name.
    const MacroTable opened = book.table;
    page.SelectMacro(0);
    manager.SelectMacro(0);
    manager.DeleteMacro();
    EXPECT_EQ(page.working().name.get(), u"four");
    store.Restore(opened, manager.editor());
    EXPECT_EQ(page.selectedMacro(), 1);
    EXPECT_EQ(page.working().name.get(), u"four");
}

// The delay settings go into the macro's slot on each edit, so choosing another macro before
// saving keeps them.
TEST_F(MacroManagerTest, DelaySettingsGoIntoTheMacrosSlotOnEachEdit) {
    File({{u"one", KeyA}, {u"two", KeyB}});
    manager.Open();
    manager.ClickDelayMode(2, true);
    manager.FixedDelayEdited(u"300");
    manager.ClickDelays(false);
    manager.SelectMacro(1);
    EXPECT_EQ(manager.working().fixedDelay.get(), 20);
    manager.SelectMacro(0);
    EXPECT_EQ(manager.working().delayFlags, DelayFixed | DelayNewRecord);
    EXPECT_EQ(manager.working().fixedDelay.get(), 300);
    EXPECT_FALSE(manager.Look().delaysChecked);
    EXPECT_EQ(manager.Look().delayMode, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(book.table.slots[1].delayFlags, DelayOn | DelayNewRecord);
}

// The page's cancel drops what was not saved; OK keeps it in the file.
TEST_F(MacroManagerTest, CancelInThePageRereadsTheFile) {
    File({{u"one", KeyA}});
    manager.Open();
    manager.NewMacro();
    manager.Reload();  // a cancel while naming drops the new macro and its name edit
    EXPECT_FALSE(manager.naming());
    EXPECT_EQ(port.calls.back(), "settings one");
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"one"});
    manager.NewMacro();
    manager.FinishNaming(u"two");
    manager.Reload();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"one"});
    manager.NewMacro();
    manager.FinishNaming(u"two");
    EXPECT_TRUE(manager.Commit(true));
    manager.Reload();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_EQ(manager.selectedMacro(), 1);
}

}  // namespace
}  // namespace korvane
