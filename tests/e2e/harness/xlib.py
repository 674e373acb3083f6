"""The few X requests that no command line tool makes: who owns a selection, the core
pointer's acceleration. Uses libX11 through ctypes; the session's cookie is handed over with
XSetAuthorization."""

import contextlib
import ctypes
import ctypes.util

_COOKIE_NAME = b"MIT-MAGIC-COOKIE-1"
_libx11 = None


def _library():
    global _libx11
    if _libx11 is None:
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        lib = ctypes.CDLL(name)
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XSetAuthorization.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p,
                                          ctypes.c_int]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XGetSelectionOwner.restype = ctypes.c_ulong
        lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XGetPointerControl.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 3
        _libx11 = lib
    return _libx11


@contextlib.contextmanager
def _connection(display, cookie):
    """An open connection to the display with the session's cookie, None when it cannot be
    opened; closed on leaving."""
    lib = _library()
    lib.XSetAuthorization(_COOKIE_NAME, len(_COOKIE_NAME), cookie, len(cookie))
    connection = lib.XOpenDisplay(display.encode())
    try:
        yield lib, connection
    finally:
        if connection:
            lib.XCloseDisplay(connection)


def selection_owner(display, cookie, selection):
    """The window owning the selection, 0 when none, None when the display cannot be opened."""
    with _connection(display, cookie) as (lib, connection):
        if not connection:
            return None
        atom = lib.XInternAtom(connection, selection.encode(), 0)
        return int(lib.XGetSelectionOwner(connection, atom))


def pointer_control(display, cookie):
    """The core pointer's (acceleration numerator, denominator, threshold); None when the
    display cannot be opened."""
    with _connection(display, cookie) as (lib, connection):
        if not connection:
            return None
        values = [ctypes.c_int(), ctypes.c_int(), ctypes.c_int()]
        lib.XGetPointerControl(connection, *(ctypes.byref(v) for v in values))
        return tuple(v.value for v in values)
