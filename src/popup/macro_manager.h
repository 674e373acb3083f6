#pragma once
// The macro manager without Qt: the model of one placement's editing of the run's macro table,
// the pop-up window's "skin_macro_manager_pop.ini" or the main window's Macro page. It holds its
// own working record and selection, the key-sequence entries, naming and recording; the widgets
// of its placement draw what it holds and pass the user's actions in. A change that another
// placement makes to the table refreshes it. The keyboard recorder's rules live here too.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/macro_table.h"
#include "popup/macro_store.h"

namespace korvane {

// State pictures of the key-sequence list; the third is never shown.
enum class EntryPicture {
    KeyPress = 0,
    KeyRelease = 1,
    Unused = 2,
    MousePress = 3,
    MouseRelease = 4
};

// Event word: the low byte is the event code, bit 8 is set for a press.
inline constexpr std::uint16_t PressBit = 0x100;

struct SequenceEntry {
    std::u16string caption;
    std::uint16_t eventWord = 0;
    EntryPicture picture = EntryPicture::KeyPress;

    std::uint8_t code() const { return static_cast<std::uint8_t>(eventWord & 0xFF); }
    bool press() const { return (eventWord & PressBit) != 0; }
    bool operator==(const SequenceEntry&) const = default;
};

// The entry of one event. Codes below 142 that name neither a key nor a mouse button (the
// device translates each of them) get a hexadecimal caption, so that they survive a commit;
// higher codes get none.
std::optional<SequenceEntry> EntryOfEvent(std::uint8_t code, bool press);

// Entries of the sequence menu that insert mouse-button events.
enum class MouseInsert { Down, Up, Click };

// Limits of the key-sequence list: the entry menu offers recording and mouse events below
// MenuInsertLimit entries; recording stops at RecordLimitWithDelays entries while delays are on,
// else at MaxEvents.
inline constexpr int MenuInsertLimit = 39;
inline constexpr int RecordLimitWithDelays = 39;
// Bounds of the manager's edits.
inline constexpr int ManagerTimesMinimum = 1;
inline constexpr int ManagerTimesMaximum = 255;
inline constexpr int FixedDelayMinimum = 1;
inline constexpr int FixedDelayMaximum = 1000;

// What the manager asks of the windows that show it.
class MacroManagerPort {
public:
    virtual ~MacroManagerPort() = default;
    // The working record was shown anew: the name, times and fixed-delay edits take its texts.
    virtual void ShowSettings(const MacroRecord& working) = 0;
    // The list of macros changed: the macro menu is rebuilt.
    virtual void MacroListChanged() = 0;
    // Scrolls the key-sequence list so that `entry` comes to its middle; -1: to its end.
    virtual void ScrollSequence(int entry) = 0;
    // The name edit shows and takes the focus (a new macro is being named), or goes.
    virtual void ShowNameEdit(bool shown) = 0;
    // The skinned question before a macro is deleted; true to delete.
    virtual bool AskDeleteMacro() = 0;
    // The skinned notice that recording needs a chosen macro.
    virtual void WarnNoMacroToRecord() = 0;
    // The keyboard tap on (recording) or off, as wished.
    virtual void SetKeyHook(bool on) = 0;
    // The macro file or an export was written, or could not be.
    virtual void FileWritten(const SaveResult& result) = 0;
    // The macro file changed on disk since it was read: saving now replaces that change.
    virtual void WarnFileChangedOnDisk() = 0;
    // Another placement changed the table: the manager shows its rows anew.
    virtual void Refreshed() = 0;
};

// What the manager's skin elements show: enabled and checked states, by element.
struct ManagerLook {
    bool listEnabled = false;      // the list of names
    bool sequenceEnabled = false;  // the key-sequence lists
    bool editsEnabled = false;     // times and fixed-delay edits
    bool newEnabled = false;
    bool deleteEnabled = false;
    bool delayEnabled = false;     // the delay check box and the three delay modes
    bool loopEnabled = false;      // the three loop modes (the pop-up only)
    bool commandsEnabled = false;  // import, export, OK
    bool macroSelectEnabled = false;
    bool macroSelectVisible = true;
    bool recording = false;
    bool delaysChecked = false;       // "BUTTON_Delay_ON_OFF"
    std::array<bool, 3> delayMode{};  // on, off, fixed
    std::array<bool, 3> loopMode{};   // times, until pressed, until released
    std::u16string macroCaption;      // "Macro_Select"

