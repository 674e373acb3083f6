"""Skin description files read as the skin engine reads them, so that a click lands where the
program hit-tests: ini sections and keys case-insensitive, the first match wins, blanks and
one pair of quotes around a value dropped, ';' comments; element lines scanned like
"%[^,],%d,%d,%d,%d,%d,%d", numbers with blanks in front only, a line with an empty name or
no positive size skipped."""

from dataclasses import dataclass
from pathlib import Path

from .image import read_picture

MAX_NAME_LENGTH = 259
MAX_COORDINATE = 1 << 20
_C_SPACE = " \t\n\v\f\r"
_ASCII_LOWER = str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz")


@dataclass(frozen=True)
class Element:
    name: str
    x: int
    y: int
    width: int
    height: int
    skew_x: int = 0
    skew_y: int = 0

    @property
    def rect(self):
        """(left, top, right, bottom); the right and bottom edges count as inside."""
        return (self.x, self.y, self.x + self.width, self.y + self.height)

    @property
    def centre(self):
        """A point well inside the element, in skin picture pixels: the middle of its middle
        row, moved with the slant (the top row of an element leaning by skew x starts skew x
        further right, its left column with skew y starts skew y lower)."""
        return (self.x + self.width // 2 + int(self.skew_x / 2),
                self.y + self.height // 2 + int(self.skew_y / 2))


class IniText:
    """The lookups the skin engine makes in an ini file. Text is kept byte for byte
    (latin-1) so that names compare exactly as the engine compares them."""

    def __init__(self, text):
        if text.startswith("\xef\xbb\xbf"):
            text = text[3:]
        self.lines = [line[:-1] if line.endswith("\r") else line for line in text.split("\n")]

    @classmethod
    def read(cls, path):
        return cls(Path(path).read_bytes().decode("latin-1"))

    @staticmethod
    def _trim(s):
        return s.strip(" \t\r")

    def _section_name(self, line):
        line = self._trim(line)
        if len(line) < 2 or line[0] != "[" or "]" not in line:
            return None
        return self._trim(line[1 : line.index("]")])

    def _key_value(self, line):
        if self._trim(line).startswith(";") or self._section_name(line) is not None:
            return None
        if "=" not in line:
            return None
        key, value = line.split("=", 1)
        key = self._trim(key)
        return (key, self._trim(value)) if key else None

    def _section_lines(self, section):
        wanted = section.translate(_ASCII_LOWER)
        for i, line in enumerate(self.lines):
            name = self._section_name(line)
            if name is not None and name.translate(_ASCII_LOWER) == wanted:
                end = i + 1
                while end < len(self.lines) and self._section_name(self.lines[end]) is None:
                    end += 1
                return self.lines[i + 1 : end]
        return []

    def keys(self, section):
        """Key names of the first section of that name, in file order, duplicates included."""
        pairs = (self._key_value(line) for line in self._section_lines(section))
        return [pair[0] for pair in pairs if pair]

    def value(self, section, key):
        """The value of the first matching key, "" when missing."""
        wanted = key.translate(_ASCII_LOWER)
        for line in self._section_lines(section):
            pair = self._key_value(line)
            if pair and pair[0].translate(_ASCII_LOWER) == wanted:
                value = pair[1]
                if len(value) >= 2 and value[0] in "\"'" and value[-1] == value[0]:
                    value = value[1:-1]
                return value
        return ""


def _scan_number(s):
    """One "%d": blanks, a sign, at least one digit. Returns (value, rest) or None."""
    at = 0
    while at < len(s) and s[at] in _C_SPACE:
        at += 1
    negative = False
    if at < len(s) and s[at] in "+-":
        negative = s[at] == "-"
        at += 1
    start = at
    value = 0
    while at < len(s) and "0" <= s[at] <= "9":
        value = value * 10 + ord(s[at]) - ord("0")
        if value > MAX_COORDINATE:
            return None
        at += 1
    if at == start:
        return None
    return (-value if negative else value), s[at:]


def parse_element_line(value):
    """The element a BUTTONPOS value defines, or None."""
    comma = value.find(",")
    name = value if comma < 0 else value[:comma]
    if not name or len(name) > MAX_NAME_LENGTH:
        return None
    rest = value[len(name):]
    fields = []
    while len(fields) < 6 and rest.startswith(","):
        scanned = _scan_number(rest[1:])
        if scanned is None:
            break
        number, rest = scanned
        fields.append(number)
    fields += [0] * (6 - len(fields))
    if fields[2] <= 0 or fields[3] <= 0:
        return None
    readable = name.encode("latin-1").decode("utf-8", "replace")
    return Element(readable, *fields)


class SkinFile:
    """One skin description file: its pictures and its elements in file order."""

    def __init__(self, path):
        self.path = Path(path)
        ini = IniText.read(self.path)
        self.pictures = {key: ini.value("SCREEN", key)
                         for key in ("Normal", "Over", "Down", "Disable", "Mask")}
        self.elements = []
        self._decoded = {}
        for key in ini.keys("BUTTONPOS"):
            value = ini.value("BUTTONPOS", key)
            element = parse_element_line(value) if value else None
            if element:
                self.elements.append(element)

    def element(self, name):
        """The first element of that exact name; a clear error naming the file otherwise."""
        for element in self.elements:
            if element.name == name:
                return element
        raise KeyError(f'{self.path.name} has no element "{name}"; it has: '
                       + ", ".join(e.name for e in self.elements))

    def names(self):
        return [e.name for e in self.elements]

    def picture_path(self, state="Normal", scale=1):
        """The state picture's file; at scale 2 the one drawn at 2x beside it (name@2x.ext)."""
        value = self.pictures.get(state, "")
        if not value:
            return None
        path = self.path.parent / value
        return path if scale == 1 else path.with_name(f"{path.stem}@{scale}x{path.suffix}")

    def picture(self, state="Normal", scale=1):
        """The state picture as an Image (PNG or Windows bitmap, as its name says), decoded once:
        journeys compare it with the screen while they wait."""
        path = self.picture_path(state, scale)
        if path is None:
            raise ValueError(f"{self.path.name} names no {state} picture")
        if path not in self._decoded:
            self._decoded[path] = read_picture(path)
        return self._decoded[path]
