"""Windows of the session, found and driven with xdotool and xwininfo: real pointer and key
events as a user makes them."""

import re
import time

from .waiting import REACTION, STARTUP, wait_until

# Above the toolkits' default double-click time (Qt, GTK: 400 ms) and distance (5 pixels).
DOUBLE_CLICK_TIME = 0.5
DOUBLE_CLICK_DISTANCE = 8

_ERE_SPECIAL = set(".[]{}()\\*+?^$|")


def exact_title_pattern(title):
    """An extended regular expression (xdotool's) that matches exactly this title."""
    return "^" + "".join("\\" + c if c in _ERE_SPECIAL else c for c in title) + "$"


def find_windows(session, title, pid=None):
    """Ids of the visible windows titled exactly `title` (xdotool matches case-insensitively),
    only those of process pid when given."""
    args = ["xdotool", "search", "--onlyvisible"]
    if pid is not None:
        args += ["--all", "--pid", str(pid)]
    args += ["--name", exact_title_pattern(title)]
    result = session.run(args, check=False)
    return [int(line) for line in result.stdout.split()]


def geometry(session, window):
    """(x, y, width, height) of a window's inside, x and y on the screen."""
    out = session.tool(["xdotool", "getwindowgeometry", "--shell", str(window)])
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def is_viewable(session, window):
    """Whether the window is mapped and all its ancestors too; False once it is destroyed."""
    result = session.run(["xwininfo", "-id", str(window)], check=False)
    return result.returncode == 0 and "Map State: IsViewable" in result.stdout


def parent(session, window):
    """The parent window's id (a window manager's frame, a tray's panel...)."""
    out = session.tool(["xwininfo", "-children", "-id", str(window)])
    match = re.search(r"Parent window id: (0x[0-9a-fA-F]+)", out)
    return int(match.group(1), 16) if match else 0


def ancestors(session, window):
    """The window's parents up to the root window, nearest first."""
    chain = []
    current = parent(session, window)
    while current:
        chain.append(current)
        current = parent(session, current)
    return chain


def active_window(session):
    result = session.run(["xdotool", "getactivewindow"], check=False)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else 0


def wait_for_window(session, title, timeout=STARTUP, pid=None, alive=None):
    """The largest visible window titled `title` once one is mapped (a program may also map
    small windows of the same name, a tray icon say). alive, a ManagedProcess, ends the wait
    at once with its error log when it dies."""

    def probe():
        if alive is not None:
            alive.check_running()
        areas = {}
        for window in find_windows(session, title, pid=pid):
            result = session.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                                 check=False)
            if result.returncode == 0:  # not destroyed since the search
                size = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
                areas[window] = int(size["WIDTH"]) * int(size["HEIGHT"])
        return max(areas, key=areas.get) if areas else None

    return wait_until(probe, timeout, f'a visible window titled "{title}"',
                      detail=lambda: f"visible windows: {visible_titles(session)}")


def wait_until_no_window(session, title, timeout=REACTION, pid=None):
    """Waits until no window titled `title` is visible."""
    wait_until(lambda: not find_windows(session, title, pid=pid), timeout,
               f'no visible window titled "{title}"',
               detail=lambda: f"still visible: {find_windows(session, title, pid=pid)}")


def visible_titles(session):
    """Titles of every visible named window, for failure messages."""
    shown = session.run(["xdotool", "search", "--onlyvisible", "--name", "."], check=False)
    titles = []
    for window in shown.stdout.split():
        name = session.run(["xdotool", "getwindowname", window], check=False)
        titles.append(name.stdout.rstrip("\n"))
    return titles


def pointer_position(session):
    out = session.tool(["xdotool", "getmouselocation", "--shell"])
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"])


def move_pointer(session, x, y):
    """Moves the pointer to screen point (x, y) and waits until it is there."""
    # "mousemove --sync" waits for a motion that never comes when the pointer is there already.
    if pointer_position(session) != (x, y):
        session.tool(["xdotool", "mousemove", "--sync", str(x), str(y)])


def _separate_from_last_press(session, x, y, button):
    """Toolkits turn a press close in time and place to the previous one into a double-click
    (Qt then drops a right-button press: a tray menu would not open). Waits out the
    double-click time when this press would be one; separate clicks stay separate."""
    last = session.last_press
    if last is not None:
        when, lx, ly, last_button = last
        near = abs(lx - x) <= DOUBLE_CLICK_DISTANCE and abs(ly - y) <= DOUBLE_CLICK_DISTANCE
        left = DOUBLE_CLICK_TIME - (time.monotonic() - when)
        if near and last_button == button and left > 0:
            time.sleep(left)


def click_at(session, x, y, button=1, repeat=1):
    """Moves the pointer to screen point (x, y) and clicks there with real events; repeat=2
    is a double-click."""
    move_pointer(session, x, y)
    args = ["xdotool", "click"]
    if repeat > 1:
        args += ["--repeat", str(repeat), "--delay", "80"]
    _separate_from_last_press(session, x, y, button)
    session.tool(args + [str(button)])
    session.last_press = (time.monotonic(), x, y, button)


def type_text(session, text):
    """Types text into the focused window, key by key."""
    session.tool(["xdotool", "type", "--delay", "30", "--", text],
                 timeout=REACTION + len(text) / 10)


def press_keys(session, *keys):
    """Presses keys or chords in xdotool's names ("Return", "ctrl+a") on the focused window."""
    session.tool(["xdotool", "key", "--delay", "30", "--", *keys])


