"""A private Wayland session for one test: a headless sway (no GPU, no input devices, pixman
rendering) inside its own D-Bus session bus, with Xwayland for X clients and swaybar as the
tray host (StatusNotifierItem), a private home and runtime folder. sway refuses to run as
root: run as root, the session and every program in it run as an unprivileged account
(created when missing) through setpriv, on folders that account owns.

The seat has no input device at first; e2e_wayland_input (built from the virtual pointer and
virtual keyboard protocols) gives it a pointer and a keyboard with the default xkb keymap.
Window geometry comes from `swaymsg -t get_tree`, pictures from `grim`, the tray from the
StatusNotifier watcher's properties over D-Bus. When the compositor cannot start, the test
fails."""

import json
import os
import pwd
import shutil
import subprocess
import time
from pathlib import Path

from . import processes
from .image import read_ppm
from .waiting import REACTION, STARTUP, wait_until
from .x_session import XSession, missing_tools
from .x_window import DOUBLE_CLICK_DISTANCE, DOUBLE_CLICK_TIME

ACCOUNT = "korvane-e2e"
OUTPUT_SIZE = (1280, 1024)
# The desktop's colour where no window is (sway's own background, without swaybg).
BACKGROUND = (0, 0, 0)
# Tools the session needs; a test fails without them (it never skips).
WAYLAND_TOOLS = ("sway", "swaymsg", "swaybar", "grim", "dbus-run-session", "dbus-send",
                 "dbus-monitor", "setpriv", "Xwayland")
INPUT_CLIENT = "e2e_wayland_input"
STATUS_WATCHER = "org.kde.StatusNotifierWatcher"

_CONFIG = """\
output HEADLESS-1 mode {width}x{height} position 0 0
default_border none
default_floating_border none
focus_follows_mouse no
# A request to activate a window with a valid token focuses it, as GNOME and KDE Plasma do;
# sway's own default only marks the window urgent.
focus_on_window_activation focus
xwayland enable
bar {{
    position bottom
    tray_output *
}}
exec env > {env_file}
"""


def account_ids():
    """(uid, gid) the session runs as: the caller's own, or the unprivileged account when
    the caller is root (created as a system account when missing)."""
    if os.geteuid() != 0:
        return os.geteuid(), os.getegid()
    try:
        entry = pwd.getpwnam(ACCOUNT)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--user-group",
                        "--shell", "/usr/sbin/nologin", ACCOUNT], check=True)
        entry = pwd.getpwnam(ACCOUNT)
    return entry.pw_uid, entry.pw_gid


def give_to(path, uid, gid):
    """Makes the folder tree (without following links) the account's."""
    if os.geteuid() != 0:
        return
    os.chown(path, uid, gid, follow_symlinks=False)
    for root, dirs, files in os.walk(path):
        for name in dirs + files:
            os.chown(os.path.join(root, name), uid, gid, follow_symlinks=False)


