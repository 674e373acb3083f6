/*
 * Tests a key hook against a fake window that answers whether it is active, capturing or
 * recording, and logs what the hook shows or records as strings. Each test switches the hook on
 * with SetKeyHook, feeds key codes with press, release and extended flags through OnHookedKey, and
 * compares the swallow results and the logged strings. Whether a key is swallowed depends on the
 * hook's own wish, on application activation and on the window's answers at the moment of asking.
 * The hook remembers the last pressed key, so repeated presses count once, and switching it
 * forgets that key.
 */
#include "popup/key_hook.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace korvane {
namespace {

constexpr unsigned VkA = 'A';
constexpr unsigned VkControl = 0xA2;
constexpr unsigned VkShift = 0xA0;
constexpr unsigned VkRightAlt = 0xA5;
constexpr unsigned VkWin = 0x5B;
constexpr unsigned VkPageUp = 0x21;
constexpr unsigned VkReturn = 0x0D;
constexpr unsigned VkNoCode = 0xE2;  // a key the key table has no code for
// Press carries no flag bits, so {vk, Extended} is an extended press rather than a release.
constexpr unsigned Press = 0;
constexpr unsigned Release = KeyFlagRelease;
constexpr unsigned Extended = KeyFlagExtended;

// Tests set active, capturing and recording directly, and read shown and recorded back as plain
// strings to compare.
class FakeWindow : public KeyHookWindow {
public:
    bool active = true;
    bool capturing = true;
    // "name=code" for each key the edit showed, then the modifiers held with it
    std::vector<std::string> shown;

    bool HookWindowActive() const override { return active; }
    bool Capturing() const override { return capturing; }
    void ShowCapturedKey(std::string_view name, std::uint8_t code,
                         const HeldModifiers& held) override {
        // Held modifiers are listed by their index in the Modifiers table, so "A=1 +Shift +Alt
        // +Super" keeps table order, not the order the keys were pressed.
        std::string text = std::string(name) + "=" + std::to_string(code);
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i]) text += " +" + std::string(Modifiers[i].label);
        }
        shown.push_back(text);
    }
    bool Recording() const override { return recording; }
    void RecordKey(std::string_view name, std::uint8_t code, bool press) override {
        recorded.push_back(std::string(name) + (press ? " down" : " up") + "=" +
                           std::to_string(code));
    }
    bool recording = false;
    std::vector<std::string> recorded;  // "name down=code" for each recorded stroke
};

struct Key {
    unsigned vk;
    unsigned flags;
};

class KeyHookTest : public ::testing::Test {
protected:
    FakeWindow window;
    KeyHook hook{window};

    // Gives, for each key in order, what OnHookedKey returned: true when the key was kept from
    // passing on.
    std::vector<bool> Feed(std::initializer_list<Key> keys) {
        std::vector<bool> swallowed;
        for (const auto& k : keys) swallowed.push_back(hook.OnHookedKey(k.vk, k.flags));
        return swallowed;
    }
};

