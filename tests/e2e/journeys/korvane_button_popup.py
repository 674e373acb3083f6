"""Button functions that need settings, given from the running program: the button page opens
the pop-up window, OK takes its record into the profile, Apply sends it to the mouse and
writes it to the profile file (read back with korvanectl)."""

from harness import REACTION, X_TOOLS, Journey, SkinFile, SkinWindow, wait_until
from harness import x_window
from harness.x_window import press_keys, type_text

from journeys.korvane_common import area_below, screen_area, settled_trace
from journeys.popup_window import macro_file

REQUIRED_TOOLS = X_TOOLS
NO_MACROS_YET = "No macros yet: make one on the Macro page"
BUTTON_PAGE = "skin_main_control.ini"
# The keys that reach an item in the function menu of buttons 1 to 5: Macro (Management,
# Select), the five mouse buttons, Double Click, Fire Key, Multimedia, Edit, Windows, Mouse
# click, Keyboard keys, Hot key, Disable.
MENU_KEYS = {
    "Select": ["Down", "Right", "Down"],
    "MS Repeat": ["Down"] * 12,
    "Keyboard Repeat": ["Down"] * 13,
    "Hot Key": ["Down"] * 14,
}


class ButtonPopupTest(Journey):
    def setUp(self):
        super().setUp()
        self.program = self.korvane()

    def start(self, macros=None):
        if macros is not None:
            macro_file(self.program.folder / "config" / "macro.kmq", macros)
        self.program.start()
        self.program.wait_shown()
        self.arrival = settled_trace(self.program)
        self.program.click("Buttons")

    def choose_item(self, button, item):
        """Opens the button's function menu on the button page and chooses `item` with the keys
        (the first Down selects the first item, Right opens a submenu at its first item)."""
        below = area_below(self.program, BUTTON_PAGE, f"Btn{button}")
        closed = screen_area(self.session, below)
        self.program.click(f"Btn{button}", page=BUTTON_PAGE)
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) < 0.5, REACTION,
                   f"the function menu to open under Btn{button}")
        press_keys(self.session, *MENU_KEYS[item], "Return")

    def choose(self, button, item, skin_file):
        """Chooses `item` for the button and returns the pop-up window it opens."""
        self.choose_item(button, item)
        window = x_window.wait_for_window(self.session, "FormSetup", REACTION,
                                          pid=self.program.process.pid,
                                          alive=self.program.process)
        return SkinWindow(self.session, window, SkinFile(self.program.folder / "skins" /
                                                         skin_file))

    def korvanectl_show(self, button):
        result = self.session.run([self.bin_dir / "korvanectl", "--dir", self.program.folder,
                                   "show", "1"], timeout=REACTION)
        line = [l.strip() for l in result.stdout.splitlines()
                if l.strip().startswith(f"{button}  ")]
        return line[0].split("  ", 1)[1] if line else None

    def apply(self):
        before = len(self.program.trace().sent())
        self.program.click("BUTTON_APPLY")
        return settled_trace(self.program, before + 1)

    def test_hot_key_ctrl_shift_a(self):
        self.start()
        popup = self.choose(3, "Hot Key", "skin_shortcut.ini")
        popup.click("Ctrl")
        popup.click("Shift")
        press_keys(self.session, "a")
        popup.click("OK")
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3),
                         "Key combination: L-CTRL down, L-SHIFT down, A down, A up, "
                         "L-SHIFT up, L-CTRL up")

    def test_mouse_fire_key_right_button_zero_times(self):
        self.start()
        popup = self.choose(3, "MS Repeat", "skin_fire_click.ini")
        popup.click("btn")
        press_keys(self.session, "Down", "Down", "Return")
        popup.click("times")
        press_keys(self.session, "ctrl+a")
        type_text(self.session, "0")
        popup.click("OK")
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3), "Mouse fire key: Right, 0 times")

    def test_keyboard_fire_key_three_times(self):
        self.start()
        popup = self.choose(3, "Keyboard Repeat", "skin_fire_button.ini")
        press_keys(self.session, "a")
        popup.click("times")
        press_keys(self.session, "ctrl+a")
        type_text(self.session, "3")
        popup.click("OK")
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3),
                         "Keyboard fire key: A down, A up, A down, A up, A down, A up, 3 times")

    def test_cancel_leaves_the_button_as_it_was(self):
        self.start()
        before = self.korvanectl_show(3)
        popup = self.choose(3, "Hot Key", "skin_shortcut.ini")
        popup.click("Ctrl")
        press_keys(self.session, "a")
        popup.click("Cancel")
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3), before)

    def test_macro_selection_picks_a_macro_of_the_macro_file(self):
        self.start(macros=[("first", 0x01), ("second", 0x02)])
        popup = self.choose(3, "Select", "skin_select_macro.ini")
        popup.click("Macro")
        press_keys(self.session, "Down", "Down", "Return")
        popup.click("OK")
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3), 'Macro "second" (2 events)')

    def test_macro_selection_without_macros_says_why_beside_the_button(self):
        self.start(macros=[])
        before = self.korvanectl_show(3)
        self.choose_item(3, "Select")
        hint = x_window.wait_for_window(self.session, NO_MACROS_YET, REACTION,
                                        pid=self.program.process.pid, alive=self.program.process)
        x, y, _, _ = x_window.geometry(self.session, hint)
        main = self.program.wait_shown()
        callout = self.program.page_skin(BUTTON_PAGE).element("Btn3")
        left, top = self.program.page_offset()
        window_x, window_y, _, _ = main.geometry()
        self.assertGreater(y, window_y + top + callout.y)  # below the clicked button
        self.assertEqual(x, window_x + left + callout.x)  # at its left edge
        self.assertEqual(x_window.find_windows(self.session, "FormSetup",
                                               pid=self.program.process.pid), [])
        self.apply()
        self.program.terminate()
        self.assertEqual(self.korvanectl_show(3), before)
