"""End-to-end test harness: private X sessions, real pointer and key events at skin elements,
screenshots, command traces and the simulated receiver's control channel."""

from .control_channel import ControlChannel, ControlError
from .image import Image, read_bmp, read_picture, read_png, read_xwd
from .journey import X_TOOLS, Journey
from .korvane import Korvane, changed_files, file_digests, prepare_program_folder
from .processes import ManagedProcess, ProcessDied
from .skin_file import Element, SkinFile, parse_element_line
from .skin_window import SkinWindow, screenshot
from .trace import Frame, Trace, hex_bytes, parse_bytes, parse_trace, read_trace
from .waiting import REACTION, STARTUP, WaitTimeout, scaled, wait_until
from .x_session import XSession

__all__ = [
    "ControlChannel", "ControlError", "Image", "read_bmp", "read_picture", "read_png",
    "read_xwd", "X_TOOLS", "Journey", "Korvane", "changed_files", "file_digests", "prepare_program_folder", "ManagedProcess",
    "ProcessDied", "Element", "SkinFile", "parse_element_line", "SkinWindow", "screenshot",
    "Frame", "Trace", "hex_bytes", "parse_bytes", "parse_trace", "read_trace", "REACTION",
    "STARTUP", "WaitTimeout", "scaled", "wait_until", "XSession",
]
