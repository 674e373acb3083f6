"""The harness's own parts that need no display: skin files read as the engine reads them,
pictures, traces, the control channel client, the Korvane helper against a stand-in program,
and process clean-up."""

import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib
from pathlib import Path

from harness import (ControlChannel, ControlError, Element, Image, Korvane, ManagedProcess,
                     SkinFile, WaitTimeout, XSession, changed_files, file_digests,
                     parse_bytes, parse_element_line, parse_trace, prepare_program_folder,
                     read_bmp, read_picture, read_png, read_trace, read_xwd)
from harness.journey import BIN_VARIABLE
from harness.korvane import PROGRAM_DATA
from harness.processes import become_subreaper, process_table, stop_strays
from harness.trace import TraceFormatError

REQUIRED_TOOLS = ()
HERE = Path(__file__).resolve().parent


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp(prefix="korvane-selftest-"))
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)


def inside(element, x, y):
    """The skin engine's hit test of a point against an element, slant included."""
    left, top, right, bottom = element.rect
    sx, sy = element.skew_x, element.skew_y
    if not (min(left, left + sx) <= x <= max(right, right + sx)
            and min(top, top + sy) <= y <= max(bottom, bottom + sy)):
        return False
    px = int((bottom - y) * (sx / (bottom - top)) + 0.5 + left) if sx else left
    py = int((right - x) * (sy / (right - left)) + 0.5 + top) if sy else top
    return px <= x <= px + (right - left) and py <= y <= py + (bottom - top)


class SkinFileTest(TempDirTest):
    def test_element_lines_scan_like_the_engine(self):
        cases = [
            ("OK,10,20,30,40", Element("OK", 10, 20, 30, 40)),
            ("Spin Pointer Speed, 5, 5, 60, 20", Element("Spin Pointer Speed", 5, 5, 60, 20)),
            ("OK ,10,20,30,40", Element("OK ", 10, 20, 30, 40)),
            ("OK,10 ,20,30,40", None),
            (",10,20,30,40", None),
            ("OK,10,20,0,40", None),
            ("OK,10,20,30", None),
            ("OK,10,20,30,-4", None),
            ("Tilted,100,10,80,30,12,0", Element("Tilted", 100, 10, 80, 30, 12, 0)),
            ("Signs,-5,+7,10,10,-3", Element("Signs", -5, 7, 10, 10, -3, 0)),
            ("Stops,1,2,3,4,5,x,9", Element("Stops", 1, 2, 3, 4, 5, 0)),
            ("Huge,1048577,0,10,10", None),
            ("A" * 259 + ",1,1,1,1", Element("A" * 259, 1, 1, 1, 1)),
            ("A" * 260 + ",1,1,1,1", None),
        ]
        for value, expected in cases:
            with self.subTest(value=value[:40]):
                self.assertEqual(parse_element_line(value), expected)

    def test_ini_lookup_rules_pick_the_elements_the_engine_picks(self):
        text = ("\ufeff[Screen]\r\nNormal = \"normal.bmp\"\r\n"
                "; BUTTONPOS=Hidden,0,0,1,1\r\n"
                "[buttonPos]\r\n"
                "B1=Profile1,12,414,30,24\r\n"
                "b1=Copy,1,1,1,1\r\n"           # same key: reads the first key's value
                "B2 =  Page position,206,64,680,472  \r\n"
                "no equals sign\r\n"
                "B3=\r\n"
                "B4='Quoted,1,2,3,4'\r\n"
                "[BUTTONPOS]\r\n"
                "B9=Second section,1,1,1,1\r\n")
        path = self.tmp / "skin.ini"
        path.write_bytes(text.encode("utf-8"))
        skin = SkinFile(path)
        self.assertEqual(skin.pictures["Normal"], "normal.bmp")
        self.assertEqual(skin.names(), ["Profile1", "Profile1", "Page position", "Quoted"])
        self.assertEqual(skin.element("Page position").rect, (206, 64, 886, 536))
        for missing in ("Hidden", "profile1"):
            with self.assertRaisesRegex(KeyError, f'skin.ini has no element "{missing}"'):
                skin.element(missing)

    def test_centres_are_inside_slanted_elements(self):
        for skew_x, skew_y in [(0, 0), (12, 0), (-12, 0), (0, 9), (0, -9), (40, 0), (7, 5)]:
            element = Element("E", 100, 10, 80, 30, skew_x, skew_y)
            with self.subTest(skew=(skew_x, skew_y)):
                self.assertTrue(inside(element, *element.centre))


