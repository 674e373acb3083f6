"""Pictures without outside libraries: X window dumps (xwd), Windows bitmaps and PNG files in,
PNG out, and the few comparisons tests make on them."""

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
    """An Image from an uncompressed Windows bitmap file: 1, 4 or 8 bits with a colour table,
    24 or 32 bits."""
    data = Path(path).read_bytes()
    if len(data) < 54 or data[:2] != b"BM":
        raise ValueError(f"{path} is not a Windows bitmap")
    offset = struct.unpack_from("<I", data, 10)[0]
    header_size = struct.unpack_from("<I", data, 14)[0]
    width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if (bits not in (1, 4, 8, 24, 32) or compression not in (0, 3) or width <= 0 or height == 0
            or (bits <= 8 and compression != 0)):
        raise ValueError(f"{path}: unsupported bitmap ({bits} bits, compression {compression})")
    stride = (width * bits + 31) // 32 * 4
    rows = abs(height)
    if len(data) < offset + stride * rows:
        raise ValueError(f"{path} is shorter than its pixels")
    palette = []
    if bits <= 8:
        used = struct.unpack_from("<I", data, 46)[0] or 1 << bits
        at = 14 + header_size
        palette = [bytes((data[i + 2], data[i + 1], data[i]))
                   for i in range(at, min(at + 4 * used, offset), 4)]
    # The pixels each byte of an indexed row holds, as RGB.
    colours = [b"".join(palette[i] if i < len(palette) else b"\0\0\0"
                        for i in _indices(bytes([byte]), bits, 8 // bits)) for byte in range(256)
               ] if bits <= 8 else []
    size = bits // 8
    rgb = bytearray()
    for y in range(rows):
        source = rows - 1 - y if height > 0 else y
        row = data[offset + source * stride :][:stride]
        if bits <= 8:
            rgb += b"".join(colours[byte] for byte in row)[: width * 3]
            continue
        row = row[: width * size]
        pixels = bytearray(width * 3)
        pixels[0::3] = row[2::size]
        pixels[1::3] = row[1::size]
        pixels[2::3] = row[0::size]
        rgb += pixels
    return Image(width, rows, rgb)


def _indices(row, bits, width):
    """The colour-table indices of a row of 1, 2, 4 or 8 bits a pixel, the first pixel in the
    high bits of the first byte."""
    if bits == 8:
        return row[:width]
    per_byte = 8 // bits
    top = (1 << bits) - 1
    return [row[x // per_byte] >> (8 - bits * (x % per_byte + 1)) & top for x in range(width)]


def _unfilter(data, width, height, bpp, row_bytes):
    """The scan lines of a non-interlaced PNG with their filters undone."""
    out = bytearray()
    prior = bytes(row_bytes)
    at = 0
    for _ in range(height):
        kind, line = data[at], bytearray(data[at + 1 : at + 1 + row_bytes])
        at += 1 + row_bytes
        if len(line) != row_bytes:
            raise ValueError("PNG pixel data ends early")
        if kind == 1:
            for i in range(bpp, row_bytes):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray(bytes(a + b & 0xFF for a, b in zip(line, prior)))
        elif kind == 3:
            for i in range(row_bytes):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + (left + prior[i]) // 2) & 0xFF
        elif kind == 4:
            for i in range(row_bytes):
                a = line[i - bpp] if i >= bpp else 0
                b = prior[i]
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        elif kind != 0:
            raise ValueError(f"unknown PNG filter {kind}")
        out += line
        prior = line
    return out


def read_png(path):
    """An Image from a non-interlaced PNG file of 8-bit grey or RGB pixels, or of colour-table
    indices of 1 to 8 bits (the kinds skingen and image tools write for opaque pictures)."""
    data = Path(path).read_bytes()
    if data[:8] != _PNG_SIGNATURE:
        raise ValueError(f"{path} is not a PNG file")
    header, palette, compressed, at = None, b"", bytearray(), 8
    while at + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8 : at + 8 + length]
        if len(body) != length or data[at + 8 + length : at + 12 + length] != struct.pack(
                ">I", zlib.crc32(kind + body)):
            raise ValueError(f"{path}: damaged {kind!r} chunk")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise ValueError(f"{path} has no PNG header")
    width, height, depth, colour_type, _method, _filter, interlace = header
    supported = (colour_type == 3 and depth in (1, 2, 4, 8)) or (
        colour_type in (0, 2) and depth == 8)
    if not supported or interlace:
        raise ValueError(f"{path}: unsupported PNG (colour type {colour_type}, {depth} bits, "
                         f"interlace {interlace})")
    channels = 3 if colour_type == 2 else 1
    row_bytes = (width * channels * depth + 7) // 8
    pixels = _unfilter(zlib.decompress(bytes(compressed)), width, height,
                       max(1, channels * depth // 8), row_bytes)
    if colour_type == 2:
        return Image(width, height, pixels)
    if colour_type == 0:
        return Image(width, height, bytes(v for v in pixels for _ in range(3)))
    colours = [palette[i : i + 3] for i in range(0, len(palette) - 2, 3)]
    rgb = bytearray()
    for y in range(height):
        rgb += b"".join(colours[i] if i < len(colours) else b"\0\0\0"
                        for i in _indices(pixels[y * row_bytes : (y + 1) * row_bytes], depth, width))
    return Image(width, height, rgb)


def read_picture(path):
    """An Image from a skin picture file, chosen by its extension as the program chooses:
    ".png" (lower case) is PNG, anything else a Windows bitmap."""
    return read_png(path) if str(path).endswith(".png") else read_bmp(path)
