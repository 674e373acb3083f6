/*
 * Tests the popup-mode logic that turns a MacroRecord into a ModeDisplay, commits ModeInputs back
 * into the record, toggles None and the modifiers, stores repeat styles in the loop bytes, bounds
 * edit text, and picks macros from a MacroStore file. Records are built with the support helpers
 * KeyCombination and Record. Results are checked as event lists, the flag bytes in name.bytes
 * (byte 0 for None, bytes 1 to 4 for the four modifiers) and English labels. CommitTest reuses one
 * MacroWork, so each case assigns the working record first. The macro-selection tests write the
 * file with Save before OpenMacroSelection, and open it before committing.
 */
#include "popup/popup_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "configuration/button_functions.h"
#include "configuration/checksum.h"
#include "support/macro_records.h"
#include "support/temp_dir.h"
#include "ui/button_label.h"

namespace korvane {
namespace {

using test::Event;
using test::KeyCombination;
using test::Record;
using test::TempDir;

// Event codes fed to the helpers; the three modifier codes are the ones a committed combination is
// expected to press and release.
constexpr std::uint8_t KeyA = 0x01;
constexpr std::uint8_t KeyB = 0x02;
constexpr std::uint8_t KeyF1 = 0x45;
constexpr std::uint8_t Ctrl = 0x7F;
constexpr std::uint8_t Shift = 0x81;
constexpr std::uint8_t Alt = 0x83;

// Reads only the first eventCount slots, taking the press or release flag from isPress(i), so
// slots past the count never affect a comparison.
std::vector<Event> Events(const MacroRecord& record) {
    std::vector<Event> events;
    for (int i = 0; i < record.action.eventCount; ++i) {
        events.push_back({record.action.eventCodes[i], record.action.isPress(i)});
    }
    return events;
}

// Narrows each UTF-16 unit to one char, so the expected labels must be plain ASCII.
std::string Label(const MacroRecord& record, PopupMode mode) {
    std::string text;
    for (char16_t c : ButtonActionLabel(record, mode, Language::English)) {
        text += static_cast<char>(c);
    }
    return text;
}

// Argument order is key, times, mouse button index, None checked, modifiers enabled, then the
// checks for Ctrl, Shift, Alt and Super.
ModeDisplay Display(KeyEditValue key, int times, int button, bool none, bool enabled,
                    std::array<bool, 4> modifiers) {
    return {key, times, button, none, enabled, modifiers};
}

// With a nonzero singleCode a fire key shows that code and 0 times, whatever its repeatCount (7
// here). Otherwise it shows its first event and the repeat count. Mouse buttons show as index 0
// for left, 1 for right and 2 for middle, with left when nothing is known.
TEST(PopupModesTest, DisplayReadsKeyTimesButtonAndModifiers) {
    const struct {
        const char* what;
        MacroRecord record;
        ModeDisplay expected;
    } cases[] = {
        {"Ctrl+Shift+A",
         KeyCombination({0, 1, 1, 0, 0}, {{Ctrl, true},
                                          {Shift, true},
                                          {KeyA, true},
                                          {KeyA, false},
                                          {Shift, false},
                                          {Ctrl, false}}),
         Display({"A", KeyA}, 0, 0, false, true, {true, true, false, false})},
        {"modifiers only: the key index points past the events",
         KeyCombination({0, 1, 0, 1, 0}, {{Ctrl, true}, {Alt, true}, {Alt, false}, {Ctrl, false}}),
         Display({}, 0, 0, false, true, {true, false, true, false})},
        {"None keeps the modifiers disabled and clear whatever their flags",
         KeyCombination({1, 1, 1, 0, 0}, {{KeyF1, true}, {KeyF1, false}}),
         Display({"F1", KeyF1}, 0, 0, true, false, {})},
        {"no events: no key", KeyCombination({0, 0, 0, 0, 0}, {}),
         Display({}, 0, 0, false, true, {})},
        {"keyboard fire key with singleCode: 0 times",
         Record(KindKeyboardFireKey, KeyB, {{KeyA, true}, {KeyA, false}}, 7),
         Display({"B", KeyB}, 0, 0, false, true, {})},
        {"keyboard fire key with events: their key and the repeat count",
         Record(KindKeyboardFireKey, 0, {{KeyA, true}, {KeyA, false}}, 3),
         Display({"A", KeyA}, 3, 0, false, true, {})},
        {"keyboard fire key without key keeps the repeat count",
         Record(KindKeyboardFireKey, 0, {}, 4), Display({}, 4, 0, false, true, {})},
        {"keyboard fire key on a mouse code shows no key",
         Record(KindKeyboardFireKey, MouseRight, {}), Display({}, 0, 0, false, true, {})},
        {"mouse fire key right button, 0 times", Record(KindMouseFireKey, MouseRight, {}, 5),
         Display({}, 0, 1, false, true, {})},
        {"mouse fire key middle button from its events",
         Record(KindMouseFireKey, 0, {{MouseMiddle, true}, {MouseMiddle, false}}, 2),
         Display({}, 2, 2, false, true, {})},
        {"mouse fire key without events: left and 0 times", Record(KindMouseFireKey, 0, {}, 9),
         Display({}, 0, 0, false, true, {})},
    };
    for (const auto& c : cases) {
        // Tags every failure with the case text, so one failing case among many can be identified.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DisplayOfRecord(c.record), c.expected);
    }
}

class CommitTest : public ::testing::Test {
protected:
    MacroWork work;

