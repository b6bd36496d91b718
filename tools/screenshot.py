#!/usr/bin/env python3
"""Renders a dumped 80 x 25 text page (4000 bytes: character, attribute per
cell) as a PNG, with a VGA console font and the VGA palette.

usage: screenshot.py PAGE.bin OUT.png [FONT.psf.gz]
The font is a PSF console font with a Unicode table (Debian's kbd package:
/usr/share/consolefonts/Uni2-VGA16.psf.gz).
"""
import gzip
import struct
import sys
import zlib

# The sixteen VGA text colours.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def cp437_to_unicode(byte):
    low = [0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB,
           0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C,
           0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194,
           0x25B2, 0x25BC]
    if byte < 32:
        return low[byte]
    if byte == 127:
        return 0x2302
    if byte < 128:
        return byte
    return ord(bytes([byte]).decode("cp437"))


def load_psf(path):
    data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
    if data[:2] == b"\x36\x04":  # PSF1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table, pos, index = {}, 4 + count * height, 0
        while pos + 1 < len(data) and index < count:
            (cp,) = struct.unpack_from("<H", data, pos)
            pos += 2
            if cp == 0xFFFF:
                index += 1
            elif cp != 0xFFFE:
                table.setdefault(cp, index)
        return 8, height, lambda cp: glyphs[table.get(cp, table.get(0x3F, 0))], 1
    raise SystemExit("only PSF1 fonts are supported")


def block_glyph(cp, h):
    """The half and full blocks drawn directly: not every console font has them."""
    rows = {
        0x2580: [0xFF if y < h // 2 else 0 for y in range(h)],   # upper half
        0x2584: [0xFF if y >= h // 2 else 0 for y in range(h)],  # lower half
        0x2588: [0xFF] * h,                                      # full block
        0x258C: [0xF0] * h,                                      # left half
        0x2590: [0x0F] * h,                                      # right half
    }.get(cp)
    return bytes(rows) if rows else None


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    page = open(sys.argv[1], "rb").read()
    font = sys.argv[3] if len(sys.argv) > 3 else "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
    w, h, glyph, _ = load_psf(font)
    rows = []
    for r in range(25):
        lines = [bytearray() for _ in range(h)]
        for c in range(80):
            ch, attr = page[2 * (r * 80 + c)], page[2 * (r * 80 + c) + 1]
            fg, bg = PALETTE[attr & 15], PALETTE[(attr >> 4) & 7]
            cp = cp437_to_unicode(ch) if ch else 0x20
            bits = block_glyph(cp, h) or glyph(cp)
            for y in range(h):
                for x in range(w):
                    # the ninth-column rule is left out: 8-pixel cells throughout
                    lines[y] += bytes(fg if bits[y] & (0x80 >> x) else bg)
        rows.extend(lines)
    open(sys.argv[2], "wb").write(png(80 * w, 25 * h, rows))


if __name__ == "__main__":
    main()
