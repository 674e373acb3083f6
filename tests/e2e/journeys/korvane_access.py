"""The main window without the mouse: a screen reader (an AT-SPI client on the session's
accessibility bus) finds "Profile 2" and "Apply" by role and name and presses them; a
keyboard alone does the same with Tab and Space. Either way the receiver gets the apply of
profile 2, the profiles are written and profile 2 becomes the current one. The keyboard also
steps a DPI slider of the sensitivity page and applies it."""

import shutil

from harness import Journey, X_TOOLS, read_trace
from harness.accessibility import ALWAYS_ON, ScreenReader, missing, start_accessibility_bus
from harness.x_window import press_keys

from journeys.korvane_common import profile_times, settled_trace, setting

REQUIRED_TOOLS = X_TOOLS + ("dbus-send",)
# More stops than the frame and any page have together: the ring has gone round by then.
MAX_TABS = 90


class AccessTest(Journey):
    def setUp(self):
        super().setUp()
        lacking = missing()
        if lacking:
            self.skipTest(f"needs {', '.join(lacking)} (scripts/install-deps installs them)")
        start_accessibility_bus(self.session)
        self.program = self.korvane().start(extra_env=ALWAYS_ON)
        self.window = self.program.wait_shown()
        self.arrival = settled_trace(self.program)
        self.reader = ScreenReader(self.session, self.program.process.pid)
        self.expected = self.expected_apply(2)
        self.before = profile_times(self.program.folder)

    def expected_apply(self, profile):
        """The commands `korvanectl apply PROFILE` sends on a copy of the program folder."""
        copy = self.work / "expected"
        shutil.copytree(self.program.folder, copy, symlinks=True)
        trace = self.output / "expected.trace"
        self.session.run([self.bin_dir / "korvanectl", "--dir", copy, "--simulate", "--trace",
                          trace, "apply", str(profile)])
        return read_trace(trace).sent()

    def assert_profile_2_applied(self):
        applied = settled_trace(self.program, len(self.arrival.sent()) + len(self.expected))
        self.assertEqual(applied.sent()[len(self.arrival.sent()):], self.expected)
        folder = self.program.folder
        self.assertEqual(setting(folder, "CurrentProfile"), "1")
        after = profile_times(folder)
        self.assertTrue(all(after[name] > self.before[name] for name in self.before),
                        "all five profiles written")

    def test_a_screen_reader_presses_profile_2_and_apply(self):
        profile = self.reader.find("radio button", "Profile 2")
        self.assertNotIn("checked", profile["states"])
        self.reader.find("page tab", "Buttons")
        self.reader.do("radio button", "Profile 2")
        self.assertIn("checked", self.reader.find("radio button", "Profile 2")["states"])
        self.reader.do("push button", "Apply")
        self.assert_profile_2_applied()

    def tab_to(self, role, name):
        """Presses Tab until the element has the focus; the focus ring shows it."""
        for _ in range(MAX_TABS):
            press_keys(self.session, "Tab")
            focused_role, focused_name = self.reader.focused()
            if focused_role == role and (focused_name == name or
                                         (focused_name or "").startswith(name + ", ")):
                return
        self.fail(f"Tab never reached the {role} {name!r}")

    def test_the_keyboard_alone_selects_profile_2_and_applies(self):
        self.session.tool(["xdotool", "windowactivate", "--sync", str(self.window.window)])
        self.tab_to("radio button", "Profile 2")
        press_keys(self.session, "space")
        self.assertIn("checked", self.reader.find("radio button", "Profile 2")["states"])
        # The focus stays on the profile button that was pressed.
        self.assertEqual(self.reader.focused()[0], "radio button")
        self.tab_to("push button", "Apply")
        self.screenshot("focus-ring", self.window.window)
        press_keys(self.session, "space")
        self.assert_profile_2_applied()

    def test_the_keyboard_steps_a_dpi_slider_and_applies(self):
        self.session.tool(["xdotool", "windowactivate", "--sync", str(self.window.window)])
        self.tab_to("page tab", "Sensitivity")
        press_keys(self.session, "space")
        before = self.reader.find("slider", "DPI level 1")["value"]
        self.tab_to("slider", "DPI level 1")
        # Two steps towards the far end that has room for them.
        key, after = ("Right", before + 2) if before <= 3 else ("Left", before - 2)
        press_keys(self.session, key, key)
        self.assertEqual(self.reader.find("slider", "DPI level 1")["value"], after)
        profile = (self.program.folder / "config" / "Default1.pro").read_bytes()
        self.tab_to("push button", "Apply")
        press_keys(self.session, "space")
        applied = settled_trace(self.program, 2 * len(self.arrival.sent()))
        level_1 = [f for f in applied.sent() if f[:2] == bytes([0xB2, 0x00])]
        self.assertEqual(len(level_1), 2, "the arrival and the apply each send level 1")
        self.assertNotEqual(level_1[0], level_1[1], "level 1 is sent with its new DPI")
        self.assertNotEqual((self.program.folder / "config" / "Default1.pro").read_bytes(),
                            profile)
        self.assertEqual(setting(self.program.folder, "CurrentProfile"), "0")
