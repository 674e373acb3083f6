"""Assistive technology in the test session: the AT-SPI accessibility bus of at-spi2-core on
the session's private D-Bus bus, and a screen reader's view of a program through it (the
client runs as a separate process with python3-pyatspi in the session's environment)."""

import importlib.util
import json
from pathlib import Path

from .waiting import REACTION, wait_until

BUS_LAUNCHER = Path("/usr/libexec/at-spi-bus-launcher")
CLIENT = Path(__file__).with_name("atspi_client.py")
# Qt publishes its accessibility tree only while a screen reader asks for it, or with this.
ALWAYS_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def missing():
    """What the session lacks for assistive technology, as words; empty when nothing."""
    lacking = []
    if not BUS_LAUNCHER.exists():
        lacking.append(f"{BUS_LAUNCHER} (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        lacking.append("pyatspi (python3-pyatspi)")
    return lacking


def start_accessibility_bus(session):
    """Starts the accessibility bus and waits until the session bus hands out its address;
    programs started afterwards publish their accessible objects on it."""
    process = session.start_process("at-spi-bus-launcher",
                                    [BUS_LAUNCHER, "--launch-immediately"])

    def ready():
        result = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                              "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False)
        return result.returncode == 0 and "unix:" in result.stdout

    wait_until(ready, REACTION, "the accessibility bus to answer", detail=process.output)
    return process


class ScreenReader:
    """What a screen reader sees of the program running as process `pid`."""

    def __init__(self, session, pid):
        self.session = session
        self.pid = pid

    def _ask(self, *words):
        result = self.session.run(["/usr/bin/python3", "-B", CLIENT, str(self.pid), *words],
                                  check=False)
        line = result.stdout.strip().splitlines()[-1] if result.stdout.strip() else "{}"
        answer = json.loads(line)
        if result.returncode != 0 or "error" in answer:
            raise AssertionError(f"AT-SPI client {' '.join(words)}: {answer} {result.stderr}")
        return answer

    def find(self, role, name, timeout=REACTION):
        """The accessible object shown with this role and name (see atspi_client.py), once
        it is there: {"name": ..., "states": [...], "value": ...}."""
        def probe():
            answer = self._ask("find", role, name)
            return answer if answer.get("found") else None

        return wait_until(probe, timeout, f"a {role} named {name!r} for the screen reader")

    def do(self, role, name, action="press"):
        self.find(role, name)
        self._ask("do", role, name, action)

    def focused(self):
        """(role, name) of the object with the keyboard focus."""
        answer = self._ask("focused")
        return answer.get("role"), answer.get("name")
