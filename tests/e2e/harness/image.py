"""Pictures without outside libraries: X window dumps (xwd) and Windows bitmaps in, PNG out,
and the few comparisons tests make on them."""

import struct
import zlib
from pathlib import Path

_XWD_HEADER_FIELDS = 25
_XWD_VERSION = 7
_Z_PIXMAP = 2
_PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Image:
    """An RGB picture: width × height pixels, 3 bytes each, rows top to bottom."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError(f"{len(rgb)} bytes for {width}x{height} RGB pixels")
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at : at + 3])

    def crop(self, left, top, width, height):
        """The part inside the picture of the rectangle (left, top, width, height)."""
        left, top = max(left, 0), max(top, 0)
        width = max(min(width, self.width - left), 0)
        height = max(min(height, self.height - top), 0)
        rows = (self.rgb[((top + y) * self.width + left) * 3 :][: width * 3]
                for y in range(height))
        return Image(width, height, b"".join(rows))

    def colours(self, limit=None):
        """The set of distinct colours, or the first `limit` found."""
        found = set()
        for at in range(0, len(self.rgb), 3):
            found.add(self.rgb[at : at + 3])
            if limit is not None and len(found) >= limit:
                break
        return found

    def is_blank(self):
        """True when every pixel has one colour (nothing drawn)."""
        return len(self.colours(limit=2)) < 2

    def fraction_equal(self, other):
        """The share of pixels equal in both pictures, which must have one size."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError(f"sizes differ: {self.width}x{self.height} and "
                             f"{other.width}x{other.height}")
        if not self.rgb:
            return 1.0
        a, b = self.rgb, other.rgb
        same = sum(1 for at in range(0, len(a), 3) if a[at : at + 3] == b[at : at + 3])
        return same / (self.width * self.height)

    def png(self):
        return png_bytes(self.width, self.height, self.rgb)

    def save_png(self, path):
        Path(path).write_bytes(self.png())
        return Path(path)


def png_bytes(width, height, rgb):
    """An 8-bit RGB PNG, no filtering, one compressed stream."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride : (y + 1) * stride] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (_PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def _channel(value, mask):
    """The 8-bit value of one colour channel of a pixel, scaled from the mask's width."""
    if not mask:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top


def read_xwd(data):
    """An Image from the bytes xwd writes (ZPixmap of a true or direct colour visual, 16, 24
    or 32 bits per pixel)."""
    if len(data) < _XWD_HEADER_FIELDS * 4:
        raise ValueError("too short for an xwd header")
    h = struct.unpack_from(">25I", data)
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask,
     blue_mask, _bits_per_rgb, _entries, colours) = h[:20]
    if version != _XWD_VERSION or pixmap_format != _Z_PIXMAP:
        raise ValueError(f"unsupported xwd file: version {version}, format {pixmap_format}")
    if bits_per_pixel not in (16, 24, 32) or not (red_mask and green_mask and blue_mask):
        raise ValueError(f"unsupported xwd pixels: {bits_per_pixel} bits per pixel")
    start = header_size + colours * 12
    if len(data) < start + bytes_per_line * height:
        raise ValueError("xwd file is shorter than its pixels")
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    fast = (size >= 3 and order == "little" and
            (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF))
    rgb = bytearray()
    for y in range(height):
        row = data[start + y * bytes_per_line :][: width * size]
        if fast:
            # Blue, green, red in the first three bytes of each pixel.
            pixels = bytearray(width * 3)
            pixels[0::3] = row[2::size]
            pixels[1::3] = row[1::size]
            pixels[2::3] = row[0::size]
            rgb += pixels
            continue
        for x in range(width):
            value = int.from_bytes(row[x * size : (x + 1) * size], order)
            rgb += bytes((_channel(value, red_mask), _channel(value, green_mask),
                          _channel(value, blue_mask)))
    return Image(width, height, rgb)


def read_ppm(data):
    """An Image from a binary PPM (P6, 8 bits a channel), as grim writes it."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at : at + 1].isspace():
            at += 1
        if data[at : at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, depth = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or depth != 255:
        raise ValueError(f"not an 8-bit P6 picture: {magic!r}, maximum {depth}")
    at += 1  # the one blank after the header
    return Image(width, height, data[at : at + width * height * 3])


def read_bmp(path):
    """An Image from an uncompressed 24- or 32-bit Windows bitmap file."""
    data = Path(path).read_bytes()
    if len(data) < 54 or data[:2] != b"BM":
        raise ValueError(f"{path} is not a Windows bitmap")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3) or width <= 0 or height == 0:
        raise ValueError(f"{path}: unsupported bitmap ({bits} bits, compression {compression})")
    size = bits // 8
    stride = (width * size + 3) & ~3
    rows = abs(height)
    if len(data) < offset + stride * rows:
        raise ValueError(f"{path} is shorter than its pixels")
    rgb = bytearray()
    for y in range(rows):
        source = rows - 1 - y if height > 0 else y
        row = data[offset + source * stride :][: width * size]
        pixels = bytearray(width * 3)
        pixels[0::3] = row[2::size]
        pixels[1::3] = row[1::size]
        pixels[2::3] = row[0::size]
        rgb += pixels
    return Image(width, abs(height), rgb)
