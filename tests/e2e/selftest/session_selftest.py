"""The X session itself: private to its cookie, with window manager and tray host, and gone
without a trace after stop()."""

import os
import shutil
import tempfile
import unittest
from pathlib import Path

from harness import REACTION, X_TOOLS, Journey, XSession, wait_until
from harness.processes import marked_processes, process_table
from harness.tray import choose_menu_item, click_icon, wait_for_tray_icon

REQUIRED_TOOLS = X_TOOLS


class SessionTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="korvane-selftest-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)

    def test_session_is_private_complete_and_leaves_nothing_behind(self):
        with XSession(self.tmp / "session", self.tmp / "out") as session:
            number = session.display.lstrip(":")
            socket_path = Path(f"/tmp/.X11-unix/X{number}")
            self.assertTrue(socket_path.exists())
            for variables in ({"XAUTHORITY": "/dev/null"}, {"XAUTHORITY": None}):
                refused = session.run(["xprop", "-root"], check=False, extra_env=variables)
                self.assertNotEqual(refused.returncode, 0, variables)
            self.assertIn("_NET_SUPPORTING_WM_CHECK", session.tool(["xprop", "-root"]))
            self.assertNotEqual(session.tray_window(), 0)
            self.assertTrue(session.env["DBUS_SESSION_BUS_ADDRESS"].startswith("unix:"))
            self.assertEqual(os.stat(session.runtime_dir).st_mode & 0o777, 0o700)
            sleeper = session.start_process("sleeper", ["sleep", "300"])
            owners = {p.owner for p in session.processes()}
        self.assertEqual(len(owners), 5)  # Xvfb, dbus-daemon, openbox, trayer, sleep
        self.assertIsNotNone(sleeper.returncode)
        self.assertFalse(socket_path.exists())
        self.assertEqual(marked_processes(lambda mark: mark in owners), [])
        self.assertEqual([pid for pid, _, ppid, _ in process_table() if ppid == os.getpid()], [])


class TrayTest(Journey):
    """The tray helpers against a real Qt tray icon in trayer."""

    def start_fixture(self, *args):
        self.fixture = self.start("tray", [self.bin_dir / "e2e_tray_fixture", *args])
        return wait_for_tray_icon(self.session, self.fixture.pid, alive=self.fixture)

    def printed(self, count):
        def probe():
            lines = self.fixture.output().splitlines()
            return lines if len(lines) >= count else None

        return wait_until(probe, REACTION, f"{count} lines from the tray fixture",
                          detail=lambda: repr(self.fixture.output()))

    def test_clicks_and_menu_items_reach_the_program(self):
        icon = self.start_fixture()
        click_icon(self.session, icon, repeat=2)
        choose_menu_item(self.session, icon, self.fixture.pid, 0)
        self.assertEqual(self.printed(4), ["trigger", "double-click", "context",
                                           "menu Config"])
        choose_menu_item(self.session, icon, self.fixture.pid, 1)
        self.assertEqual(self.printed(6)[4:], ["context", "menu Exit"])
        self.assertEqual(self.fixture.wait(REACTION), 0)

    def test_keys_pass_over_a_disabled_item(self):
        icon = self.start_fixture("--config-disabled")
        choose_menu_item(self.session, icon, self.fixture.pid, 0)
        self.assertEqual(self.printed(2), ["context", "menu Exit"])


if __name__ == "__main__":
    unittest.main()