class WaylandSession(XSession):
    """Start with start(), end with stop(); the programs of the test run with start_process()
    and run() as in an X session, as the session's account."""

    def __init__(self, work_dir, log_dir, bin_dir):
        super().__init__(work_dir, log_dir, window_manager=False, tray=False, bus=False,
                         x_server=False)
        self.bin_dir = Path(bin_dir)
        self.uid, self.gid = account_ids()
        self.display = "wayland"  # the failure picture is taken with grim
        self.input = None
        self.xwayland_display = None

    def start(self):
        missing = missing_tools(WAYLAND_TOOLS)
        if missing:
            raise AssertionError(f"the Wayland session needs {', '.join(missing)} "
                                 f"(scripts/install-deps installs them)")
        processes.become_subreaper()
        try:
            self._prepare_folders()
            self._start_compositor()
            self._start_input()
        except BaseException:
            self.stop()
            raise
        return self

    def _prepare_folders(self):
        super()._prepare_folders()
        # No XDG_SESSION_TYPE, as in a compositor started from a console: the program must
        # tell Wayland from the platform it runs on.
        for key in ("DISPLAY", "XAUTHORITY", "XDG_SESSION_TYPE"):
            self.env.pop(key, None)
        self.env.update(
            QT_QPA_PLATFORM="wayland",
            WLR_BACKENDS="headless",
            WLR_LIBINPUT_NO_DEVICES="1",
            WLR_RENDERER="pixman",
        )
        self.config = self.work_dir / "sway.config"
        self.env_file = self.runtime_dir / "session.env"
        width, height = OUTPUT_SIZE
        self.config.write_text(_CONFIG.format(width=width, height=height,
                                              env_file=self.env_file))
        # Qt's Wayland platform plugin and its tray leave a few objects of libwayland-client and
        # Qt D-Bus at exit; in a sanitizer build these are no faults of the program's.
        suppressions = self.work_dir / "leak-suppressions.txt"
        suppressions.write_text("leak:libwayland-client.so\nleak:libQt6DBus.so\n")
        leak_options = [self.env.get("LSAN_OPTIONS", ""), f"suppressions={suppressions}"]
        self.env["LSAN_OPTIONS"] = ":".join(o for o in leak_options if o)
        give_to(self.work_dir, self.uid, self.gid)

    def _as_account(self, args):
        if os.geteuid() != 0:
            return list(args)
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--clear-groups",
                "--", *args]

    def _start_compositor(self):
        sway = self.start_process("sway", ["dbus-run-session", "--", "sway", "--config",
                                           self.config])

        def ready():
            sway.check_running()
            if not self.env_file.exists():
                return None
            values = dict(line.split("=", 1) for line in self.env_file.read_text().splitlines()
                          if "=" in line)
            wanted = ("WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS")
            return values if all(values.get(k) for k in wanted) else None

        values = wait_until(ready, STARTUP, "sway to start its session",
                            detail=lambda: processes.tail(sway.stderr_path))
        for key in ("WAYLAND_DISPLAY", "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS"):
            self.env[key] = values[key]
        self.xwayland_display = values.get("DISPLAY")
        wait_until(lambda: self.watcher_running(), STARTUP, "swaybar's StatusNotifier watcher",
                   detail=lambda: processes.tail(sway.stderr_path))

    def _start_input(self):
        client = self.bin_dir / INPUT_CLIENT
        if not client.exists():
            raise AssertionError(f"{client} was not built: libwayland-dev, libxkbcommon-dev "
                                 f"and wayland-scanner are needed (scripts/install-deps)")
        width, height = OUTPUT_SIZE
        self.input = self.start_process("wayland-input", [client, width, height],
                                        stdin=subprocess.PIPE)
        self.send_input("move 0 0")

    # Running programs in the session

    def start_process(self, name, args, extra_env=None, pass_fds=(), cwd=None, stdin=None):
        env = self._environment(extra_env)
        process = processes.ManagedProcess(self._unique(name), self._as_account(args), env,
                                           self.log_dir, pass_fds=pass_fds, cwd=cwd,
                                           stdin=stdin)
        self._processes.append(process)
        return process

    def run(self, args, timeout=REACTION, extra_env=None, check=True, text=True):
        return super().run(self._as_account([str(a) for a in args]), timeout=timeout,
                           extra_env=extra_env, check=check, text=text)

    def x11_environment(self):
        """The variables that start a program as an X client on the session's Xwayland."""
        return {"QT_QPA_PLATFORM": "xcb", "DISPLAY": self.xwayland_display,
                "WAYLAND_DISPLAY": None}

    # Input

    def send_input(self, line):
        """Sends one command to the input client and waits until the compositor took it;
        returns what the answer says besides "ok"."""
        client = self.input
        answers = client.output().count("\n")
        client.popen.stdin.write(f"{line}\n".encode())
        client.popen.stdin.flush()

        def answered():
            client.check_running()
            lines = client.output().splitlines()
            return lines[answers] if len(lines) > answers else None

        answer = wait_until(answered, REACTION, f"the input client to take '{line}'")
        if answer.split(" ", 1)[0] != "ok":
            raise AssertionError(f"input '{line}': {answer}")
        return answer[3:]

    def activation_token(self):
        """A new activation token of the compositor's (xdg-activation-v1), as a launcher hands
        it to a program it starts in XDG_ACTIVATION_TOKEN."""
        return self.send_input("token")

    def move_pointer(self, x, y):
        self.send_input(f"move {x} {y}")

    def press(self, button=1):
        self.send_input(f"button {button} down")

    def release(self, button=1):
        self.send_input(f"button {button} up")

    def click_at(self, x, y, button=1, repeat=1):
        """Moves the pointer to (x, y) and clicks; repeat=2 double-clicks. Separate clicks at
        one spot are kept apart by more than the double-click time."""
        self.move_pointer(x, y)
        last = self.last_press
        if last is not None and repeat == 1:
            when, lx, ly, last_button = last
            near = abs(lx - x) <= DOUBLE_CLICK_DISTANCE and abs(ly - y) <= DOUBLE_CLICK_DISTANCE
            left = DOUBLE_CLICK_TIME - (time.monotonic() - when)
            if near and last_button == button and left > 0:
                time.sleep(left)
        for _ in range(repeat):
            self.press(button)
            self.release(button)
        self.last_press = (time.monotonic(), x, y, button)

    def press_keys(self, *keys):
        """Presses keys or chords by keysym name ("Return", "Control_L+c")."""
        for chord in keys:
            names = chord.split("+")
            for name in names:
                self.send_input(f"key {name} down")
            for name in reversed(names):
                self.send_input(f"key {name} up")

    # Windows

    def tree(self):
        return json.loads(self.tool(["swaymsg", "--raw", "-t", "get_tree"]))

    def windows(self, title=None, pid=None):
        """The visible windows (sway's nodes) titled `title`, of process pid when given."""
        found = []

        def walk(node):
            if node.get("pid") and node.get("visible"):
                if (title is None or node.get("name") == title) and (
                        pid is None or node.get("pid") == pid):
                    found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(self.tree())
        return found

    def window(self, con_id):
        """The node of the window, None once it is gone or hidden."""
        return next((w for w in self.windows() if w["id"] == con_id), None)

    def wait_for_window(self, title, timeout=STARTUP, pid=None, alive=None):
        """The id of the first visible window titled `title`, once one is shown."""

        def probe():
            if alive is not None:
                alive.check_running()
            shown = self.windows(title, pid)
            return shown[0]["id"] if shown else None

        return wait_until(probe, timeout, f'a visible window titled "{title}"',
                          detail=lambda: f"windows: {self.titles()}")

    def wait_until_no_window(self, title, timeout=REACTION, pid=None):
        wait_until(lambda: not self.windows(title, pid), timeout,
                   f'no visible window titled "{title}"')

    def focused(self):
        """The id of the node with the keyboard focus, or None."""

        def walk(node):
            if node.get("focused"):
                return node["id"]
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found is not None:
                    return found
            return None

        return walk(self.tree())

    def floating_order(self):
        """The ids of the floating windows from bottom to top."""
        order = []

        def walk(node):
            order.extend(child["id"] for child in node.get("floating_nodes", []))
            for child in node.get("nodes", []):
                walk(child)

        walk(self.tree())
        return order

    def command(self, text):
        """Runs a sway command (swaymsg)."""
        self.tool(["swaymsg", text])

    def titles(self):
        return [(w.get("name"), w.get("type"), w.get("shell")) for w in self.windows()]

    def geometry(self, con_id):
        """(x, y, width, height) of the window's inside in layout coordinates."""
        node = self.window(con_id)
        if node is None:
            raise AssertionError(f"window {con_id} is gone; windows: {self.titles()}")
        rect, inner = node["rect"], node["window_rect"]
        return (rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"],
                inner["height"])

    def screenshot(self, area=None):
        """An Image of the whole output, or of area (x, y, width, height)."""
        args = ["grim", "-t", "ppm"]
        if area is not None:
            x, y, width, height = area
            args += ["-g", f"{x},{y} {width}x{height}"]
        return read_ppm(self.run(args + ["-"], timeout=20, text=False).stdout)

    # The tray

    def watcher_running(self):
        result = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                           f"string:{STATUS_WATCHER}"], check=False)
        return result.returncode == 0 and "boolean true" in result.stdout

    def tray_items(self):
        """The StatusNotifierItems registered with the watcher (the tray host shows them)."""
        result = self.run(["dbus-send", "--session", "--print-reply", f"--dest={STATUS_WATCHER}",
                           "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                           f"string:{STATUS_WATCHER}",
                           "string:RegisteredStatusNotifierItems"], check=False)
        if result.returncode != 0:
            return []
        return [line.split('"')[1] for line in result.stdout.splitlines()
                if line.strip().startswith("string ")]


def copy_program_files(bin_dir, folder, names):
    """Copies the build's files the session's account runs or reads (it may not reach the
    build folder): skins/ and `names`; returns the copy's folder."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copytree(Path(bin_dir) / "skins", folder / "skins", symlinks=False)
    for name in names:
        shutil.copy2(Path(bin_dir) / name, folder / name)
    return folder
