"""The base of the journeys on Wayland: a headless sway per test (see wayland_session.py), the
program run from a copy of the build's files that the session's account can read, its traces
written where that account may write and kept with the test's output."""

import shutil

from .journey import Journey
from .korvane import PROGRAM_DATA, TITLE, Korvane, prepare_program_folder
from .skin_window import SkinWindow
from .waiting import REACTION, STARTUP
from .wayland_session import INPUT_CLIENT, WaylandSession, copy_program_files, give_to


class WaylandSkinWindow(SkinWindow):
    """A skin window found in sway's tree: `window` is its node id."""

    def click(self, name, skin=None, offset=(0, 0), button=1, repeat=1):
        x, y = self.point(name, skin, offset)
        self.session.click_at(x, y, button=button, repeat=repeat)

    def geometry(self):
        return self.session.geometry(self.window)

    def screenshot(self):
        return self.session.screenshot(self.geometry())


class WaylandKorvane(Korvane):
    """The program in the Wayland session; extra_env of start() may make it an X client of
    the session's Xwayland (WaylandSession.x11_environment())."""

    def wait_shown(self, timeout=STARTUP):
        window = self.session.wait_for_window(TITLE, timeout, pid=self.process.pid,
                                              alive=self.process)
        return WaylandSkinWindow(self.session, window, self.frame)

    def wait_hidden(self, timeout=REACTION):
        self.session.wait_until_no_window(TITLE, timeout, pid=self.process.pid)

    def is_shown(self):
        return bool(self.session.windows(TITLE, pid=self.process.pid))


class WaylandJourney(Journey):
    def setUp(self):
        self.prepare_work()
        self.programs = copy_program_files(self.bin_dir, self.work / "bin",
                                           ("korvane", "korvanectl", INPUT_CLIENT,
                                            "e2e_window_fixture") + PROGRAM_DATA)
        self.traces = self.work / "traces"
        self.traces.mkdir()
        self.session = WaylandSession(self.work / "session", self.output, self.programs)
        give_to(self.work, self.session.uid, self.session.gid)
        self.addCleanup(self.session.stop)
        self.addCleanup(self._keep_traces)
        self.session.start()

    def _keep_traces(self):
        for trace in self.traces.glob("*.trace"):
            shutil.copy2(trace, self.output / trace.name)

    def program_folder(self):
        folder = self.work / f"program-{len(self._program_folders) + 1}"
        self._program_folders.append(folder)
        prepare_program_folder(self.programs, folder)
        give_to(folder, self.session.uid, self.session.gid)
        return folder

    def korvane(self, **options):
        folder = self.program_folder()
        count = len(self._program_folders)
        options.setdefault("name", "korvane" if count == 1 else f"korvane-{count}")
        return WaylandKorvane(self.session, self.programs, folder, self.output,
                              trace_dir=self.traces, **options)

    def screenshot(self, name, window=None):
        """A picture of the window (its node id) or of the whole output, also saved as
        OUTPUT/name.png."""
        area = self.session.geometry(window) if window else None
        image = self.session.screenshot(area)
        image.save_png(self.output / f"{name}.png")
        return image
