"""The sensitivity page: a DPI step, the report rate and a level's tick reach the profile file
and the mouse with Apply, and the pointer settings reach the desktop's settings: GNOME's, on
GSettings' keyfile backend in the test's private configuration folder, or the private X
server's pointer acceleration in a session without a desktop."""

from pathlib import Path

from harness import REACTION, X_TOOLS, Journey, parse_bytes, wait_until, x_window, xlib

from journeys.korvane_common import settled_trace

REQUIRED_TOOLS = X_TOOLS

PAGE = "skin_sensitivity.ini"
GNOME_SESSION = {"XDG_CURRENT_DESKTOP": "GNOME", "GSETTINGS_BACKEND": "keyfile"}
MOUSE_SECTION = "[org/gnome/desktop/peripherals/mouse]"

# Offsets in a profile file.
REPORT_RATE = 1728
LEVEL_3_STEP = 1735 + 2 * 10 + 1
LEVEL_4_TICK = 1735 + 3 * 10
POINTER = 1795

# Level 3 at 4800 DPI (code 5) with its red, and the mode command at 1000 Hz.
LEVEL_3_AT_4800 = parse_bytes("B2 02 09 00 00 05")
MODE_AT_1000_HZ = parse_bytes("31 08 0C 10 00 00")


def keyfile_values(config_home):
    """The GNOME mouse keys of the keyfile backend's file: {key: text}."""
    path = Path(config_home) / "glib-2.0" / "settings" / "keyfile"
    values, inside = {}, False
    for line in path.read_text().splitlines() if path.exists() else []:
        line = line.strip()
        if line.startswith("["):
            inside = line == MOUSE_SECTION
        elif inside and "=" in line:
            key, _, value = line.partition("=")
            values[key.strip()] = value.strip()
    return values


class SensitivityJourney(Journey):
    """The program started in a session that `environment` describes."""

    environment = {}

    def setUp(self):
        super().setUp()
        self.program = self.korvane().start(extra_env=self.environment)
        self.window = self.program.wait_shown()
        self.arrival = settled_trace(self.program)
        self.config_home = self.session.env["XDG_CONFIG_HOME"]

    def click_along(self, name, fraction, dy=None):
        """Clicks the page element `name` at `fraction` of its width (and dy below its top, or
        its middle)."""
        element = self.program.page_skin(PAGE).element(name)
        x, y, _, _ = self.window.geometry()
        ox, oy = self.program.page_offset()
        px = x + ox + element.x + min(int(element.width * fraction), element.width - 2)
        py = y + oy + element.y + (element.height // 2 if dy is None else dy)
        x_window.click_at(self.session, px, py)

    def apply(self):
        before = len(self.program.trace().sent())
        self.program.click("BUTTON_APPLY")
        trace = settled_trace(self.program, before + 1)
        return trace.sent()[before:], (self.program.folder / "config" / "Default1.pro").read_bytes()


class GnomeSensitivityTest(SensitivityJourney):
    environment = GNOME_SESSION

    def test_edits_reach_the_profile_file_the_mouse_and_the_desktop(self):
        program = self.program
        # The apply at the receiver's arrival already gave the desktop the default profile's
        # values; the speed was the desktop's already.
        arrival = keyfile_values(self.config_home)
        self.assertEqual(arrival.get("accel-profile"), "'flat'")
        self.assertEqual(arrival.get("double-click"), "550")
        self.assertNotIn("speed", arrival)

        program.click("Sensitivity")
        self.click_along("DPI3", 1.0)               # 4800 DPI
        program.click("1000Hz", page=PAGE)
        program.click("DPICheck4", page=PAGE)       # untick level 4
        self.click_along("Slider Pointer Speed", 0.75)  # position 2: speed 14
        program.click("Enhance pointer precision", page=PAGE)
        self.click_along("Spin Double Click Speed", 1.0, dy=4)  # one up: 620 ms
        self.screenshot("sensitivity-edited", self.window.window)

        sent, profile = self.apply()
        self.assertIn(LEVEL_3_AT_4800, sent)
        self.assertIn(MODE_AT_1000_HZ, sent)
        self.assertEqual(profile[REPORT_RATE], 8)
        self.assertEqual(profile[LEVEL_3_STEP], 5)
        self.assertEqual(profile[LEVEL_4_TICK], 0)
        self.assertEqual(int.from_bytes(profile[POINTER:POINTER + 4], "little"), 14)
        self.assertEqual(profile[POINTER + 4], 1)
        self.assertEqual(int.from_bytes(profile[POINTER + 5:POINTER + 9], "little"), 620)
        desktop = keyfile_values(self.config_home)
        self.assertAlmostEqual(float(desktop["speed"]), 0.4, places=6)
        self.assertEqual(desktop["accel-profile"], "'adaptive'")
        self.assertEqual(desktop["double-click"], "620")

        # The tick again: stored with the next apply; the mouse gets the same commands.
        program.click("DPICheck4", page=PAGE)
        again, profile = self.apply()
        self.assertEqual(profile[LEVEL_4_TICK], 1)
        self.assertEqual(again, sent)
        self.assertEqual(keyfile_values(self.config_home), desktop)


class X11SensitivityTest(SensitivityJourney):
    """A plain X11 session: no desktop keeps pointer settings, and the X server's core pointer
    takes the acceleration (Xvfb's devices have no libinput properties)."""

    def acceleration(self):
        numerator, denominator, threshold = xlib.pointer_control(self.session.display,
                                                                 self.session.cookie)
        return numerator, denominator, threshold

    def test_enhanced_precision_turns_the_servers_acceleration_on(self):
        # The arrival's apply turned the server's acceleration (2/1 past 4 pixels) off.
        self.assertEqual(self.acceleration(), (1, 1, 4))
        self.program.click("Sensitivity")
        self.program.click("Enhance pointer precision", page=PAGE)
        _, profile = self.apply()
        self.assertEqual(profile[POINTER + 4], 1)
        wait_until(lambda: self.acceleration() == (2, 1, 4), REACTION,
                   "the X server's pointer acceleration to be on")
