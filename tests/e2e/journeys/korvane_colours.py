"""The Mode Settings page: a standard colour and a colour picked in the colour panel reach the
mouse with the next apply; a colour stored under "my colours" is there again after a restart."""

import struct

from harness import REACTION, Journey, X_TOOLS, parse_bytes, wait_until
from harness import x_window

from journeys.korvane_common import screen_area, settled_trace

REQUIRED_TOOLS = X_TOOLS

COLOUR_PAGE = "skin_color_control.ini"
USER_COLOURS = "config/customDefineColor.txt"
LEVELS_OFFSET = 1735  # of the six DPI levels in a profile file, 10 bytes each
# Level 3 on the cyan cell [2][3], and level 5 on pure red from the panel: the level command
# carries the colour as the receiver takes it, and the level's DPI code.
CYAN_ON_LEVEL_3 = parse_bytes("B2 02 00 04 09 01")
RED_ON_LEVEL_5 = parse_bytes("B2 04 09 00 00 03")
CYAN = (0, 255, 255)


def level_colour(profile, level):
    """(colourIndex, colour) of a level in a profile file's bytes."""
    return struct.unpack_from("<iI", profile, LEVELS_OFFSET + 10 * level + 2)


class ColoursTest(Journey):
    def setUp(self):
        super().setUp()
        self.program = self.korvane()

    def start(self):
        self.program.start()
        self.program.wait_shown()
        self.arrival = settled_trace(self.program)
        self.program.click("Mode Settings")

    def click_page(self, name):
        self.program.click(name, page=COLOUR_PAGE)

    def page_point(self, name, dx, dy):
        """The screen point (dx, dy) inside element `name` of the page."""
        x, y, _, _ = self.program.wait_shown().geometry()
        ox, oy = self.program.page_offset()
        element = self.program.page_skin(COLOUR_PAGE).element(name)
        return x + ox + element.x + dx, y + oy + element.y + dy

    def swatch(self, name):
        x, y = self.page_point(name, 0, 0)
        element = self.program.page_skin(COLOUR_PAGE).element(name)
        return (x, y, element.width, element.height)

    def apply(self):
        before = len(self.program.trace().sent())
        self.program.click("BUTTON_APPLY")
        applied = settled_trace(self.program, before + 1)
        return applied.sent()[before:]

    def profile(self):
        return (self.program.folder / "config" / "Default1.pro").read_bytes()

    def test_a_standard_and_a_custom_colour_reach_the_mouse_with_apply(self):
        self.start()
        self.click_page("Mode3")
        self.click_page("[2][3]")

        self.click_page("Mode5")
        level = self.swatch("DPIColor5")
        before = screen_area(self.session, level)
        # The panel's top right corner: hue 0 at full saturation, at the level's brightness
        # (full, for the cyan it has).
        panel = self.program.page_skin(COLOUR_PAGE).element("color_select")
        x_window.click_at(self.session, *self.page_point("color_select", panel.width - 2, 1))
        wait_until(lambda: screen_area(self.session, level).fraction_equal(before) < 0.5,
                   REACTION, "the level's swatch to show the picked colour")
        self.screenshot("mode-settings", self.program.wait_shown().window)

        sent = self.apply()
        self.assertIn(CYAN_ON_LEVEL_3, sent)
        self.assertIn(RED_ON_LEVEL_5, sent)
        self.assertEqual(sent[-1], RED_ON_LEVEL_5, "the active level comes last")
        profile = self.profile()
        self.assertEqual(level_colour(profile, 2), (17, 0x0000FF))
        self.assertEqual(level_colour(profile, 4), (-17, 0x0000FF))

    def test_a_stored_colour_survives_a_restart(self):
        self.start()
        self.click_page("[2][3]")
        self.click_page("AppendToUser")
        stored = self.program.folder / USER_COLOURS
        wait_until(lambda: stored.exists(), REACTION, "the user colours to be written")
        lines = stored.read_bytes().split(b"\r\n")
        self.assertEqual(lines[0], b"ColorA=FFFF00")
        self.assertEqual(lines[1:], [b"Color%c=FFFFFFFF" % key for key in b"BCDEFGHIJKLMNOP"]
                         + [b""])
        self.program.terminate()

        self.start()
        x, y, width, height = self.swatch("UserDef1")
        wait_until(lambda: screen_area(self.session, (x, y, width, height)).pixel(
            width // 2, height // 2) == CYAN, REACTION, "the stored colour on its swatch")
        self.click_page("Mode4")
        self.click_page("UserDef1")
        self.apply()
        self.assertEqual(level_colour(self.profile(), 3), (-6, 0xFFFF00))