TEST_F(KeyHookTest, TheKeyEditShowsEachPressedKeyOnce) {
    hook.SetKeyHook(true, true);
    const struct {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> shown;
    } cases[] = {
        {"a held key repeats its press; one press shows",
         {{VkA, Press}, {VkA, Press}, {VkA, Press}, {VkA, Release}},
         {"A=1"}},
        {"the same key twice",
         {{VkA, Press}, {VkA, Release}, {VkA, Press}, {VkA, Release}},
         {"A=1", "A=1"}},
        {"Ctrl then A: every press replaces the key; releases change nothing",
         {{VkControl, Press}, {VkA, Press}, {VkA, Release}, {VkControl, Release}},
         {"L-CTRL=127", "A=1 +Ctrl"}},
        {"a key comes with every modifier held, left or right; a modifier alone is a key",
         {{VkRightAlt, Extended}, {VkShift, Press}, {VkWin, Extended}, {VkA, Press}},
         {"R-ALT=132", "L-SHIFT=129", "L-SUPER=133", "A=1 +Shift +Alt +Super"}},
        {"a released modifier is held no longer",
         {{VkControl, Press}, {VkControl, Release}, {VkA, Press}},
         {"L-CTRL=127", "A=1"}},
        {"the extended flag picks the separate block over the keypad",
         {{VkPageUp, Press}, {VkPageUp, Release}, {VkPageUp, Extended}, {VkReturn, Extended}},
         {"NPAD 9=102", "PageUp=66", "NPAD Enter=108"}},
        {"a key without a code shows nothing", {{VkNoCode, Press}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.shown.clear();
        // Switching on again forgets the previous case's last key, so each case's first A press
        // shows.
        hook.SetKeyHook(true, true);
        std::vector<bool> swallowed;
        for (const auto& k : c.keys) swallowed.push_back(hook.OnHookedKey(k.vk, k.flags));
        EXPECT_EQ(window.shown, c.shown);
        // While capturing, every key is swallowed, including repeats, releases and the codeless
        // key, even when nothing is shown for it.
        EXPECT_EQ(swallowed, std::vector<bool>(c.keys.size(), true));
    }
}

TEST_F(KeyHookTest, KeysAreSwallowedOnlyWhileOnActiveAndCapturing) {
    const struct {
        const char* what;
        bool on, active, capturing;
        bool swallowed;
    } cases[] = {
        {"on, active, capturing", true, true, true, true},
        {"off", false, true, true, false},
        {"another window is active", true, false, true, false},
        {"the key edit has no focus", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.shown.clear();
        window.active = c.active;
        window.capturing = c.capturing;
        hook.SetKeyHook(c.on, true);
        EXPECT_EQ(hook.Swallowing(), c.swallowed);
        // A shows once and the codeless key shows nothing, so a swallowing hook leaves exactly one
        // shown entry.
        EXPECT_EQ(Feed({{VkA, Press}, {VkNoCode, Press}}), std::vector<bool>(2, c.swallowed));
        EXPECT_EQ(window.shown.size(), c.swallowed ? 1u : 0u);
    }
}

// While the manager records (and no key edit captures), each stroke is a press and a release;
// a key without a code is swallowed and records nothing.
TEST_F(KeyHookTest, RecordingTakesEachStrokeAsPressAndRelease) {
    window.capturing = false;
    window.recording = true;
    hook.SetKeyHook(true, true);
    // The three A presses before a release make one stroke: only the first records "down" and the
    // release records "up". The codeless key in between is swallowed without an entry.
    const std::vector<bool> swallowed = Feed({{VkA, Press},
                                              {VkA, Press},
                                              {VkA, Press},
                                              {VkA, Release},
                                              {VkNoCode, Press},
                                              {VkA, Press},
                                              {VkA, Release}});
    EXPECT_EQ(swallowed, std::vector<bool>(7, true));
    EXPECT_EQ(window.recorded,
              (std::vector<std::string>{"A down=1", "A up=1", "A down=1", "A up=1"}));
    EXPECT_TRUE(window.shown.empty());

    window.active = false;  // another application: keys pass untouched
    // Recording is still on, but the window is no longer active, so the key passes and the
    // recorded count stays at four.
    EXPECT_EQ(Feed({{VkControl, Press}}), std::vector<bool>{false});
    EXPECT_EQ(window.recorded.size(), 4u);
}

// The platform holds the keyboard (against desktop shortcuts) exactly while the hook swallows:
// while the key edit captures or the manager records, and only while our window is the active
// one, so the keys of another application stay its own.
TEST_F(KeyHookTest, TheKeyboardIsHeldWhileCapturingOrRecordingInTheActiveWindow) {
    const struct {
        const char* what;
        bool wanted, applicationActive, windowActive, capturing, recording;
        bool held;
    } cases[] = {
        {"the key edit captures", true, true, true, true, false, true},
        {"the manager records", true, true, true, false, true, true},
        {"both", true, true, true, true, true, true},
        {"neither", true, true, true, false, false, false},
        {"recording, another of our windows is active", true, true, false, false, true, false},
        {"recording, another application is active", true, false, false, false, true, false},
        {"capturing, another application is active", true, false, false, true, false, false},
        {"recording stopped: the tap is off", false, true, true, false, false, false},
        {"the tap is off, the list still shown", false, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The window's answers are set after switching, and Swallowing still follows them, so it
        // reads them when asked rather than when switched.
        hook.SetKeyHook(c.wanted, true);
        hook.ApplicationActivated(c.applicationActive);
        window.active = c.windowActive;
        window.capturing = c.capturing;
        window.recording = c.recording;
        EXPECT_EQ(hook.Swallowing(), c.held);
        // Coming back to the application holds it again while recording goes on.
        hook.ApplicationActivated(true);
        window.active = true;
        // For example, "recording, another application is active" gives false above and true here,
        // because wanted is true and recording is on.
        EXPECT_EQ(hook.Swallowing(), c.wanted && (c.capturing || c.recording));
    }
}

TEST_F(KeyHookTest, SwitchingTheHookForgetsTheLastKey) {
    hook.SetKeyHook(true, true);
    // Without this second switch, the next A press would count as the held key repeating, and
    // would show nothing.
    Feed({{VkA, Press}});
    hook.SetKeyHook(true, true);
    Feed({{VkA, Press}});
    EXPECT_EQ(window.shown, (std::vector<std::string>{"A=1", "A=1"}));
}

TEST_F(KeyHookTest, ActivationFollowsWhatWasWanted) {
    hook.SetKeyHook(true, true);
    // Deactivation removes the hook but keeps the wish, so keys pass until activation installs it
    // again.
    hook.ApplicationActivated(false);
    EXPECT_FALSE(hook.installed());
    EXPECT_TRUE(hook.wanted());
    EXPECT_EQ(Feed({{VkA, Press}}), std::vector<bool>{false});
    hook.ApplicationActivated(true);
    EXPECT_TRUE(hook.installed());

    hook.SetKeyHook(false, true);
    // With the remembered wish off, activation installs nothing.
    hook.ApplicationActivated(true);
    EXPECT_FALSE(hook.installed());
    // Switching without remembering leaves the wish alone.
    hook.SetKeyHook(true, false);
    EXPECT_TRUE(hook.installed());
    EXPECT_FALSE(hook.wanted());
    // The only key fed went by while the hook was not installed, so nothing was shown.
    EXPECT_TRUE(window.shown.empty());
}

}  // namespace
}  // namespace korvane
