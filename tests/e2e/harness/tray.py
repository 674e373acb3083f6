"""Icons in the session's system tray (trayer) and their menus, driven like a user does:
clicks on the icon, keys in the menu."""

from . import x_window
from .waiting import REACTION, STARTUP, wait_until


def _windows_of(session, pid, visible=True):
    args = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--pid", str(pid)]
    return [int(w) for w in session.run(args, check=False).stdout.split()]


def tray_icons(session, pid):
    """The windows of process pid embedded in the tray host's panel."""
    host = session.tray_process()
    if host is None:
        return []
    host_windows = set(_windows_of(session, host.pid, visible=False))
    return [w for w in _windows_of(session, pid)
            if host_windows & set(x_window.ancestors(session, w))]


def wait_for_tray_icon(session, pid, timeout=STARTUP, alive=None):
    """The tray icon of process pid once it is embedded; alive (a ManagedProcess) ends the
    wait at once when it dies."""

    def probe():
        if alive is not None:
            alive.check_running()
        icons = tray_icons(session, pid)
        return icons[0] if icons else None

    def windows():
        return {w: x_window.ancestors(session, w) for w in _windows_of(session, pid)}

    return wait_until(probe, timeout, f"a tray icon of process {pid}",
                      detail=lambda: f"its visible windows and their ancestors: {windows()}")


def click_icon(session, icon, button=1, repeat=1):
    """Clicks the middle of the icon: button 1 activates, repeat=2 double-clicks, 3 opens
    the menu."""
    x, y, width, height = x_window.geometry(session, icon)
    x_window.click_at(session, x + width // 2, y + height // 2, button=button, repeat=repeat)


def open_menu(session, icon, pid, timeout=REACTION):
    """Right-clicks the icon and returns the menu window once it is shown."""
    before = set(_windows_of(session, pid))
    click_icon(session, icon, button=3)
    return wait_until(lambda: next(iter(set(_windows_of(session, pid)) - before), None),
                      timeout, "the tray icon's menu")


def choose_menu_item(session, icon, pid, position, timeout=REACTION):
    """Opens the icon's menu and chooses its item at position (0 = first) with the keys
    Down and Return, as keyboard users do. Disabled items are skipped by the keys, so a
    disabled item's position chooses the next enabled one."""
    menu = open_menu(session, icon, pid, timeout)
    x_window.press_keys(session, *["Down"] * (position + 1), "Return")
    wait_until(lambda: not x_window.is_viewable(session, menu), timeout,
               "the tray icon's menu to close")