class ImageTest(TempDirTest):
    def test_png_chunks_hold_the_pixels(self):
        rgb = bytes(range(18))
        data = Image(3, 2, rgb).png()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        chunks, at = [], 8
        while at < len(data):
            (length,) = struct.unpack_from(">I", data, at)
            body = data[at + 4 : at + 8 + length]
            (crc,) = struct.unpack_from(">I", data, at + 8 + length)
            self.assertEqual(crc, zlib.crc32(body), body[:4])
            chunks.append((body[:4], body[4:]))
            at += 12 + length
        self.assertEqual([kind for kind, _ in chunks], [b"IHDR", b"IDAT", b"IEND"])
        self.assertEqual(struct.unpack(">IIBBBBB", chunks[0][1]), (3, 2, 8, 2, 0, 0, 0))
        self.assertEqual(zlib.decompress(chunks[1][1]), b"\0" + rgb[:9] + b"\0" + rgb[9:])

    @staticmethod
    def xwd(width, height, bits, byte_order, masks, pixels, bytes_per_line, colours=0):
        name = b"window\0"
        header_size = 100 + len(name)
        fields = [header_size, 7, 2, 24, width, height, 0, byte_order, 32, byte_order, 32,
                  bits, bytes_per_line, 4, *masks, 8, 256, colours, width, height, 0, 0, 0]
        return struct.pack(">25I", *fields) + name + b"\0" * 12 * colours + pixels

    def test_xwd_pixels_become_rgb(self):
        red, blue = (255, 0, 0), (0, 0, 255)
        cases = [
            # 32 bits little-endian, rows padded to 12 bytes
            ("32 lsb", self.xwd(2, 1, 32, 0, (0xFF0000, 0xFF00, 0xFF),
                                b"\x00\x00\xff\x00\xff\x00\x00\x00" + b"\xee" * 4, 12)),
            # 16 bits 5-6-5 big-endian with a colour map to skip
            ("16 msb", self.xwd(2, 1, 16, 1, (0xF800, 0x07E0, 0x001F),
                                b"\xf8\x00\x00\x1f", 4, colours=2)),
            # 32 bits big-endian: pad, red, green, blue
            ("32 msb", self.xwd(2, 1, 32, 1, (0xFF0000, 0xFF00, 0xFF),
                                b"\x00\xff\x00\x00\x00\x00\x00\xff", 8)),
        ]
        for label, data in cases:
            with self.subTest(label):
                image = read_xwd(data)
                self.assertEqual([image.pixel(0, 0), image.pixel(1, 0)], [red, blue])

    def test_bitmaps_read_bottom_up_and_top_down(self):
        def bitmap(bits, height, rows):
            pixels = b"".join(rows)
            header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
            info = struct.pack("<IiiHHIIiiII", 40, 2, height, 1, bits, 0, len(pixels), 0, 0,
                               0, 0)
            path = self.tmp / f"b{bits}{height}.bmp"
            path.write_bytes(header + info + pixels)
            return path

        # Pixels stored blue, green, red; 24-bit rows padded to four bytes.
        top_row, bottom_row = b"\x00\x00\xff" + b"\x00\xff\x00", b"\xff\x00\x00" + b"\x10\x20\x30"
        cases = [
            ("24 bottom-up", bitmap(24, 2, [bottom_row + b"\0\0", top_row + b"\0\0"])),
            ("32 top-down", bitmap(32, -2, [b"\x00\x00\xff\x00\x00\xff\x00\x00",
                                            b"\xff\x00\x00\x00\x10\x20\x30\x00"])),
        ]
        for label, path in cases:
            with self.subTest(label):
                image = read_bmp(path)
                self.assertEqual([image.pixel(0, 0), image.pixel(1, 0), image.pixel(0, 1),
                                  image.pixel(1, 1)],
                                 [(255, 0, 0), (0, 255, 0), (0, 0, 255), (0x30, 0x20, 0x10)])

    def test_one_bit_bitmaps_look_pixels_up_in_their_colour_table(self):
        # 10 x 2, bottom-up; rows padded to four bytes; white, then black in the table.
        table = b"\xff\xff\xff\x00" + b"\x00\x00\x00\x00"
        pixels = b"\x80\x40\x00\x00" + b"\x01\x00\x00\x00"  # bottom row, then top row
        header = struct.pack("<2sIHHI", b"BM", 62 + len(pixels), 0, 0, 62)
        info = struct.pack("<IiiHHIIiiII", 40, 10, 2, 1, 1, 0, len(pixels), 0, 0, 2, 0)
        path = self.tmp / "mask.bmp"
        path.write_bytes(header + info + table + pixels)
        image = read_bmp(path)
        black, white = (0, 0, 0), (255, 255, 255)
        self.assertEqual([image.pixel(x, 0) for x in range(10)], [white] * 7 + [black] + [white] * 2)
        self.assertEqual([image.pixel(x, 1) for x in range(10)],
                         [black] + [white] * 8 + [black])

    @staticmethod
    def png(width, height, depth, colour_type, lines, extra=b"", interlace=0):
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(
                ">I", zlib.crc32(kind + data))
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0,
                                              interlace))
                + extra + chunk(b"IDAT", zlib.compress(b"".join(lines))) + chunk(b"IEND", b""))

    @staticmethod
    def filtered(kind, line, prior, bpp):
        """The scan line as the PNG filter `kind` stores it."""
        out = bytearray()
        for i, x in enumerate(line):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            p = a + b - c
            paeth = min((abs(p - a), 0, a), (abs(p - b), 1, b), (abs(p - c), 2, c))[2]
            predictor = (0, a, b, (a + b) // 2, paeth)[kind]
            out.append((x - predictor) & 0xFF)
        return bytes([kind]) + bytes(out)

    def test_png_pixels_come_back_through_every_filter(self):
        width, height = 7, 6
        rgb = bytes((x * 37 + y * 91 + c * 53) % 256 for y in range(height) for x in range(width)
                    for c in range(3))
        stride = width * 3
        rows = [rgb[y * stride : (y + 1) * stride] for y in range(height)]
        lines = [self.filtered(y % 5, rows[y], rows[y - 1] if y else bytes(stride), 3)
                 for y in range(height)]
        path = self.tmp / "filters.png"
        path.write_bytes(self.png(width, height, 8, 2, lines))
        self.assertEqual(read_png(path).rgb, rgb)
        self.assertEqual(read_picture(path).rgb, rgb)

    def test_png_grey_and_colour_table_pixels_become_rgb(self):
        grey = self.tmp / "grey.png"
        grey.write_bytes(self.png(3, 1, 8, 0, [b"\0\x00\x80\xff"]))
        self.assertEqual(read_png(grey).rgb, b"\x00" * 3 + b"\x80" * 3 + b"\xff" * 3)
        table = self.tmp / "table.png"
        plte = struct.pack(">I", 6) + b"PLTE" + b"\xff\x00\x00\x00\x00\xff"
        plte += struct.pack(">I", zlib.crc32(plte[4:]))
        table.write_bytes(self.png(10, 1, 1, 3, [b"\0\xa0\x40"], plte))
        red, blue = (255, 0, 0), (0, 0, 255)
        self.assertEqual([read_png(table).pixel(x, 0) for x in range(10)],
                         [blue, red, blue, red, red, red, red, red, red, blue])

    def test_damaged_png_files_are_refused(self):
        good = self.png(2, 1, 8, 2, [b"\0" + bytes(6)])
        cases = [("signature", b"\x88" + good[1:]),
                 ("checksum", good[:40] + bytes([good[40] ^ 1]) + good[41:]),
                 ("interlaced", self.png(2, 1, 8, 2, [b"\0" + bytes(6)], interlace=1)),
                 ("alpha", self.png(1, 1, 8, 6, [b"\0" + bytes(4)]))]
        for label, data in cases:
            with self.subTest(label):
                path = self.tmp / "bad.png"
                path.write_bytes(data)
                with self.assertRaises(ValueError):
                    read_png(path)


class TraceTest(TempDirTest):
    def test_frames_and_comments_in_order(self):
        trace = parse_trace("# started\n> 53 00 FF 5A B5 00\n< 53 00 00 00 00\n"
                            "# ignored: report ID 4, 2 bytes: 01 02\n> B2 01 02 03 04 05\n")
        self.assertEqual(trace.sent(), [parse_bytes("53 00 FF 5A B5 00"),
                                        parse_bytes("B2 01 02 03 04 05")])
        self.assertEqual(trace.received(), [parse_bytes("53 00 00 00 00")])
        self.assertEqual(len(trace.comments), 2)
        self.assertEqual(str(trace.frames[1]), "< 53 00 00 00 00")

    def test_malformed_lines_fail_with_their_number(self):
        for line in ["> 53 00", "< 53 00 00 00 00 00", "> 53 00 ff 5a b5 00",
                     ">53 00 FF 5A B5 00", "> 53  00 FF 5A B5 00", "", "53 00 00 00 00",
                     "> 53 00 FF 5A B5 00 "]:
            with self.subTest(line=line):
                with self.assertRaisesRegex(TraceFormatError, "line 2"):
                    parse_trace(f"# fine\n{line}\n")

    def test_a_line_still_being_written_waits_for_the_next_read(self):
        path = self.tmp / "trace"
        self.assertEqual(len(read_trace(path)), 0)
        path.write_text("> 53 00 FF 5A B5 00\n< 53 0")
        self.assertEqual(len(read_trace(path)), 1)

    def test_the_trace_korvanectl_writes_reads_as_echoed_commands(self):
        korvanectl = Path(os.environ.get(BIN_VARIABLE, "/nonexistent"), "korvanectl")
        if not korvanectl.exists():
            self.skipTest(f"{korvanectl} is not built")
        path = self.tmp / "apply.trace"
        subprocess.run([korvanectl, "--dir", self.tmp / "folder", "--simulate", "--trace", path,
                        "apply"], check=True, timeout=60, capture_output=True)
        trace = read_trace(path)
        self.assertGreater(len(trace.sent()), 10)
        self.assertEqual([c[0] for c in trace.sent()], [r[0] for r in trace.received()])


class FakeControlServer:
    """A control channel that answers from a table: a text, None (no answer) or "" (close)."""

    def __init__(self, path, answers):
        self.answers = answers
        self.received = []
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(str(path))
        self.server.listen()
        self.server.settimeout(0.05)
        self.running = True
        self.held = []
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while self.running:
            try:
                connection, _ = self.server.accept()
            except socket.timeout:
                continue
            line = connection.makefile("rb").readline().decode()
            if not line:  # a probe that only connected
                connection.close()
                continue
            self.received.append(line)
            answer = self.answers.get(line.rstrip("\n"), "error: unknown command")
            if answer is None:
                self.held.append(connection)
                continue
            if answer:
                connection.sendall(answer.encode() + b"\n")
            connection.close()

    def stop(self):
        self.running = False
        self.thread.join()
        for connection in self.held:
            connection.close()
        self.server.close()


class ControlChannelTest(TempDirTest):
    def test_answers_become_results_or_clear_errors(self):
        path = self.tmp / "control"
        server = FakeControlServer(path, {"plug": "ok", "dpi 3": "ok", "mute": None,
                                          "drop": "", "stop-answering": "ok"})
        self.addCleanup(server.stop)
        channel = ControlChannel(path, timeout=0.5)
        channel.wait_ready(timeout=2)
        self.assertEqual(channel.plug(), "ok")
        self.assertEqual(channel.dpi(3), "ok")
        self.assertEqual(channel.stop_answering(), "ok")
        cases = [("bogus", "refused: error: unknown command"), ("mute", "no answer"),
                 ("drop", "closed the control channel")]
        for command, message in cases:
            with self.subTest(command=command):
                with self.assertRaisesRegex(ControlError, message):
                    channel.send(command)
        self.assertEqual(server.received,
                         ["plug\n", "dpi 3\n", "stop-answering\n", "bogus\n", "mute\n",
                          "drop\n"])
        with self.assertRaises(ValueError):
            channel.send("plug\nunplug")

    def test_a_missing_server_is_a_clear_error(self):
        channel = ControlChannel(self.tmp / "nobody", timeout=0.5)
        with self.assertRaisesRegex(ControlError, "cannot send \"unplug\""):
            channel.unplug()
        with self.assertRaisesRegex(WaitTimeout, "control channel"):
            channel.wait_ready(timeout=0.2)


FAKE_SKIN = "[BUTTONPOS]\nB1=Page position,206,64,680,472\nB2=BUTTON_OK,650,548,72,32\n"


class KorvaneHelperTest(TempDirTest):
    """Korvane drives a stand-in for the program: command lines, program folder, control
    channel, trace and ending."""

    def setUp(self):
        super().setUp()
        self.bin = self.tmp / "bin"
        (self.bin / "skins").mkdir(parents=True)
        (self.bin / "skins" / "skin_config.ini").write_text(FAKE_SKIN)
        for name in PROGRAM_DATA:
            (self.bin / name).write_text(name)
        shutil.copy(HERE / "fake_korvane.py", self.bin / "korvane")
        self.log = self.tmp / "argv.log"
        self.session = XSession(self.tmp / "session", self.tmp / "out", x_server=False,
                                bus=False).start()
        self.addCleanup(self.session.stop)
        self.session.env["FAKE_KORVANE_LOG"] = str(self.log)
        self.folder = prepare_program_folder(self.bin, self.tmp / "program")
        self.korvane = Korvane(self.session, self.bin, self.folder, self.tmp / "out")

    def command_lines(self):
        return self.log.read_text().splitlines()

    def test_first_instance_runs_with_trace_and_control_channel(self):
        k = self.korvane.start("Hide")
        self.assertEqual(self.command_lines(), [
            f"--dir {self.folder} --simulate --trace {k.trace_path} "
            f"--simulate-control {k.control.path} Hide"])
        k.control.dpi(3)
        k.control.unplug()
        trace = k.wait_for_trace(lambda t: len(t.comments) == 1, "the unplug comment")
        self.assertEqual(trace.received()[-1], parse_bytes("76 03 00 00 00"))
        with self.assertRaisesRegex(ControlError, "unknown command"):
            k.control.send("explode")
        self.assertEqual(k.terminate(), 0)

    def test_a_second_instance_gets_its_own_trace_and_no_control_channel(self):
        self.korvane.start()
        again = self.korvane.run_again("Destroy")
        self.assertEqual(again.returncode, 0)
        line = self.command_lines()[-1].split()
        self.assertEqual(line[-1], "Destroy")
        self.assertNotIn("--simulate-control", line)
        self.assertNotEqual(line[line.index("--trace") + 1], str(self.korvane.trace_path))

    def test_a_program_that_dies_ends_the_wait_for_its_control_channel(self):
        (self.folder / "skins").unlink()
        with self.assertRaisesRegex(AssertionError, "no skins in --dir"):
            self.korvane.start()

    def test_program_folder_links_skins_and_copies_the_data(self):
        self.assertTrue((self.folder / "skins").is_symlink())
        self.assertEqual((self.folder / "skins" / "skin_config.ini").read_text(), FAKE_SKIN)
        before = file_digests(self.folder)
        self.assertEqual(sorted(before), sorted(PROGRAM_DATA))
        (self.folder / "config").mkdir()
        (self.folder / "config" / "Default1.pro").write_bytes(b"\1")
        (self.folder / "Icon.ico").unlink()
        (self.folder / "config-set.ini").write_text("changed")
        self.assertEqual(changed_files(before, file_digests(self.folder)),
                         ["Icon.ico", "config-set.ini", "config/Default1.pro"])
        self.assertEqual(self.korvane.page_offset(), (206, 64))


def alive(pid):
    return any(p == pid and state != "Z" for p, state, _, _ in process_table())


class ProcessCleanupTest(TempDirTest):
    def setUp(self):
        super().setUp()
        become_subreaper()

    def start_shell(self, name, script):
        return ManagedProcess(name, ["/bin/sh", "-c", script], dict(os.environ), self.tmp)

    def test_processes_that_ignore_sigterm_are_killed_all(self):
        stubborn = self.start_shell("stubborn",
                                    "trap '' TERM; sleep 300 & sleep 300 & echo ready; wait")
        deadline = time.monotonic() + 10
        while "ready" not in stubborn.output() and time.monotonic() < deadline:
            time.sleep(0.02)
        members = stubborn.members()
        self.assertEqual(len(members), 3)
        stubborn.stop(grace=0.3)
        self.assertEqual([pid for pid in members if alive(pid)], [])
        self.assertIsNotNone(stubborn.returncode)

    def test_descendants_that_leave_the_session_are_found(self):
        # The shell reports the pid once the sleep leads a session of its own (field 6 of
        # its stat line), then ends: the sleep is an orphan in another session.
        cases = [
            ("marked", "setsid sleep 300", "stop"),
            # Without the mark only its parent (this process, the subreaper) finds it.
            ("unmarked", "env -i $(command -v setsid) $(command -v sleep) 300", "strays"),
        ]
        for label, command, found_by in cases:
            with self.subTest(label):
                escaping = self.start_shell(
                    f"escaping-{label}",
                    f"{command} & p=$!; while [ \"$(cut -d' ' -f6 /proc/$p/stat)\" != $p ]; "
                    "do sleep 0.01; done; echo $p")
                self.assertEqual(escaping.wait(10), 0)
                escapee = int(escaping.output())
                escaping.stop()
                self.assertEqual(alive(escapee), found_by == "strays")
                self.assertEqual(escapee in stop_strays(), found_by == "strays")
                self.assertFalse(alive(escapee))


if __name__ == "__main__":
    sys.exit(unittest.main())
