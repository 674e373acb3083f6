"""The pop-up window with real keys and clicks, opened by popupview over a stand-in main
window as the button page opens it: a key combination typed on the keyboard, a desktop
shortcut captured while the key edit holds the keyboard, mouse and keyboard fire keys, a
cancel that keeps the button, and the choice of a macro from the macro file."""

import struct

from harness import REACTION, X_TOOLS, Journey, SkinFile, SkinWindow, wait_until
from harness.x_window import active_window, press_keys, type_text

REQUIRED_TOOLS = X_TOOLS
TITLE = "FormSetup"
SKINS = {
    "HotKey": "skin_shortcut.ini",
    "MouseBtnRepeat": "skin_fire_click.ini",
    "KeyboardRepeat": "skin_fire_button.ini",
    "MacroSelect": "skin_select_macro.ini",
}
KEY_A, KEY_B = 0x01, 0x02


def macro_file(path, macros):
    """A macro file holding (name, key code) macros: each a press and release of its key."""
    table = bytearray(9204)
    struct.pack_into("<H", table, 0, len(macros))
    for row, (name, key) in enumerate(macros):
        record = bytearray(92)
        text = name.encode("utf-16-le")[:30]
        record[:len(text)] = text
        record[32] = 1                    # repeat once
        record[41] = 7                    # kind: macro
        record[45] = 2                    # two events
        record[46] = 2 ^ 0xA5             # their check byte
        record[47] = 0b01                 # the first is a press
        record[52:54] = bytes([key, key])
        table[2 + 92 * row:2 + 92 * (row + 1)] = record
    struct.pack_into("<H", table, 9202, (0x4B56 + sum(table[:9202])) & 0xFFFF)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(bytes(table))


class PopupWindowTest(Journey):
    tray = False

    def open(self, item, rounds=1, macros=None):
        """Starts popupview on `item` and waits for its first showing."""
        macro_path = self.work / "config" / "macro.kmq"
        if macros is not None:
            macro_file(macro_path, macros)
        self.view = self.start("popupview", [
            self.bin_dir / "popupview", self.bin_dir / "skins", macro_path, item,
            "--rounds", str(rounds)])
        self.skin = SkinFile(self.bin_dir / "skins" / SKINS[item])
        return self.showing(1)

    def showing(self, count):
        """The window at its `count`-th showing, active, with what its controls show."""
        shown = self.lines("shown ", count)[-1]
        window = self.wait_for_window(TITLE, alive=self.view)
        wait_until(lambda: active_window(self.session) == window, REACTION,
                   "the pop-up window to be active")
        self.window = SkinWindow(self.session, window, self.skin)
        return shown

    def lines(self, prefix, count):
        def probe():
            lines = [l for l in self.view.output().splitlines() if l.startswith(prefix)]
            if len(lines) >= count:
                return lines
            self.view.check_running()
            return None

        return wait_until(probe, REACTION, f"{count} lines '{prefix}' from popupview",
                          detail=lambda: f"printed: {self.view.output()!r}")

    def wait_results(self, count):
        def probe():
            lines = [l for l in self.view.output().splitlines()
                     if l.startswith("ok ") or l.startswith("cancel ")]
            if len(lines) >= count:
                return lines
            self.view.check_running()
            return None

        return wait_until(probe, REACTION, f"{count} results from popupview",
                          detail=lambda: f"printed: {self.view.output()!r}")

    def set_times(self, text):
        self.window.click("times")
        press_keys(self.session, "ctrl+a")
        type_text(self.session, text)

    def test_key_combination_from_check_boxes_and_a_typed_key(self):
        self.assertEqual(self.open("HotKey"), "shown key= speed= times= caption=")
        self.window.click("Ctrl")
        self.window.click("Shift")
        press_keys(self.session, "ctrl+a")  # the key edit shows the last key pressed: A
        self.screenshot("key-combination", self.window.window)
        self.window.click("OK")
        self.assertEqual(self.wait_results(1), [
            "ok label=Ctrl+Shift+A single=00 repeat=0 loops=000 "
            "events= 7F+ 81+ 01+ 01- 81- 7F-"])

    def test_a_desktop_shortcut_reaches_the_key_edit(self):
        self.open("HotKey")
        # The window manager takes Alt+Tab unless the key edit holds the keyboard.
        press_keys(self.session, "alt+Tab")
        self.assertEqual(active_window(self.session), self.window.window)
        self.window.click("OK")
        # The held Alt is set with the key.
        self.assertEqual(self.wait_results(1),
                         ["ok label=Alt+TAB single=00 repeat=0 loops=000 events= 83+ 2A+ 2A- 83-"])

    def test_mouse_fire_key_right_button_zero_times_opens_again_as_entered(self):
        self.assertEqual(self.open("MouseBtnRepeat", rounds=2),
                         "shown key= speed=2 times=0 caption=LB")
        self.window.click("btn")
        press_keys(self.session, "Down", "Down", "Return")  # the menu's second item: RB
        self.set_times("0")
        self.screenshot("mouse-fire-key", self.window.window)
        self.window.click("OK")
        self.assertEqual(self.wait_results(1)[0],
                         "ok label=RB Click single=88 repeat=0 loops=000 events=")
        self.assertEqual(self.showing(2), "shown key= speed=2 times=0 caption=RB")
        self.window.click("Cancel")
        self.assertEqual(self.wait_results(2)[1],
                         "cancel label=RB Click single=88 repeat=0 loops=000 events=")

    def test_keyboard_fire_key_with_a_key_and_three_times(self):
        self.open("KeyboardRepeat")
        press_keys(self.session, "a")
        self.set_times("3")
        self.screenshot("keyboard-fire-key", self.window.window)
        self.window.click("OK")
        self.assertEqual(self.wait_results(1), [
            "ok label=A single=00 repeat=3 loops=000 events= 01+ 01- 01+ 01- 01+ 01-"])

    def test_cancel_leaves_the_button_as_it_was(self):
        self.open("HotKey", rounds=2)
        self.window.click("Ctrl")
        press_keys(self.session, "a")
        self.window.click("OK")
        self.assertEqual(self.showing(2), "shown key=A speed= times= caption=")
        self.window.click("Shift")
        press_keys(self.session, "b")
        self.window.click("Exit")
        self.assertEqual(self.wait_results(2), [
            "ok label=Ctrl+A single=00 repeat=0 loops=000 events= 7F+ 01+ 01- 7F-",
            "cancel label=Ctrl+A single=00 repeat=0 loops=000 events= 7F+ 01+ 01- 7F-"])

    def test_macro_selection_picks_a_macro_of_the_macro_file(self):
        shown = self.open("MacroSelect", macros=[("first", KEY_A), ("second", KEY_B)])
        self.assertEqual(shown, "shown key= speed= times= caption=first")
        self.window.click("Macro")
        press_keys(self.session, "Down", "Down", "Return")  # the second macro
        self.window.click("repeat2")
        self.screenshot("macro-selection", self.window.window)
        self.window.click("OK")
        result = self.wait_results(1)[0]
        self.assertTrue(result.startswith("ok label=second "), result)
        self.assertIn(" loops=010 events= 02+ 02-", result)

    def test_macro_selection_without_macros_opens_nothing_and_says_why(self):
        self.view = self.start("popupview", [
            self.bin_dir / "popupview", self.bin_dir / "skins", self.work / "config" / "m.kmq",
            "MacroSelect"])
        self.assertEqual(self.wait_results(1)[0][:7], "cancel ")
        self.assertIn("notice No macros yet: make one on the Macro page", self.view.output())
        self.assertNotIn("shown ", self.view.output())