    bool operator==(const ManagerLook&) const = default;
};

class MacroManager {
public:
    // `inPage`: the Macro page's placement, whose loop modes stay as they are.
    MacroManager(MacroStore& store, MacroManagerPort& port, bool inPage);

    // Opens the manager on the run's macro table (read again only when the macro file changed
    // on disk while nothing is unsaved). The macro named as the working record is selected,
    // else a fresh record and the first macro.
    void Open();
    const MacroBook& book() const { return store_.book(); }
    // The working record, which the pop-up's OK gives to the button.
    MacroRecord& working() { return work_.working; }
    const MacroRecord& working() const { return work_.working; }
    int selectedMacro() const { return selectedRow(); }
    // Who changed the table, as MacroTableChange::by says.
    const MacroWork* editor() const { return &work_; }

    const std::vector<SequenceEntry>& entries() const { return entries_; }
    int selectedEntry() const { return selectedEntry_; }
    void SelectEntry(int entry);
    bool recording() const { return recording_; }
    bool naming() const { return naming_; }
    int insertion() const { return insertion_; }
    ManagerLook Look() const;

    // Selecting a row of the macros (-1: none) loads it into the working record and shows it.
    void SelectMacro(int row);
    // OK (with save) or an entry change (without): the list goes into the selected macro's
    // slot. False with more than 40 entries or no selected macro; with save the macro file is
    // written either way.
    bool Commit(bool save);
    // The Macro page's cancel: what was not saved is dropped, and the file read again.
    void Reload();
    // OK or cancel ended the manager, or its placement went: a recording stops and keeps its
    // entries, a macro being named is dropped as by Escape, and the keyboard tap goes.
    void Closed();

    // Commands of the manager's elements.
    void NewMacro();
    // Enter (with the text) or Escape (none) in the name edit.
    void FinishNaming(std::optional<std::u16string_view> text);
    void DeleteMacro();
    void ClickRecord();
    void ClickDelays(bool checked);
    // 0 "BUTTON_Delay_ON", 1 "BUTTON_Delay_OFF", 2 "BUTTON_Delay_ON_FIXED", with the element's
    // checked state after the click.
    void ClickDelayMode(int mode, bool checked);
    // 0 number of times, 1 until pressed again, 2 until released.
    void ClickLoopMode(int mode);
    // The fixed-delay edit changed: its value is bounded and stored. Gives the bound that must
    // replace the text, if any.
    std::optional<int> FixedDelayEdited(std::u16string_view text);

    // The entry menu of the key-sequence list: whether it opens for the selected entry, and
    // whether it offers recording and mouse events (else only Delete).
    bool EntryMenuOpens() const;
    bool EntryMenuOffersInsertion() const;
    void RecordBefore();
    void RecordAfter();
    void InsertMouse(std::uint8_t code, MouseInsert what);
    void DeleteEntry();

    // A key while recording: its entry goes in at the insertion position, and recording
    // stops at the limit, before a press that leaves no room for its release.
    void RecordKey(std::string_view name, std::uint8_t code, bool press);
    // Stops a recording; keys it left held get their releases (see ReleaseHeldKeys).
    void StopRecording();

    bool Import(const std::filesystem::path& file);
    SaveResult Export(const std::filesystem::path& file);

private:
    // Another placement changed the table: the selection follows (see MacroWork::rowDeleted).
    void TableChanged(const MacroTableChange& change);
    void ShowWorkingRecord(bool withSettings);
    // The macro named as the working record is selected, else a fresh record and row 0.
    void SelectNamedMacro();
    void SetRecording(bool on);
    void InsertEntry(int index, SequenceEntry entry);
    void StartRecordingAt(int insertion);
    // The recorded presses still held get their releases at the insertion position, the last
    // press first; a press without room for its release is dropped.
    void ReleaseHeldKeys();
    // The user changed a delay setting: it goes into the selected macro's slot at once.
    void StoreDelaySettings();
    int selectedRow() const;

    // A press this recording made whose release it has not seen.
    struct HeldKey {
        int entry;
        std::uint8_t code;
        std::u16string caption;
    };

    MacroStore& store_;
    MacroManagerPort& port_;
    const bool inPage_;
    MacroWork work_;
    Subscription watch_;
    std::vector<SequenceEntry> entries_;
    int selectedEntry_ = -1;
    bool recording_ = false;
    bool naming_ = false;
    int namingRow_ = -1;
    bool delaysChecked_ = false;
    int insertion_ = -1;
    std::vector<HeldKey> held_;
};

}  // namespace korvane
