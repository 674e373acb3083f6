"""The base of every end-to-end test: a fresh X session and temporary folders per test, an
output folder that keeps logs, traces and screenshots, and a picture of the screen plus the
program folders when a test fails."""

import functools
import os
import re
import shutil
import tempfile
import unittest
from pathlib import Path

from . import x_window
from .korvane import Korvane, prepare_program_folder
from .skin_window import screenshot
from .waiting import STARTUP
from .x_session import SCREEN, XSession

BIN_VARIABLE = "KORVANE_BIN"
OUTPUT_VARIABLE = "KORVANE_E2E_OUTPUT"
# Every tool the harness runs; run.py skips a journey when one is missing.
X_TOOLS = ("Xvfb", "openbox", "trayer", "dbus-daemon", "xdotool", "xwininfo", "xprop", "xwd")


def bin_folder():
    value = os.environ.get(BIN_VARIABLE)
    if not value or not Path(value, "skins").is_dir():
        raise AssertionError(f"{BIN_VARIABLE} must name the build's bin folder (with skins/); "
                             f"it is {value!r}")
    return Path(value)


def output_folder(test_id):
    """OUTPUT/<module>/<Class.test>, emptied: logs, traces and screenshots of one test."""
    root = Path(os.environ.get(OUTPUT_VARIABLE) or Path(tempfile.gettempdir(), "korvane-e2e"))
    parts = test_id.split(".")
    folder = root.joinpath(parts[-3] if len(parts) >= 3 else "tests", ".".join(parts[-2:]))
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


_work_folders = set()  # temporary folders of tests not yet cleaned up


def remove_work_folders(folders=None):
    """Removes the temporary folders of tests (all of them when folders is None: the runner
    does so when a signal ended the tests before their clean-up)."""
    for folder in list(_work_folders if folders is None else folders):
        shutil.rmtree(folder, ignore_errors=True)
        _work_folders.discard(folder)


class Journey(unittest.TestCase):
    """Subclasses say whether they need the window manager and the tray host."""

    window_manager = True
    tray = True
    screen = SCREEN  # Xvfb's screen: WIDTHxHEIGHTxDEPTH

    def __init__(self, methodName="runTest"):
        super().__init__(methodName)
        # unittest reports a failure only after the clean-up has stopped the session, so the
        # picture of the screen is taken here, while everything still runs.
        for name in ("setUp", methodName):
            method = getattr(self, name, None)
            if callable(method):
                setattr(self, name, self._guarded(method))

    def _guarded(self, method):
        @functools.wraps(method)
        def guarded(*args, **kwargs):
            try:
                return method(*args, **kwargs)
            except unittest.SkipTest:
                raise
            except BaseException:
                self._keep_evidence()
                raise

        return guarded

    def setUp(self):
        self.prepare_work()
        self.session = XSession(self.work / "session", self.output, screen=self.screen,
                                window_manager=self.window_manager, tray=self.tray)
        self.addCleanup(self.session.stop)
        self.session.start()

    def prepare_work(self):
        """The test's programs, output folder and a temporary work folder removed after it."""
        self.bin_dir = bin_folder()
        self.output = output_folder(self.id())
        self._program_folders = []
        self.work = Path(tempfile.mkdtemp(prefix="korvane-e2e-"))
        _work_folders.add(self.work)
        self.addCleanup(remove_work_folders, {self.work})

    # Helpers for the tests

    def program_folder(self):
        """A fresh program folder prepared from the build's bin folder."""
        folder = self.work / f"program-{len(self._program_folders) + 1}"
        self._program_folders.append(folder)
        return prepare_program_folder(self.bin_dir, folder)

    def korvane(self, **options):
        """A Korvane on a fresh program folder, not started yet (the second one of a test is
        named korvane-2 in the logs, and so on)."""
        folder = self.program_folder()
        count = len(self._program_folders)
        options.setdefault("name", "korvane" if count == 1 else f"korvane-{count}")
        return Korvane(self.session, self.bin_dir, folder, self.output, **options)

    def start(self, name, args, **options):
        """Starts a program on the session's display (see XSession.start_process)."""
        return self.session.start_process(name, args, **options)

    def wait_for_window(self, title, timeout=STARTUP, alive=None):
        return x_window.wait_for_window(self.session, title, timeout, alive=alive)

    def screenshot(self, name, window=None):
        """A picture of the window (or of the screen), also saved as OUTPUT/name.png."""
        image = screenshot(self.session, window)
        image.save_png(self.output / f"{name}.png")
        return image

    def _keep_evidence(self):
        if not hasattr(self, "output"):
            return
        session = getattr(self, "session", None)
        if session is None or session.display is None:
            return
        try:
            self.screenshot("failure-screen")
        except Exception as e:  # the evidence must never hide the failure itself
            (self.output / "failure-screen.txt").write_text(f"no screenshot: {e}\n")
        for folder in self._program_folders:
            if folder.is_dir():
                safe = re.sub(r"[^\w.-]", "_", folder.name)
                shutil.copytree(folder, self.output / safe, symlinks=True, dirs_exist_ok=True)
