"""A mapped window that shows skins: clicks go to element centres read from the skin files,
each skin placed at its offset inside the window."""

from . import x_window
from .image import read_xwd
from .waiting import REACTION, wait_until


class SkinWindow:
    def __init__(self, session, window, skin):
        """window: X window id; skin: the SkinFile drawn at the window's origin."""
        self.session = session
        self.window = window
        self.skin = skin

    def point(self, name, skin=None, offset=(0, 0)):
        """The screen point at the centre of element `name` of `skin` (by default the
        window's own skin) drawn at `offset` inside the window."""
        skin = skin or self.skin
        ox, oy = offset
        x, y, _, _ = self.geometry()
        cx, cy = skin.element(name).centre
        return x + ox + cx, y + oy + cy

    def click(self, name, skin=None, offset=(0, 0), button=1, repeat=1):
        """Clicks the element with real pointer events."""
        x, y = self.point(name, skin, offset)
        x_window.click_at(self.session, x, y, button=button, repeat=repeat)

    def geometry(self):
        return x_window.geometry(self.session, self.window)

    def screenshot(self):
        """What the window shows now, as an Image."""
        return screenshot(self.session, self.window)


def screenshot(session, window=None):
    """An Image of the window, or of the whole screen when window is None (xwd)."""
    args = ["xwd", "-silent"] + (["-id", str(window)] if window else ["-root"])

    # A dump of the whole screen reads every window's attributes: a menu or tool tip that
    # closes meanwhile fails it with BadWindow, and the next try sees the screen without it.
    def dump():
        result = session.run(args, timeout=20, text=False, check=False)
        if result.returncode == 0:
            return result
        if window or "BadWindow" not in result.stderr:
            raise AssertionError(f"{' '.join(args)} failed with status {result.returncode}: "
                                 f"{result.stderr.strip()}")
        return None

    return read_xwd(wait_until(dump, REACTION, "a dump of the screen").stdout)