    // The defaults are empty times text, no modifiers, None off and mouse menu tag 0.
    ModeInputs Inputs(std::uint8_t key, std::u16string_view times = u"",
                      std::array<bool, 4> modifiers = {}, bool none = false, int button = 0) {
        ModeInputs inputs;
        inputs.keyCode = key;
        inputs.timesText = times;
        inputs.modifiersChecked = modifiers;
        inputs.noneChecked = none;
        inputs.mouseButton = button;
        return inputs;
    }
};

// Checked modifiers are pressed in the order Ctrl, Shift, Alt, then the key, and everything is
// released in reverse: Ctrl+Shift+A gives six events. With None on, the Ctrl check adds no event
// and leaves byte 1 at 0, while bytes 0 and 2 keep their 1.
TEST_F(CommitTest, KeyCombinationsCommitPressesInOrderAndReleasesInReverse) {
    const struct {
        const char* what;
        MacroRecord before;
        ModeInputs inputs;
        std::vector<Event> events;
        std::array<std::uint8_t, 5> flags;
        std::string label;
    } cases[] = {
        {"Ctrl+Shift+A",
         KeyCombination({0, 0, 0, 0, 0}, {}),
         Inputs(KeyA, u"", {true, true, false, false}),
         {{Ctrl, true}, {Shift, true}, {KeyA, true}, {KeyA, false}, {Shift, false}, {Ctrl, false}},
         {0, 1, 1, 0, 0},
         "Ctrl+Shift+A"},
        {"Ctrl and Alt without a key",
         KeyCombination({0, 0, 0, 0, 0}, {}),
         Inputs(0, u"", {true, false, true, false}),
         {{Ctrl, true}, {Alt, true}, {Alt, false}, {Ctrl, false}},
         {0, 1, 0, 1, 0},
         "Ctrl+Alt"},
        {"None with F1: the checked modifiers neither contribute nor change their flags",
         KeyCombination({1, 0, 1, 0, 0}, {}),
         Inputs(KeyF1, u"", {true, false, false, false}, true),
         {{KeyF1, true}, {KeyF1, false}},
         {1, 0, 1, 0, 0},
         "F1"},
        {"unchecking clears a modifier's flag",
         KeyCombination({0, 1, 1, 1, 1}, {{KeyA, true}, {KeyA, false}}),
         Inputs(KeyB, u"", {false, false, false, false}),
         {{KeyB, true}, {KeyB, false}},
         {0, 0, 0, 0, 0},
         "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work.working = c.before;
        // An ASSERT ends the whole test, not just this case, so later checks never read an
        // uncommitted record.
        ASSERT_TRUE(CommitKeyMode(work, c.inputs));
        EXPECT_EQ(Events(work.working), c.events);
        // Compares the five flag bytes one at a time, streaming the index so a failure names the
        // byte.
        for (int b = 0; b < 5; ++b) EXPECT_EQ(work.working.name.bytes[b], c.flags[b]) << b;
        EXPECT_EQ(Label(work.working, PopupMode::KeyCombination), c.label);
    }
}

// A false return must leave every byte unchanged, checked through the full BytesOf image. Under
// None, checked modifiers don't count as something to send. A keyboard fire key with no key fails
// even with times given. KindMacro has no key mode at all.
TEST_F(CommitTest, NothingToSendLeavesTheRecordAsItWas) {
    const struct {
        const char* what;
        MacroRecord before;
        ModeInputs inputs;
    } cases[] = {
        {"combination without key and modifier",
         KeyCombination({0, 1, 0, 0, 0}, {{KeyA, true}, {KeyA, false}}), Inputs(0)},
        {"combination with None and only modifiers checked", KeyCombination({1, 0, 0, 0, 0}, {}),
         Inputs(0, u"", {true, true, true, true}, true)},
        {"keyboard fire key without key",
         Record(KindKeyboardFireKey, KeyA, {{KeyB, true}, {KeyB, false}}, 2), Inputs(0, u"3")},
        {"a kind without a mode of its own", Record(KindMacro, 0, {{KeyA, true}}), Inputs(KeyA)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work.working = c.before;
        EXPECT_FALSE(CommitKeyMode(work, c.inputs));
        EXPECT_TRUE(std::ranges::equal(BytesOf(work.working), BytesOf(c.before)));
    }
}

// Builds times press and release pairs of one code, the event shape of a repeated fire key.
std::vector<Event> Pairs(std::uint8_t code, int times) {
    std::vector<Event> events;
    for (int i = 0; i < times; ++i) {
        events.push_back({code, true});
        events.push_back({code, false});
    }
    return events;
}

// Times above 0 clear singleCode, store the count and write that many pairs. Times of 0, or text
// that is no number, put the key in singleCode with count 0 and keep the old KeyB events. 25 is
// cut to 20. Mouse menu tag 1 is right, 2 is middle, and any other tag (7 here) is left.
TEST_F(CommitTest, FireKeysRepeatUpToTwentyTimesOrPlayTheirSingleCode) {
    const std::vector<Event> old = {{KeyB, true}, {KeyB, false}};
    const MacroRecord keyboard = Record(KindKeyboardFireKey, 0, {{KeyB, true}, {KeyB, false}}, 1);
    const MacroRecord mouse = Record(KindMouseFireKey, 0, {{KeyB, true}, {KeyB, false}}, 1);
    const struct {
        const char* what;
        MacroRecord before;
        ModeInputs inputs;
        std::uint8_t singleCode;
        std::uint8_t repeatCount;
        std::vector<Event> events;
        std::string label;
    } cases[] = {
        {"key A 3 times", keyboard, Inputs(KeyA, u"3"), 0, 3, Pairs(KeyA, 3), "A"},
        {"key A 0 times keeps the old events", keyboard, Inputs(KeyA, u"0"), KeyA, 0, old, "A"},
        {"times that are no number count as 0", keyboard, Inputs(KeyA, u""), KeyA, 0, old, "A"},
        {"25 times are cut to 20", keyboard, Inputs(KeyA, u"25"), 0, 20, Pairs(KeyA, 20), "A"},
        {"right button 0 times", mouse, Inputs(0, u"0", {}, false, 1), MouseRight, 0, old,
         "RB Click"},
        {"middle button twice", mouse, Inputs(0, u"2", {}, false, 2), 0, 2, Pairs(MouseMiddle, 2),
         "MB Click"},
        {"an unknown menu tag is the left button", mouse, Inputs(0, u"1", {}, false, 7), 0, 1,
         Pairs(MouseLeft, 1), "LB Click"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work.working = c.before;
        ASSERT_TRUE(CommitKeyMode(work, c.inputs));
        EXPECT_EQ(work.working.action.singleCode, c.singleCode);
        EXPECT_EQ(work.working.repeatCount, c.repeatCount);
        EXPECT_EQ(Events(work.working), c.events);
        // The label depends on the mode passed in, so the mode is chosen from the record's
        // original kind.
        const PopupMode mode = c.before.action.kindLow() == KindMouseFireKey
                                   ? PopupMode::MouseFireKey
                                   : PopupMode::KeyboardFireKey;
        EXPECT_EQ(Label(work.working, mode), c.label);
    }
}

// Round trip: right button with 0 times displays as button 1 and 0 times; F1 with 3 times displays
// as F1 and 3.
TEST_F(CommitTest, ACommittedRecordShowsWhatWasEntered) {
    work.working = Record(KindMouseFireKey, 0, {});
    ASSERT_TRUE(CommitKeyMode(work, Inputs(0, u"0", {}, false, 1)));
    EXPECT_EQ(DisplayOfRecord(work.working), Display({}, 0, 1, false, true, {}));

    work.working = Record(KindKeyboardFireKey, 0, {});
    ASSERT_TRUE(CommitKeyMode(work, Inputs(KeyF1, u"3")));
    EXPECT_EQ(DisplayOfRecord(work.working), Display({"F1", KeyF1}, 3, 0, false, true, {}));
}

// ClickNone(true) only changes what is shown: ClickNone(false) still reads Ctrl and Super back
// from the stored 1,0,0,1. The ClickModifier indices match the flag bytes, so setting 2 and
// clearing 1 turns bytes 1 to 4 into 0,1,0,1, which shows Shift and Super.
TEST(PopupModesTest, NoneDisablesAndClearsTheModifiersAndGivesThemBack) {
    MacroRecord record = KeyCombination({0, 1, 0, 0, 1}, {});
    EXPECT_EQ(ClickNone(record, true), Display({}, 0, 0, true, false, {}));
    EXPECT_EQ(ClickNone(record, false), Display({}, 0, 0, false, true, {true, false, false, true}));
    ClickModifier(record, 2, true);
    ClickModifier(record, 1, false);
    EXPECT_EQ(ClickNone(record, false), Display({}, 0, 0, false, true, {false, true, false, true}));
}

// A key pressed with modifiers held sets those besides the clicked ones and clears "None" (and
// the modifiers it kept); with none held nothing changes.
TEST(PopupModesTest, AKeyPressedWithModifiersHeldSetsThoseModifiers) {
    // In the first case Alt's byte 3 was set under None and is dropped along with None, leaving
    // only the held Ctrl and Shift in bytes 1 and 2.
    const struct {
        const char* what;
        std::array<std::uint8_t, 5> flags;
        HeldModifiers held;
        std::optional<ModeDisplay> display;
        std::array<std::uint8_t, 5> flagsAfter;
    } cases[] = {
        {"Ctrl and Shift held, None set",
         {1, 0, 0, 1, 0},
         {true, true, false, false},
         Display({}, 0, 0, false, true, {true, true, false, false}),
         {0, 1, 1, 0, 0}},
        {"Super held adds to the clicked Alt",
         {0, 0, 0, 1, 0},
         {false, false, false, true},
         Display({}, 0, 0, false, true, {false, false, true, true}),
         {0, 0, 0, 1, 1}},
        {"nothing held", {0, 0, 0, 1, 0}, {}, std::nullopt, {0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty combination, then overwrites the five flag bytes with the case's
        // values.
        MacroRecord record = KeyCombination({}, {});
        std::ranges::copy(c.flags, record.name.bytes);
        EXPECT_EQ(PressWithModifiers(record, c.held), c.display);
        for (std::size_t i = 0; i < c.flagsAfter.size(); ++i) {
            EXPECT_EQ(record.name.bytes[i], c.flagsAfter[i]) << i;
        }
    }
}

// All three loop bytes start at 1, so each expected row proves the chosen style also clears the
// other two, including the one set in the loop before.
TEST(PopupModesTest, ARepeatStyleSetsItsLoopByteAlone) {
    MacroRecord record{};
    record.loopTimes = record.loopUntilPressed = record.loopUntilReleased = 1;
    const std::array<std::array<bool, 3>, 3> expected{
        {{true, false, false}, {false, true, false}, {false, false, true}}};
    for (int style = 0; style < 3; ++style) {
        ChooseRepeatStyle(record, style);
        EXPECT_EQ(RepeatStyles(record), expected[static_cast<std::size_t>(style)]) << style;
    }
}

// Loop bytes written by no window (none, or several set) show as none or the first set byte.
TEST(PopupModesTest, StoredLoopBytesShowAsOneStyleAtMost) {
    const struct {
        std::array<std::uint8_t, 3> bytes;
        std::array<bool, 3> shown;
    } cases[] = {
        {{0, 0, 0}, {false, false, false}}, {{0, 1, 1}, {false, true, false}},
        {{1, 0, 1}, {true, false, false}},  {{2, 0, 0}, {true, false, false}},
        {{0, 0, 7}, {false, false, true}},
    };
    // Any nonzero byte counts as set (2 and 7 here), and with several set the first one wins.
    // Reading must not write, which the byte comparison checks.
    for (const auto& c : cases) {
        MacroRecord record{};
        record.loopTimes = c.bytes[0];
        record.loopUntilPressed = c.bytes[1];
        record.loopUntilReleased = c.bytes[2];
        const MacroRecord before = record;
        EXPECT_EQ(RepeatStyles(record), c.shown);
        EXPECT_TRUE(std::ranges::equal(BytesOf(record), BytesOf(before)));
    }
}

// A replacement is returned only for text that is a number out of range: too large becomes the
// upper bound (255 for speed, 20 for times), even past int's range. Empty text, trailing junk and
// in-range values such as 020 return nothing.
TEST(PopupModesTest, EditsAreHeldWithinTheirBounds) {
    const struct {
        std::u16string_view text;
        int minimum, maximum;
        std::optional<int> replacement;
    } cases[] = {
        {u"0", SpeedMinimum, SpeedMaximum, 2},  // the speed shown after every display
        {u"2", SpeedMinimum, SpeedMaximum, std::nullopt},
        {u"999", SpeedMinimum, SpeedMaximum, 255},
        {u"", SpeedMinimum, SpeedMaximum, std::nullopt},  // no number: the lower bound
        {u"25", 0, TimesMaximum, 20},
        {u"020", 0, TimesMaximum, std::nullopt},
        {u"99999999999999999999", 0, TimesMaximum, 20},
        {u"1x", 0, TimesMaximum, std::nullopt},
    };
    for (const auto& c : cases) {
        // Narrows the UTF-16 text to char for the trace, which suits these ASCII cases.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(OutOfBounds(c.text, c.minimum, c.maximum), c.replacement);
    }
}

// The store and Save use the same path inside the temporary directory, so whatever Save writes is
// what the selection functions find.
class MacroSelectionTest : public ::testing::Test {
protected:
    TempDir dir;
    MacroStore store{dir / "config" / "macro.kmq"};
    MacroWork work;

    // The macro file the run starts with: macros with the given names, each with one key press
    // of its own.
    void Save(std::initializer_list<std::u16string_view> names) {
        MacroBook file{dir / "config" / "macro.kmq"};
        file.load(true);
        std::uint8_t key = KeyA;
        for (auto name : names) {
            // A negative index means no macro slot was made, so the test stops there.
            const int index = file.newMacro();
            ASSERT_GE(index, 0);
            MacroRecord record = NewWorkingRecord();
            record.name.set(name);
            // Macro i gets event code KeyA plus i, which lets the tests tell which macro's action
            // was copied: KeyB means the second.
            record.action.eventCodes[0] = key++;
            record.action.eventCount = 1;
            ASSERT_TRUE(file.storeRecord(index, record));
        }
        ASSERT_TRUE(file.save());
    }

    // A button naming a macro, with the template action and repeat style 2 (the third loop byte).
    // The tests use it to see whether opening keeps the button's style.
    MacroRecord Button(std::u16string_view name) {
        MacroRecord record{};
        record.name.set(name);
        record.action = MacroTemplate();
        ChooseRepeatStyle(record, 2);
        return record;
    }
};

// With no macros saved, both opening and committing report failure.
TEST_F(MacroSelectionTest, AnEmptyMacroFileOpensNothing) {
    work.working = Button(u"any");
    EXPECT_FALSE(OpenMacroSelection(store, work));
    EXPECT_FALSE(CommitMacroSelection(store, work));
}

// The matching name selects row 1 and copies that macro's action (KeyB) while keeping the button's
// third repeat style.
TEST_F(MacroSelectionTest, TheButtonsMacroIsSelectedWithTheButtonsRepeatStyle) {
    Save({u"first", u"second"});
    work.working = Button(u"second");
    ASSERT_TRUE(OpenMacroSelection(store, work));
    EXPECT_EQ(work.selectedRow(), 1);
    EXPECT_EQ(work.working.action.eventCodes[0], KeyB);
    EXPECT_EQ(RepeatStyles(work.working), (std::array<bool, 3>{false, false, true}));
}

// An unknown name falls back to row 0. The working record takes the first macro's name and
// NewWorkingRecord's default repeat styles instead of the button's.
TEST_F(MacroSelectionTest, AnUnknownNameStartsFromAFreshRecordOnTheFirstMacro) {
    Save({u"first", u"second"});
    work.working = Button(u"gone");
    ASSERT_TRUE(OpenMacroSelection(store, work));
    EXPECT_EQ(work.selectedRow(), 0);
    EXPECT_EQ(work.working.name.get(), u"first");
    EXPECT_EQ(RepeatStyles(work.working), RepeatStyles(NewWorkingRecord()));
}

TEST_F(MacroSelectionTest, ChoosingAnotherMacroAndStyleCommitsThem) {
    Save({u"first", u"second"});
    work.working = Button(u"first");
    ASSERT_TRUE(OpenMacroSelection(store, work));
    // Selecting row 1 and then style 1 before committing must carry the second macro's name,
    // action and label together with the middle loop byte.
    work.select(store.book(), 1);
    ChooseRepeatStyle(work.working, 1);
    ASSERT_TRUE(CommitMacroSelection(store, work));
    EXPECT_EQ(work.working.name.get(), u"second");
    EXPECT_EQ(work.working.action.eventCodes[0], KeyB);
    EXPECT_EQ(RepeatStyles(work.working), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(Label(work.working, PopupMode::MacroSelection), "second");
}

}  // namespace
}  // namespace korvane
