"""Bounded waits: poll a probe with short sleeps until it answers or the time is up."""

import os
import time

# Slow builds (sanitizers, a loaded machine) stretch every time-out by this factor.
TIMEOUT_SCALE_VARIABLE = "KORVANE_E2E_TIMEOUT_SCALE"


# Default time-outs in seconds before scaling: for a program to start (a window, a tray icon,
# a socket) and for a running program to react. Generous, as a loaded machine is slow: a
# wait only lasts this long when the awaited state never comes.
STARTUP = 30
REACTION = 15


class WaitTimeout(AssertionError):
    """The awaited state did not come within the time-out."""


def scaled(seconds):
    """A time-out stretched by KORVANE_E2E_TIMEOUT_SCALE (at least 1)."""
    try:
        factor = float(os.environ.get(TIMEOUT_SCALE_VARIABLE, "1"))
    except ValueError:
        factor = 1.0
    return seconds * max(factor, 1.0)


def wait_until(probe, timeout, what, detail=None):
    """Calls probe until it returns something true and returns that.

    timeout is in seconds before scaling; what names the awaited state in the message;
    detail, when given, is called on time-out and its text added to the message. Exceptions
    from probe (a program that died, say) end the wait at once.
    """
    limit = scaled(timeout)
    deadline = time.monotonic() + limit
    pause = 0.01
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            message = f"timed out after {limit:.1f} s waiting for {what}"
            if detail is not None:
                message += f"; {detail()}"
            raise WaitTimeout(message)
        time.sleep(pause)
        pause = min(pause * 2, 0.1)
