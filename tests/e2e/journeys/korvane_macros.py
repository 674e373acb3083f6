"""Macros made in the running program: a macro named and recorded from the keyboard on the
Macro page and saved to the macro file, then given to a button from the pop-up macro manager
and sent to the mouse; a desktop shortcut recorded; and the macro file exported and imported
again."""

import struct

from harness import REACTION, X_TOOLS, Journey, SkinFile, SkinWindow, wait_until
from harness import x_window
from harness.trace import hex_bytes
from harness.x_window import press_keys, type_text

from journeys.korvane_common import area_below, screen_area, settled_trace
from journeys.popup_window import KEY_A, KEY_B, macro_file

REQUIRED_TOOLS = X_TOOLS
MACRO_PAGE = "skin_macro_manager.ini"
BUTTON_PAGE = "skin_main_control.ini"
MANAGER_POPUP = "skin_macro_manager_pop.ini"
SELECT_POPUP = "skin_select_macro.ini"
SEQUENCE = "BUTTON_List_key_sequence"
MACRO_NAMES = "BUTTON_List_MacroName"
CHECKSUM_START = 0x4B56
CHECK_CONSTANT = 0xA5
KEY_LEFT_ALT, KEY_TAB = 0x83, 0x2A
BUTTON_CHUNK, BUTTON_END = 0x51, 0x52
# Prints whether a client of its own can grab the keyboard, i.e. whether no other holds it.
KEYBOARD_PROBE = """
import ctypes
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x.XOpenDisplay(None))
root = ctypes.c_ulong(x.XDefaultRootWindow(display))
granted = x.XGrabKeyboard(display, root, 0, 1, 1, ctypes.c_ulong(0)) == 0
x.XUngrabKeyboard(display, ctypes.c_ulong(0))
x.XCloseDisplay(display)
print("free" if granted else "held")
"""


