"""A private X session for one test: Xvfb on a free display with its own cookie, openbox as
window manager, trayer as system tray host and a private D-Bus session bus, each in its own
process group, with a private home and runtime folder."""

import os
import select
import shutil
import signal
import struct
import subprocess
import time
from pathlib import Path

from . import processes, xlib
from .processes import ManagedProcess
from .waiting import REACTION, STARTUP, WaitTimeout, scaled, wait_until

SCREEN = "1280x1024x24"
TRAY_SELECTION = "_NET_SYSTEM_TRAY_S0"
# Tools the session itself runs; a journey may need more (see run.py).
SESSION_TOOLS = ("Xvfb", "openbox", "trayer", "dbus-daemon", "xprop")

# Variables of the caller that would lead a child to another display, bus or desktop.
_FOREIGN_VARIABLES = (
    "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
    "SESSION_MANAGER", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "LC_ALL", "LC_MESSAGES",
    "LANGUAGE", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
    "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION",
)
_FAMILY_WILD = 0xFFFF


def write_xauthority(path, cookie):
    """An authority file whose one entry matches every host and display: the server reads
    it with -auth, clients find it through XAUTHORITY."""

    def counted(data):
        return struct.pack(">H", len(data)) + data

    entry = (struct.pack(">H", _FAMILY_WILD) + counted(b"") + counted(b"")
             + counted(b"MIT-MAGIC-COOKIE-1") + counted(cookie))
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "wb") as f:
        f.write(entry)


def _read_line(fd, timeout, process, what):
    """Reads one line a starting process writes to a pipe, within the time-out."""
    data = b""
    deadline = time.monotonic() + scaled(timeout)
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0:
            raise WaitTimeout(f"timed out waiting for {what}")
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        chunk = os.read(fd, 256)
        if not chunk:
            process.check_running()
            raise processes.ProcessDied(f"{process.name} closed its pipe before {what}")
        data += chunk
    return data.decode().strip()


