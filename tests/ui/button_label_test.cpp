/*
 * Tests ButtonActionLabel and ButtonCaption. Records are built with the test helpers, and fields
 * are set by hand where a case needs stale or damaged data. The UTF-8 form of the returned text is
 * compared with the expected string for each popup mode and language. Table tests loop over their
 * cases with SCOPED_TRACE naming each case.
 */
#include "ui/button_label.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "configuration/byte_image.h"
#include "support/macro_records.h"

namespace korvane {
namespace {

using test::Event;
using test::KeyCombination;
using test::Record;

// The UTF-16 result is converted to UTF-8 so the expectations can be written as ordinary string
// literals; the list defaults to English.
std::string Label(const MacroRecord& record, PopupMode mode, Language list = Language::English) {
    return Utf16ToUtf8(ButtonActionLabel(record, mode, list));
}

// These are the event codes the records use, and each is named after the text its code produces in
// the expected labels.
constexpr std::uint8_t Ctrl = 0x7F, Shift = 0x81, Alt = 0x83, Win = 0x85;
constexpr std::uint8_t KeyA = 0x01, KeyD = 0x04, KeyR = 0x12, KeyF1 = 0x45, KeyDelete = 0x3B;
// The sequence is press Ctrl, press A, release A, release Ctrl; several cases share it.
constexpr std::initializer_list<Event> CtrlA{
    {Ctrl, true}, {KeyA, true}, {KeyA, false}, {Ctrl, false}};

TEST(ButtonActionLabel, KeyCombinationNamesModifiersThenKey) {
    struct Case {
        const char* what;
        MacroRecord record;
        const char* label;
    };
    auto stale =
        KeyCombination({0, 1, 0, 1, 0}, {{Ctrl, true}, {Alt, true}, {Alt, false}, {Ctrl, false}});
    // Only four events are counted, so the code placed at index 4 lies past eventCount. The
    // expected "Ctrl+Alt" shows it is not read.
    stale.action.eventCodes[4] = KeyA;  // left over from an earlier, longer combination
    auto overlong = KeyCombination({0, 1, 0, 0, 0}, {{Ctrl, true}, {KeyD, true}});
    // The count is far past the stored events, and the expected "Ctrl+D" comes from the two events
    // actually written.
    overlong.action.eventCount = 200;  // damaged record
    const Case cases[] = {
        {"Ctrl+Shift+A",
         KeyCombination({0, 1, 1, 0, 0}, {{Ctrl, true},
                                          {Shift, true},
                                          {KeyA, true},
                                          {KeyA, false},
                                          {Shift, false},
                                          {Ctrl, false}}),
         "Ctrl+Shift+A"},
        {"modifiers only: the key index points past the events", stale, "Ctrl+Alt"},
        {"None set: the key alone, whatever the other flags say",
         KeyCombination({1, 1, 1, 0, 0}, {{KeyF1, true}, {KeyF1, false}}), "F1"},
        {"all four modifiers",
         KeyCombination({0, 1, 1, 1, 1}, {{Ctrl, true},
                                          {Shift, true},
                                          {Alt, true},
                                          {Win, true},
                                          {KeyDelete, true},
                                          {KeyDelete, false},
                                          {Win, false},
                                          {Alt, false},
                                          {Shift, false},
                                          {Ctrl, false}}),
         "Ctrl+Shift+Alt+Super+Delete"},
        {"Win+R",
         KeyCombination({0, 0, 0, 0, 1}, {{Win, true}, {KeyR, true}, {KeyR, false}, {Win, false}}),
         "Super+R"},
        {"a key without modifiers", KeyCombination({0, 0, 0, 0, 0}, {{0x32, true}, {0x32, false}}),
         "Enter"},
        {"keypad Enter", KeyCombination({1}, {{0x6C, true}, {0x6C, false}}), "NPAD Enter"},
        {"keypad 4, not the arrow", KeyCombination({1}, {{0x61, true}, {0x61, false}}), "NPAD 4"},
        {"the arrow of the cursor block", KeyCombination({1}, {{0x3C, true}, {0x3C, false}}),
         "Left"},
        {"a mouse code is no key", KeyCombination({0, 1}, {{Ctrl, true}, {0x87, true}}), "Ctrl"},
        {"a set flag is any nonzero byte", KeyCombination({0, 0x4D, 0, 0, 0}, CtrlA), "Ctrl+A"},
        {"nothing", KeyCombination({0, 0, 0, 0, 0}, {}), ""},
        {"None set without events", KeyCombination({1}, {}), ""},
        {"damaged event count", overlong, "Ctrl+D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case in this table is labelled in KeyCombination mode with the English list.
        EXPECT_EQ(Label(c.record, PopupMode::KeyCombination), c.label);
    }
}

TEST(ButtonActionLabel, FireKeysNameTheirKeyOrMouseButton) {
    struct Case {
        const char* what;
        MacroRecord record;
        PopupMode mode;
        Language list;
        const char* label;
    };
    using enum PopupMode;
    // The cases show the order of sources: singleCode first, then the first event, and when
    // neither gives a button, the left button.
    const Case cases[] = {
        {"right button, 0 times", Record(KindMouseFireKey, 0x88, {}), MouseFireKey,
         Language::English, "RB Click"},
        {"middle button from the first event",
         Record(KindMouseFireKey, 0, {{0x89, true}, {0x89, false}}), MouseFireKey,
         Language::English, "MB Click"},
        {"no button at all is the left", Record(KindMouseFireKey, 0, {}), MouseFireKey,
         Language::English, "LB Click"},
        {"back button counts as left", Record(KindMouseFireKey, 0x8A, {}), MouseFireKey,
         Language::English, "LB Click"},
        {"German keeps the no-break space", Record(KindMouseFireKey, 0x88, {}), MouseFireKey,
         Language::German, "RB\u00A0 Klick"},
        {"Simplified Chinese", Record(KindMouseFireKey, 0x88, {}), MouseFireKey,
         Language::SimplifiedChinese, "右键点击"},
        {"Traditional Chinese", Record(KindMouseFireKey, 0x89, {}), MouseFireKey,
         Language::TraditionalChinese, "中鍵點擊"},
        {"key from singleCode", Record(KindKeyboardFireKey, KeyA, {}), KeyboardFireKey,
         Language::English, "A"},
        {"singleCode before the events",
         Record(KindKeyboardFireKey, KeyA, {{KeyDelete, true}, {KeyDelete, false}}),
         KeyboardFireKey, Language::English, "A"},
        {"key from the first event",
         Record(KindKeyboardFireKey, 0, {{KeyDelete, true}, {KeyDelete, false}}), KeyboardFireKey,
         Language::German, "Delete"},
        {"no key", Record(KindKeyboardFireKey, 0, {}), KeyboardFireKey, Language::English, ""},
        {"a mouse code is no key", Record(KindKeyboardFireKey, 0x87, {}), KeyboardFireKey,
         Language::English, ""},
        {"code above the key table", Record(KindKeyboardFireKey, 0xF0, {}), KeyboardFireKey,
         Language::English, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Label(c.record, c.mode, c.list), c.label);
    }
}

TEST(ButtonActionLabel, MacroModesShowTheNameUpToFifteenUnits) {
    auto record = Record(KindMacro, 0, {{KeyA, true}});
    record.name.set(u"Rocket jump");
    EXPECT_EQ(Label(record, PopupMode::MacroSelection), "Rocket jump");
    EXPECT_EQ(Label(record, PopupMode::MacroManager), "Rocket jump");
    for (std::size_t i = 0; i < sizeof record.name.bytes; ++i) {
        // The name is filled with alternating 'x' and zero bytes and has no terminator. The label
        // then stops at 15 units, as the expected string of 15 'x' shows.
        record.name.bytes[i] = i % 2 == 0 ? 'x' : 0;  // no terminator stored
    }
    EXPECT_EQ(Label(record, PopupMode::MacroSelection), std::string(15, 'x'));
    EXPECT_EQ(Label(record, PopupMode::None), "");
    // Shown with visible escapes, as korvanectl shows it; the stored name stays.
    record.name.set(u"\u202Egnp.exe");
    EXPECT_EQ(Label(record, PopupMode::MacroSelection), "\\u202Egnp.exe");
    EXPECT_EQ(ButtonCaption(record, Language::English), u"\\u202Egnp.exe");
    EXPECT_EQ(record.name.get(), u"\u202Egnp.exe");
}

TEST(ButtonCaption, PlainFunctionsShowTheLineOfTheirFunctionCode) {
    // This skips the four kinds whose caption comes from the record's keys, buttons or name. Every
    // other template's action must give its englishText as the caption.
    for (const auto& t : FunctionTemplates()) {
        const auto kind = t.action.kindLow();
        if (kind == KindKeyCombination || kind == KindKeyboardFireKey || kind == KindMacro ||
            kind == KindMouseFireKey) {
            continue;
        }
        SCOPED_TRACE(std::string(t.item));
        MacroRecord record{};
        record.action = t.action;
        EXPECT_EQ(Utf16ToUtf8(ButtonCaption(record, Language::English)), t.englishText);
    }
}

TEST(ButtonCaption, EachKindInEachLanguage) {
    struct Case {
        const char* what;
        MacroRecord record;
        Language list;
        const char* caption;
    };
    // The helper builds a record that sets only the kind and the function code.
    auto action = [](std::uint8_t kind, std::uint8_t functionCode) {
        auto record = Record(kind, 0, {});
        record.action.functionCode = functionCode;
        return record;
    };
    auto macro = Record(KindMacro, 0, {{KeyA, true}, {KeyA, false}});
    // The macro is given a function code as well, and the expected caption is still its name.
    macro.action.functionCode = 0x07;
    macro.name.set(u"宏一");
    auto comboHighBits = KeyCombination({0, 1}, CtrlA);
    // The kind byte is overwritten with 0x12, and the case expects the same caption as an
    // unchanged key combination.
    comboHighBits.action.kind = 0x12;
    const Case cases[] = {
        {"left click", action(KindMouse, 0x0D), Language::English, "Left Click"},
        {"left click, German", action(KindMouse, 0x0D), Language::German, "Linksklick"},
        {"copy, Simplified Chinese", action(KindEditing, 0x24), Language::SimplifiedChinese,
         "复制"},
        {"DPI-", action(KindDpi, 0x20), Language::German, "DPI -"},
        {"disable", action(KindDpi, 0x38), Language::TraditionalChinese, "禁用按鍵"},
        {"function code past the lists", action(KindWindow, 0x50), Language::English, ""},
        {"key combination", KeyCombination({0, 1}, CtrlA), Language::German, "Ctrl+A"},
        {"only the low four bits of kind count", comboHighBits, Language::English, "Ctrl+A"},
        {"keyboard fire key", Record(KindKeyboardFireKey, KeyF1, {}), Language::English, "F1"},
        {"mouse fire key", Record(KindMouseFireKey, 0x88, {}), Language::English, "RB Click"},
        {"macro", macro, Language::English, "宏一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Captions take the language list directly, unlike labels, which also take a popup mode.
        EXPECT_EQ(Utf16ToUtf8(ButtonCaption(c.record, c.list)), c.caption);
    }
}

}  // namespace
}  // namespace korvane
