"""The command trace of --trace FILE: one frame per line, in order.
    > 53 00 FF 5A B5 00     a command sent (six bytes)
    < 53 00 00 00 00        a report received (five bytes)
    # ...                   a comment
"""

import re
from dataclasses import dataclass, field
from pathlib import Path

SENT = ">"
RECEIVED = "<"
_SIZES = {SENT: 6, RECEIVED: 5}
_FRAME = re.compile(r"([<>]) ([0-9A-F]{2}(?: [0-9A-F]{2})*)")


class TraceFormatError(AssertionError):
    """A trace line that is neither a frame nor a comment."""


@dataclass(frozen=True)
class Frame:
    direction: str
    data: bytes
    line: int

    @property
    def command(self):
        """The first byte: the command, and in a report the command it answers."""
        return self.data[0]

    def __str__(self):
        return f"{self.direction} {hex_bytes(self.data)}"


@dataclass
class Trace:
    frames: list = field(default_factory=list)
    comments: list = field(default_factory=list)

    def sent(self):
        return [f.data for f in self.frames if f.direction == SENT]

    def received(self):
        return [f.data for f in self.frames if f.direction == RECEIVED]

    def __len__(self):
        return len(self.frames)

    def __str__(self):
        return "\n".join(str(f) for f in self.frames)


def hex_bytes(data):
    """Bytes as the trace writes them: "53 00 FF"."""
    return " ".join(f"{b:02X}" for b in data)


def parse_bytes(text):
    """ "53 00 ff" -> b"\\x53\\x00\\xff" (for writing expected frames in tests)."""
    return bytes(int(part, 16) for part in text.split())


def parse_trace(text):
    """A Trace from complete lines; a malformed line raises TraceFormatError."""
    trace = Trace()
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, start=1):
        if line.startswith("#"):
            trace.comments.append(line)
            continue
        match = _FRAME.fullmatch(line)
        if not match:
            raise TraceFormatError(f"trace line {number} is not a frame: {line!r}")
        direction, data = match.group(1), parse_bytes(match.group(2))
        if len(data) != _SIZES[direction]:
            raise TraceFormatError(f"trace line {number} has {len(data)} bytes, a frame "
                                   f"'{direction}' has {_SIZES[direction]}: {line!r}")
        trace.frames.append(Frame(direction, data, number))
    return trace


def read_trace(path):
    """The trace written so far. A missing file is an empty trace; a last line still
    being written (no newline yet) is left for the next read."""
    try:
        text = Path(path).read_bytes().decode("ascii", "replace")
    except FileNotFoundError:
        return Trace()
    complete = text[: text.rfind("\n") + 1]
    return parse_trace(complete)
