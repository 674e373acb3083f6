"""The button page and the profile editor: a function chosen from the button menu reaches the
mouse with the next apply; the only left click cannot be given away; a name typed in the
profile editor shows on the profile's label and reaches the profile file."""

from harness import REACTION, Journey, SkinFile, SkinWindow, X_TOOLS, parse_bytes, wait_until
from harness import screenshot, x_window

from journeys.korvane_common import area_below, dialog, screen_area, settled_trace

REQUIRED_TOOLS = X_TOOLS

BUTTON_PAGE = "skin_main_control.ini"
EDITOR_TITLE = "FormEdit"
EDITOR_SKIN = "skin_profile.ini"
# Items above "Editor" in the menu of the fourth button (the DPI items are not offered):
# Macro, the five mouse buttons, double click and fire key, Multimedia.
ITEMS_BEFORE_EDITOR = 9
# The upload of the fourth button holding Copy (left Ctrl and C, down, down, up, up).
COPY_ON_BUTTON_4 = [parse_bytes(f) for f in (
    "51 00 03 04 A1 03", "51 04 00 00 00 00", "51 08 3A 30 30 3A", "52 80 00 00 00 00")]
# Its default function, the back button, as one command.
BACK_ON_BUTTON_4 = parse_bytes("53 03 FF 5A B8 00")


def contains_run(frames, run):
    return any(frames[i:i + len(run)] == run for i in range(len(frames) - len(run) + 1))


class ButtonsTest(Journey):
    def setUp(self):
        super().setUp()
        self.program = self.korvane().start()
        self.program.wait_shown()
        self.arrival = settled_trace(self.program)

    def test_copy_from_the_menu_reaches_the_mouse_with_apply(self):
        program = self.program
        self.assertIn(BACK_ON_BUTTON_4, self.arrival.sent())
        below = area_below(self.program, BUTTON_PAGE, "Btn4")
        closed = screen_area(self.session, below)
        program.click("Btn4", page=BUTTON_PAGE)
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) < 0.5, REACTION,
                   "the function menu to open under Btn4")
        x, y, width, height = program.wait_shown().geometry()
        screenshot(self.session).crop(x, y, width, height + 100).save_png(
            self.output / "function-menu.png")
        x_window.press_keys(self.session, *["Down"] * (ITEMS_BEFORE_EDITOR + 1), "Right")
        x_window.press_keys(self.session, "Return")
        wait_until(lambda: screen_area(self.session, below).fraction_equal(closed) > 0.9, REACTION,
                   "the function menu to close")
        self.screenshot("copy-on-button-4", program.wait_shown().window)

        program.click("BUTTON_APPLY")
        applied = settled_trace(program, len(self.arrival.sent()) + 1)
        new = applied.sent()[len(self.arrival.sent()):]
        self.assertTrue(contains_run(new, COPY_ON_BUTTON_4), f"apply sent:\n{applied}")
        self.assertNotIn(BACK_ON_BUTTON_4, new)

    def test_the_only_left_click_shows_the_warning_instead_of_the_menu(self):
        program = self.program
        program.click("BtnExt1", page=BUTTON_PAGE)
        warning = dialog(program, "skin_click_warn.ini")
        self.screenshot("click-warning", warning.window)
        warning.click("BUTTON_OK")
        x_window.wait_until_no_window(self.session, "FormHint", REACTION,
                                      pid=program.process.pid)
        settled_trace(program)
        self.assertEqual(len(program.trace().sent()), len(self.arrival.sent()))

    def open_editor(self):
        program = self.program
        program.click("Edit")
        window = x_window.wait_for_window(self.session, EDITOR_TITLE, REACTION,
                                          pid=program.process.pid, alive=program.process)
        editor = SkinWindow(self.session, window, SkinFile(program.folder / "skins" / EDITOR_SKIN))
        wait_until(lambda: not editor.screenshot().is_blank(), REACTION,
                   "the profile editor to show its skin")
        return editor

    def test_the_profile_editor_names_the_profile(self):
        program = self.program
        window = program.wait_shown()
        label = program.frame.element("Profile 1 name")
        x, y, _, _ = window.geometry()
        label_area = (x + label.x, y + label.y, label.width, label.height)
        before = screen_area(self.session, label_area)

        # Cancel stores nothing; the editor opens afresh the next time.
        editor = self.open_editor()
        x_window.type_text(self.session, "Lost")
        editor.click("Cancel")
        x_window.wait_until_no_window(self.session, EDITOR_TITLE, REACTION,
                                      pid=program.process.pid)
        editor = self.open_editor()
        editor_window = editor.window
        # The name is focused with its text selected: typing replaces it.
        x_window.type_text(self.session, "Arena")
        self.screenshot("profile-editor", editor_window)
        editor.click("OK")
        x_window.wait_until_no_window(self.session, EDITOR_TITLE, REACTION,
                                      pid=program.process.pid)
        wait_until(lambda: screen_area(self.session, label_area).fraction_equal(before) < 0.99, REACTION,
                   "the profile label to show the new name")

        program.click("BUTTON_APPLY")
        settled_trace(program, len(self.arrival.sent()) + 1)
        stored = (program.folder / "config" / "Default1.pro").read_bytes()[:42]
        self.assertEqual(stored, "Arena".encode("utf-16-le").ljust(42, b"\0"))
