"""The tray program under test: started on a prepared program folder with the simulated
receiver, its command trace and the receiver's control channel; its main window driven by
clicks at the elements of the frame skin and of the page skins."""

import hashlib
import os
import shutil
import signal
from pathlib import Path

from . import tray, x_window
from .control_channel import ControlChannel
from .skin_file import SkinFile
from .skin_window import SkinWindow
from .trace import read_trace
from .waiting import REACTION, STARTUP, WaitTimeout, wait_until

TITLE = "KORVANE wireless mouse"
FRAME_SKIN = "skin_config.ini"
PAGE_POSITION = "Page position"
# The tray menu's items by position.
TRAY_MENU = ("Config", "Exit")
# What a program folder takes from the build's bin folder besides skins/.
PROGRAM_DATA = ("Icon.ico", "IconUnplug.ico", "config-set.ini") + tuple(
    f"IconBattery{step}.ico" for step in range(5))


def prepare_program_folder(bin_dir, folder):
    """A program folder for --dir: skins/ linked to the build's, icons and factory settings
    copied, nothing the program writes."""
    bin_dir, folder = Path(bin_dir), Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "skins").symlink_to((bin_dir / "skins").resolve(), target_is_directory=True)
    for name in PROGRAM_DATA:
        shutil.copy2(bin_dir / name, folder / name)
    return folder


def file_digests(folder):
    """{relative path: SHA-256} of every regular file under folder, skins/ left out."""
    folder = Path(folder)
    digests = {}
    for root, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if not (Path(root) == folder and d == "skins")]
        for name in files:
            path = Path(root) / name
            if path.is_file():
                digests[str(path.relative_to(folder))] = hashlib.sha256(
                    path.read_bytes()).hexdigest()
    return digests


def changed_files(before, after):
    """Sorted relative paths added, removed or changed between two file_digests()."""
    return sorted(p for p in before.keys() | after.keys() if before.get(p) != after.get(p))


class Korvane:
    """One program folder and the instances of korvane started on it.

    start() runs the first instance: bin/korvane --dir FOLDER --simulate --trace TRACE
    --simulate-control SOCKET [words]; run_again() a second one on the same folder."""

    def __init__(self, session, bin_dir, folder, log_dir, simulate="--simulate",
                 name="korvane", trace_dir=None):
        """simulate: "--simulate", or "--simulate=WORDS" for a receiver with faults; name:
        of its logs (NAME.out, NAME.err, NAME.trace) and of its control socket; trace_dir:
        where the program writes its traces (log_dir by default)."""
        self.session = session
        self.name = name
        self.executable = Path(bin_dir) / "korvane"
        self.folder = Path(folder)
        self.log_dir = Path(log_dir)
        self.trace_dir = Path(trace_dir or log_dir)
        self.simulate = simulate
        self.trace_path = self.trace_dir / f"{name}.trace"
        self.control = ControlChannel(session.runtime_dir / f"{name}-control")
        self.frame = SkinFile(self.folder / "skins" / FRAME_SKIN)
        self.process = None
        self._pages = {}
        self._instances = 0

    def arguments(self, words, trace_path, control=True):
        args = [self.executable, "--dir", self.folder, self.simulate, "--trace", trace_path]
        if control:
            args += ["--simulate-control", self.control.path]
        return args + list(words)

    # Instances

    def start(self, *words, extra_env=None):
        """Starts the first instance and waits until its control channel answers."""
        self.process = self.session.start_process(
            self.name, self.arguments(words, self.trace_path), extra_env=extra_env)
        self.control.wait_ready(alive=self.process)
        return self

    def run_again(self, *words, timeout=STARTUP, extra_env=None):
        """Runs another instance on the same folder (its own trace file, no control channel)
        until it ends; returns that ManagedProcess (returncode, output(), stderr_path)."""
        self._instances += 1
        name = f"{self.name}-again-{self._instances}"
        process = self.session.start_process(
            name, self.arguments(words, self.trace_dir / f"{name}.trace", control=False),
            extra_env=extra_env)
        if process.wait(timeout) is None:
            process.stop()
            raise WaitTimeout(f"the second instance ({' '.join(words) or 'no words'}) did not "
                              f"end within its time-out")
        return process

    def wait_exit(self, timeout=REACTION):
        """Waits for the first instance to end; returns its exit status."""
        code = self.process.wait(timeout)
        if code is None:
            raise WaitTimeout(f"korvane did not end within {timeout} s")
        return code

    def terminate(self, timeout=REACTION):
        """SIGTERM, the desktop's way to end a program; returns the exit status."""
        self.process.signal(signal.SIGTERM)
        return self.wait_exit(timeout)

    # The main window

    def wait_shown(self, timeout=STARTUP):
        """The main window once it is mapped, as a SkinWindow of the frame skin."""
        window = x_window.wait_for_window(self.session, TITLE, timeout, pid=self.process.pid,
                                          alive=self.process)
        return SkinWindow(self.session, window, self.frame)

    def wait_hidden(self, timeout=REACTION):
        x_window.wait_until_no_window(self.session, TITLE, timeout, pid=self.process.pid)

    def is_shown(self):
        return bool(x_window.find_windows(self.session, TITLE, pid=self.process.pid))

    def page_skin(self, file_name):
        if file_name not in self._pages:
            self._pages[file_name] = SkinFile(self.folder / "skins" / file_name)
        return self._pages[file_name]

    def page_offset(self):
        """Where page skins are drawn: the top-left corner of the frame's "Page position"."""
        element = self.frame.element(PAGE_POSITION)
        return element.x, element.y

    def page_likeness(self, file_name):
        """The share of the page area's pixels equal to the page skin's Normal picture: near
        1 while that page shows at rest, far lower while another one does."""
        shot = self.wait_shown().screenshot()
        picture = self.page_skin(file_name).picture()
        x, y = self.page_offset()
        return shot.crop(x, y, picture.width, picture.height).fraction_equal(picture)

    def click(self, name, page=None, button=1, repeat=1):
        """Clicks element `name` of the frame skin, or of the page skin file `page`."""
        window = self.wait_shown()
        if page is None:
            window.click(name, button=button, repeat=repeat)
        else:
            window.click(name, skin=self.page_skin(page), offset=self.page_offset(),
                         button=button, repeat=repeat)

    # The tray icon

    def tray_icon(self, timeout=STARTUP):
        """The program's icon in the tray host, once it is there."""
        return tray.wait_for_tray_icon(self.session, self.process.pid, timeout,
                                       alive=self.process)

    def click_tray(self, button=1, repeat=1):
        """Clicks the tray icon: repeat=2 double-clicks."""
        tray.click_icon(self.session, self.tray_icon(), button=button, repeat=repeat)

    def choose_tray_item(self, name):
        """Chooses "Config" or "Exit" in the tray icon's menu with the keyboard. A disabled
        item is skipped by the keys: choosing a disabled "Config" chooses "Exit"."""
        tray.choose_menu_item(self.session, self.tray_icon(), self.process.pid,
                              TRAY_MENU.index(name))

    # What the program did

    def trace(self):
        return read_trace(self.trace_path)

    def wait_for_trace(self, condition, what, timeout=REACTION):
        """Waits until condition(Trace) holds; returns that trace."""

        def probe():
            trace = self.trace()
            return trace if condition(trace) else None

        return wait_until(probe, timeout, what,
                          detail=lambda: f"trace so far:\n{self.trace()}")

    def files(self):
        """file_digests() of the program folder."""
        return file_digests(self.folder)