def read_macros(path):
    """[(name, [(code, press), ...])] of a macro file whose checksum holds; None otherwise."""
    if not path.exists():
        return None
    table = path.read_bytes()
    if len(table) != 9204:
        return None
    count, = struct.unpack_from("<H", table, 0)
    checksum, = struct.unpack_from("<H", table, 9202)
    if count > 100 or checksum != (CHECKSUM_START + sum(table[:9202])) & 0xFFFF:
        return None
    macros = []
    for row in range(count):
        record = table[2 + 92 * row:2 + 92 * (row + 1)]
        name = record[:30].decode("utf-16-le").split("\0")[0]
        action = record[41:]
        events = [(action[11 + i], bool(action[6 + i // 8] >> (i % 8) & 1))
                  for i in range(action[4])]
        macros.append((name, events))
    return macros


class MacrosTest(Journey):
    def setUp(self):
        super().setUp()
        self.program = self.korvane()
        self.macro_path = self.program.folder / "config" / "macro.kmq"

    def open_macro_page(self, macros=None):
        if macros is not None:
            macro_file(self.macro_path, macros)
        self.program.start()
        self.program.wait_shown()
        self.arrival = settled_trace(self.program)
        self.program.click("Macro")

    def page_click(self, name):
        self.program.click(name, page=MACRO_PAGE)

    def sequence_rows(self):
        """How many entries the Macro page's key-sequence list shows: its state pictures,
        one above the other in the list's first columns."""
        shot = self.program.wait_shown().screenshot()
        left, top = self.program.page_offset()
        element = self.program.page_skin(MACRO_PAGE).element(SEQUENCE)
        area = shot.crop(left + element.x, top + element.y, element.width, element.height)
        background = area.pixel(area.width - 2, area.height - 2)
        rows, inside = 0, False
        for y in range(area.height):
            drawn = any(area.pixel(x, y) != background for x in range(2, 22))
            rows += drawn and not inside
            inside = drawn
        return rows

    def file_dialog(self, title, path):
        """Chooses `path` in the program's file dialog titled `title`."""
        x_window.wait_for_window(self.session, title, REACTION, pid=self.program.process.pid,
                                 alive=self.program.process)
        type_text(self.session, str(path))
        press_keys(self.session, "Return")
        x_window.wait_until_no_window(self.session, title, pid=self.program.process.pid)

    def choose_in_menu(self, skin_window, skin, element, keys, offset=(0, 0)):
        """Opens the skinned menu of `element` and chooses an item with the keys."""
        x, y, _, _ = skin_window.geometry()
        rect = (skin or skin_window.skin).element(element)
        below = (x + offset[0] + rect.x + 1, y + offset[1] + rect.y + rect.height + 2,
                 rect.width - 20, 19)
        closed = screen_area(self.session, below)
        skin_window.click(element, skin=skin, offset=offset)
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) < 0.5,
                   REACTION, f"the menu of {element} to open")
        press_keys(self.session, *keys, "Return")

    def record_a_b_as(self, name):
        """On the Macro page: a new macro named `name`, recording the keys A and B."""
        self.open_macro_page()
        self.page_click("BUTTON_New")
        type_text(self.session, name)
        press_keys(self.session, "Return")
        self.page_click("BUTTON_Start_Record")
        press_keys(self.session, "a", "b")
        self.page_click("BUTTON_Start_Record")

    def test_record_on_the_page_then_give_the_macro_to_a_button(self):
        self.record_a_b_as("ab")
        self.page_click("OK")
        recorded = [("ab", [(KEY_A, True), (KEY_A, False), (KEY_B, True), (KEY_B, False)])]
        wait_until(lambda: read_macros(self.macro_path) == recorded, REACTION,
                   "the macro file to hold the recorded macro",
                   detail=lambda: f"macro file: {read_macros(self.macro_path)}")
        self.assertEqual(self.sequence_rows(), 4)

        # The pop-up manager of a button: choose the macro, loop until pressed again, OK.
        self.program.click("Buttons")
        popup = self.open_popup("Btn3", ["Down", "Right", "Return"], MANAGER_POPUP)  # Management
        names = popup.skin.element(MACRO_NAMES)
        popup.click(MACRO_NAMES, offset=(20 - names.width // 2, 8 - names.height // 2))
        popup.click("BUTTON_LoopTimes_Until_Press")
        popup.click("OK")
        x_window.wait_until_no_window(self.session, "FormSetup", pid=self.program.process.pid)
        self.expect_button3_plays_a_a_b_b()
        self.program.terminate()
        self.expect_button3_shown_as('3  Macro "ab" (4 events)')

    def test_an_unsaved_macro_survives_a_page_change_and_goes_to_a_button(self):
        self.record_a_b_as("m1")
        wait_until(lambda: self.sequence_rows() == 4, REACTION, "the entries of the two keys")
        self.program.click("Buttons")
        self.program.click("Macro")
        wait_until(lambda: self.sequence_rows() == 4, REACTION,
                   "the unsaved macro's entries back on the Macro page",
                   detail=lambda: f"macro file: {read_macros(self.macro_path)}")
        self.assertEqual(read_macros(self.macro_path), [])  # nothing saved yet

        # The button menu's Macro > Select offers the macro that is not saved yet.
        self.program.click("Buttons")
        popup = self.open_popup("Btn3", ["Down", "Right", "Down", "Return"], SELECT_POPUP)
        popup.click("OK")
        x_window.wait_until_no_window(self.session, "FormSetup", pid=self.program.process.pid)
        self.expect_button3_plays_a_a_b_b()
        # Ending the program (SIGTERM) saves the macros made in the run.
        self.program.terminate()
        self.assertEqual(read_macros(self.macro_path),
                         [("m1", [(KEY_A, True), (KEY_A, False), (KEY_B, True), (KEY_B, False)])])
        self.expect_button3_shown_as('3  Macro "m1" (4 events)')

    def open_popup(self, button, keys, skin_file):
        """Opens the function menu of `button` on the Buttons page, chooses the item the keys
        lead to, and gives the pop-up window that opens."""
        below = area_below(self.program, BUTTON_PAGE, button)
        closed = screen_area(self.session, below)
        self.program.click(button, page=BUTTON_PAGE)
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) < 0.5, REACTION,
                   f"the function menu to open under {button}")
        press_keys(self.session, *keys)
        window = x_window.wait_for_window(self.session, "FormSetup", REACTION,
                                          pid=self.program.process.pid, alive=self.program.process)
        return SkinWindow(self.session, window, SkinFile(self.program.folder / "skins" / skin_file))

    def expect_button3_plays_a_a_b_b(self):
        """Apply sends button 3 the events press A, release A, press B, release B."""
        before = len(self.program.trace().sent())
        self.program.click("BUTTON_APPLY")
        sent = settled_trace(self.program, before + 1).sent()[before:]
        # Button 3's events in 4-byte chunks: the header (button, count, check byte, press
        # flags), then the codes from offset 8 on, A A B B as the device numbers them.
        heads = [i for i, frame in enumerate(sent)
                 if frame[0] == BUTTON_CHUNK and frame[1] == 0 and frame[2:5] ==
                 bytes([2, 4, 4 ^ CHECK_CONSTANT]) and frame[5] == 0b0101]
        self.assertEqual(len(heads), 1, "\n".join(hex_bytes(f) for f in sent))
        stream = sent[heads[0]:heads[0] + 4]
        self.assertEqual([f[0] for f in stream], [BUTTON_CHUNK] * 3 + [BUTTON_END])
        self.assertEqual([f[1] for f in stream[:3]], [0, 4, 8])
        a, b = stream[2][2], stream[2][4]
        self.assertEqual(stream[2][2:6], bytes([a, a, b, b]))
        self.assertNotEqual(a, b)

    def expect_button3_shown_as(self, line):
        """korvanectl shows profile 1's button 3 so, once the program has ended."""
        shown = self.session.run([self.bin_dir / "korvanectl", "--dir", self.program.folder,
                                  "show", "1"], timeout=REACTION).stdout
        self.assertIn(line, shown)

    def test_a_desktop_shortcut_is_recorded(self):
        self.open_macro_page()
        self.page_click("BUTTON_New")
        type_text(self.session, "tab")
        press_keys(self.session, "Return")
        self.page_click("BUTTON_Start_Record")
        # The window manager takes Alt+Tab unless the recording holds the keyboard.
        press_keys(self.session, "alt+Tab")
        self.page_click("BUTTON_Start_Record")
        self.page_click("OK")
        # xdotool lets the keys of a chord go in the order it pressed them.
        recorded = [("tab", [(KEY_LEFT_ALT, True), (KEY_TAB, True), (KEY_LEFT_ALT, False),
                             (KEY_TAB, False)])]
        wait_until(lambda: read_macros(self.macro_path) == recorded, REACTION,
                   "the macro file to hold Alt+Tab",
                   detail=lambda: f"macro file: {read_macros(self.macro_path)}")
        self.program.terminate()

    def test_the_keyboard_is_held_only_while_recording_in_the_active_window(self):
        def expect(state, what):
            wait_until(lambda: self.session.run(["/usr/bin/python3", "-c", KEYBOARD_PROBE])
                       .stdout.strip() == state, REACTION, f"the keyboard {state}: {what}")

        self.open_macro_page()
        self.page_click("BUTTON_New")
        type_text(self.session, "held")
        press_keys(self.session, "Return")
        expect("free", "named, not recording")
        self.page_click("BUTTON_Start_Record")
        expect("held", "recording")
        self.page_click("BUTTON_Start_Record")
        expect("free", "stopped by the user")
        self.page_click("BUTTON_Start_Record")
        press_keys(self.session, *["a"] * 20)  # 40 entries stop the recording
        expect("free", "stopped at the limit")
        self.page_click("BUTTON_Start_Record")
        expect("held", "recording again")
        other = self.start("other", [self.bin_dir / "e2e_window_fixture", "Other"])
        other_window = self.wait_for_window("Other", alive=other)
        self.session.tool(["xdotool", "windowactivate", "--sync", str(other_window)])
        expect("free", "another program is active")
        main = self.program.wait_shown()
        self.session.tool(["xdotool", "windowactivate", "--sync", str(main.window)])
        expect("held", "back in the recording window")
        self.page_click("Cancel")
        expect("free", "cancelled")
        self.page_click("BUTTON_New")
        type_text(self.session, "page")
        press_keys(self.session, "Return")
        self.page_click("BUTTON_Start_Record")
        expect("held", "recording on the page")
        self.program.click("Buttons")
        expect("free", "another page")
        self.program.terminate()

    def test_an_exported_macro_file_imports_as_the_same_list(self):
        self.open_macro_page(macros=[("first", KEY_A), ("second", KEY_B)])
        original = self.macro_path.read_bytes()
        exported = self.program.folder / "exported.kmq"
        self.page_click("Export")
        self.file_dialog("Export macros", exported)
        wait_until(lambda: exported.exists() and exported.read_bytes() == original, REACTION,
                   "the export to hold the macro file's table")

        self.page_click("BUTTON_New")
        type_text(self.session, "third")
        press_keys(self.session, "Return")
        self.page_click("ImPort")
        self.file_dialog("Import macros", exported)
        main = self.program.wait_shown()
        self.choose_in_menu(main, self.program.page_skin(MACRO_PAGE), "Macro_Select",
                            ["Down", "Down"], offset=self.program.page_offset())
        wait_until(lambda: self.sequence_rows() == 2, REACTION,
                   "the second macro's two entries in the key-sequence list")
        self.page_click("OK")
        # Each macro keeps its name and events; the chosen one takes the page's loop settings.
        wait_until(lambda: read_macros(self.macro_path) == read_macros(exported), REACTION,
                   "the saved macro file to hold the imported macros",
                   detail=lambda: f"macro file: {read_macros(self.macro_path)}")
        self.program.terminate()
