"""Client of the simulated receiver's control channel: a Unix socket that the program opens
at the path of --simulate-control PATH. Each command is one text line ("unplug", "plug",
"dpi 3", "battery 3900", "stop-answering"); the answer is one line, "ok" or "error: ...".
One connection per command."""

import socket
import time

from .waiting import STARTUP, WaitTimeout, scaled

ANSWER_LIMIT = 4096


class ControlError(AssertionError):
    """The program refused a command or did not answer it."""


class ControlChannel:
    def __init__(self, path, timeout=5.0):
        self.path = str(path)
        self.timeout = timeout
        self.sent = []  # every command sent, in order, for failure messages

    def send(self, command):
        """Sends one command line and returns the answer; raises ControlError on "error: ..."
        or when the program closes or overruns the time-out without answering."""
        if "\n" in command or "\r" in command:
            raise ValueError(f"a command is one line: {command!r}")
        self.sent.append(command)
        limit = scaled(self.timeout)
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(limit)
            try:
                connection.connect(self.path)
                connection.sendall(command.encode() + b"\n")
                answer = self._read_line(connection, time.monotonic() + limit)
            except socket.timeout:
                raise ControlError(f'no answer to "{command}" within {limit:.1f} s') from None
            except OSError as e:
                raise ControlError(f'cannot send "{command}" to {self.path}: {e}') from None
        if answer != "ok":
            raise ControlError(f'"{command}" was refused: {answer}')
        return answer

    @staticmethod
    def _read_line(connection, deadline):
        data = b""
        while b"\n" not in data:
            connection.settimeout(max(deadline - time.monotonic(), 0.001))
            chunk = connection.recv(256)
            if not chunk:
                raise ControlError(f"the program closed the control channel after "
                                   f"{data!r} without a full answer line")
            data += chunk
            if len(data) > ANSWER_LIMIT:
                raise ControlError("answer line too long")
        return data.split(b"\n", 1)[0].decode("utf-8", "replace").rstrip("\r")

    def wait_ready(self, timeout=STARTUP, alive=None):
        """Waits until the program accepts connections on the socket; alive, a
        ManagedProcess, ends the wait at once when it dies."""
        deadline = time.monotonic() + scaled(timeout)
        while True:
            if alive is not None:
                alive.check_running()
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect(self.path)
                    return
                except OSError:
                    pass
            if time.monotonic() >= deadline:
                raise WaitTimeout(f"timed out after {scaled(timeout):.1f} s waiting for the "
                                  f"control channel {self.path}")
            time.sleep(0.05)

    # The commands of the simulated receiver

    def unplug(self):
        return self.send("unplug")

    def plug(self):
        return self.send("plug")

    def dpi(self, level):
        """The mouse reports that its DPI button chose this level."""
        return self.send(f"dpi {level}")

    def battery(self, reading):
        """The mouse sends a battery reading."""
        return self.send(f"battery {reading}")

    def stop_answering(self):
        return self.send("stop-answering")