class XSession:
    """Start with start(), end with stop() (also after a failed start); a context manager."""

    def __init__(self, work_dir, log_dir, screen=SCREEN, window_manager=True, tray=True,
                 bus=True, x_server=True):
        """x_server=False gives the folders, environment and process handling without a
        display, for programs that need none."""
        self.work_dir = Path(work_dir)
        self.log_dir = Path(log_dir)
        self.screen = screen
        self.with_window_manager = window_manager
        self.with_tray = tray
        self.with_bus = bus
        self.with_x_server = x_server
        self.display = None
        self.cookie = os.urandom(16)
        self.env = None
        self.runtime_dir = self.work_dir / "runtime"
        self.last_press = None  # (time, x, y, button) of the last pointer press made here
        self._processes = []

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # Starting and stopping

    def start(self):
        processes.become_subreaper()
        try:
            self._prepare_folders()
            if self.with_x_server:
                self._start_x_server()
            if self.with_bus:
                self._start_bus()
            if self.with_x_server and self.with_window_manager:
                self._start_window_manager()
            if self.with_x_server and self.with_tray:
                self._start_tray()
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        """Stops every process of the session, newest first, then any stray."""
        while self._processes:
            self._processes.pop().stop()
        processes.stop_strays()

    def _prepare_folders(self):
        home = self.work_dir / "home"
        for folder in (home, home / ".config", home / ".cache", home / ".local/share"):
            folder.mkdir(parents=True, exist_ok=True)
        self.runtime_dir.mkdir(parents=True, exist_ok=True)
        os.chmod(self.runtime_dir, 0o700)
        self.xauthority = self.work_dir / "Xauthority"
        write_xauthority(self.xauthority, self.cookie)
        env = {k: v for k, v in os.environ.items() if k not in _FOREIGN_VARIABLES}
        env.update(
            HOME=str(home),
            XDG_CONFIG_HOME=str(home / ".config"),
            XDG_CACHE_HOME=str(home / ".cache"),
            XDG_DATA_HOME=str(home / ".local/share"),
            XDG_RUNTIME_DIR=str(self.runtime_dir),
            XDG_SESSION_TYPE="x11",
            XAUTHORITY=str(self.xauthority),
            QT_QPA_PLATFORM="xcb",
            LANG="C.UTF-8",
        )
        self.env = env

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        try:
            server = self.start_process(
                "Xvfb",
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                 "-auth", self.xauthority, "-nolisten", "tcp", "-noreset", "-br"],
                pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            number = _read_line(read_end, STARTUP, server, "Xvfb to report its display number")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = f":{int(number)}"
        self.env["DISPLAY"] = self.display

    def _start_bus(self):
        read_end, write_end = os.pipe()
        try:
            bus = self.start_process(
                "dbus-daemon",
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:dir={self.runtime_dir}", f"--print-address={write_end}"],
                pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            address = _read_line(read_end, STARTUP, bus, "the D-Bus session bus address")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        manager = self.start_process("openbox", ["openbox", "--sm-disable"])

        def managing():
            manager.check_running()
            out = self.tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id #" in out

        wait_until(managing, STARTUP, "openbox to manage the screen")

    def _start_tray(self):
        tray = self.start_process(
            "trayer",
            ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
             "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "true"])

        def owned():
            tray.check_running()
            return self.selection_owner(TRAY_SELECTION)

        wait_until(owned, STARTUP, f"trayer to own {TRAY_SELECTION}")

    # Running programs in the session

    def processes(self):
        """The processes this session started and has not stopped, oldest first."""
        return list(self._processes)

    def start_process(self, name, args, extra_env=None, pass_fds=(), cwd=None):
        """Starts a program on this display in a session of its own; stopped by stop() at
        the latest. Its output goes to LOG_DIR/NAME.out and NAME.err. extra_env adds
        variables to the session's; a value None removes the variable."""
        env = self._environment(extra_env)
        process = ManagedProcess(self._unique(name), args, env, self.log_dir,
                                 pass_fds=pass_fds, cwd=cwd)
        self._processes.append(process)
        return process

    def _environment(self, extra_env):
        env = dict(self.env)
        for key, value in (extra_env or {}).items():
            if value is None:
                env.pop(key, None)
            else:
                env[key] = value
        return env

    def _unique(self, name):
        taken = {p.name for p in self._processes}
        if name not in taken:
            return name
        n = 2
        while f"{name}-{n}" in taken:
            n += 1
        return f"{name}-{n}"

    def run(self, args, timeout=REACTION, extra_env=None, check=True, text=True):
        """Runs a short command on this display; its process group is killed when it
        overruns. Returns the CompletedProcess (stdout and stderr as text, or stdout as
        bytes when not text)."""
        env = self._environment(extra_env)
        popen = subprocess.Popen([str(a) for a in args], env=env, stdin=subprocess.DEVNULL,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 start_new_session=True)
        try:
            out, err = popen.communicate(timeout=scaled(timeout))
        except subprocess.TimeoutExpired:
            try:
                os.killpg(popen.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            popen.communicate()
            raise WaitTimeout(f"{args[0]} did not finish within {scaled(timeout):.1f} s: "
                              + " ".join(map(str, args)))
        err = err.decode("utf-8", "replace")
        result = subprocess.CompletedProcess(
            popen.args, popen.returncode, out.decode("utf-8", "replace") if text else out, err)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(map(str, args))} failed with status "
                                 f"{result.returncode}: {result.stderr.strip()}")
        return result

    def tool(self, args, timeout=REACTION, check=True):
        """The standard output of a short X tool run on this display."""
        return self.run(args, timeout=timeout, check=check).stdout

    def selection_owner(self, selection):
        return xlib.selection_owner(self.display, self.cookie, selection)

    def tray_window(self):
        """The window owning the system tray selection (trayer's), or 0."""
        return self.selection_owner(TRAY_SELECTION) or 0

    def tray_process(self):
        """The tray host's ManagedProcess, None without a tray."""
        return next((p for p in self._processes if p.name == "trayer"), None)


def missing_tools(tools):
    """The names of the programs that are not on PATH."""
    return [t for t in tools if shutil.which(t) is None]
