"""What the korvane journeys share: waiting for an apply to finish, and reading the files."""

import time

from harness import REACTION, SkinWindow, SkinFile, wait_until
from harness.skin_window import screenshot
from harness import x_window

QUIET = 0.6  # seconds without a new frame after which an apply counts as finished


def settled_trace(program, minimum_sent=1, timeout=REACTION):
    """The trace once at least `minimum_sent` commands went out, every one was answered and
    nothing new came for a moment."""
    last = [None, time.monotonic()]

    def probe():
        trace = program.trace()
        sent, received = len(trace.sent()), len(trace.received())
        if (sent, received) != last[0]:
            last[0], last[1] = (sent, received), time.monotonic()
            return None
        if sent >= minimum_sent and time.monotonic() - last[1] >= QUIET:
            return trace
        return None

    return wait_until(probe, timeout, f"an apply of at least {minimum_sent} commands to end",
                      detail=lambda: f"trace so far:\n{program.trace()}")


# Reports the receiver sends by itself rather than in answer to a command: 'b', 'u', 'v'.
OWN_REPORTS = {0x62, 0x75, 0x76}


def answers(trace):
    """The received reports that answer a command."""
    return [r for r in trace.received() if r[0] not in OWN_REPORTS]


def setting(folder, key):
    """A key of config.ini's one section, as text; None when it is missing."""
    for line in (folder / "config.ini").read_text().splitlines():
        name, _, value = line.partition("=")
        if name.strip().lower() == key.lower():
            return value.strip()
    return None


def profile_times(folder):
    return {p.name: p.stat().st_mtime_ns for p in sorted((folder / "config").glob("*.pro"))}


def dialog(program, skin_file, timeout=REACTION):
    """The skinned message dialog the program shows, as a SkinWindow of `skin_file`."""
    window = x_window.wait_for_window(program.session, "FormHint", timeout,
                                      pid=program.process.pid, alive=program.process)
    return SkinWindow(program.session, window, SkinFile(program.folder / "skins" / skin_file))


def screen_area(session, rect):
    left, top, width, height = rect
    return screenshot(session).crop(left, top, width, height)


def area_below(program, page_file, element_name):
    """The screen area where the menu of a page element opens."""
    window = program.wait_shown()
    x, y, _, _ = window.geometry()
    ox, oy = program.page_offset()
    element = program.page_skin(page_file).element(element_name)
    return (x + ox + element.x + 1, y + oy + element.y + element.height + 2,
            element.width - 20, 3 * 19)
