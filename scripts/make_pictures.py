#!/usr/bin/env python3
"""Draws the two report pictures: the watermark QRN.gif and the small logo qrn_logo_s.gif.

Plain Python 3, no third-party modules: the pictures are drawn into palette-indexed pixel
grids and written by the small GIF (87a, LZW) encoder below.
Usage: python3 scripts/make_pictures.py [output folder]  (default: resources/pictures)
"""
import os
import struct
import sys


# --- GIF encoder -------------------------------------------------------------------------

def lzw_codes(pixels, min_size):
    """Yields (code, width) pairs of the GIF variant of LZW for a list of palette indices."""
    clear = 1 << min_size
    end = clear + 1
    width = min_size + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    yield clear, width
    prefix = ()
    for p in pixels:
        candidate = prefix + (p,)
        if candidate in table:
            prefix = candidate
            continue
        yield table[prefix], width
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            # The table is full: start afresh.
            yield clear, width
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            width = min_size + 1
        prefix = (p,)
    if prefix:
        yield table[prefix], width
    yield end, width


def pack_codes(codes):
    out = bytearray()
    acc = 0
    bits = 0
    for code, width in codes:
        acc |= code << bits
        bits += width
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, width, height, palette, pixels):
    """palette: list of (r, g, b), at most 256; pixels: row-major palette indices."""
    assert len(pixels) == width * height
    size_bits = max(1, (len(palette) - 1).bit_length())  # table holds 2**size_bits colours
    table = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    min_size = max(2, size_bits)
    data = pack_codes(lzw_codes(pixels, min_size))
    out = bytearray(b"GIF87a")
    out += struct.pack("<HHBBB", width, height, 0x80 | (size_bits - 1), 0, 0)
    for r, g, b in table:
        out += bytes((r, g, b))
    out += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out.append(min_size)
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00;"
    with open(path, "wb") as f:
        f.write(out)


# --- Drawing -----------------------------------------------------------------------------

class Canvas:
    def __init__(self, width, height, background=0):
        self.width = width
        self.height = height
        self.pixels = [background] * (width * height)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.pixels[y * self.width + x] = colour

    def polygon(self, points, colour):
        """Fills a convex or simple polygon by scanlines (pixel centres)."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.height, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= cy < yb) or (yb <= cy < ya):
                    xs.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xa, xb in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(round(xa))), min(self.width, int(round(xb)))):
                    self.pixels[y * self.width + x] = colour


# A 5 x 7 pixel alphabet for the letters the logo needs.
LETTERS = {
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
}


def text_width(word, scale):
    return len(word) * 5 * scale + (len(word) - 1) * 2


def text(canvas, x, y, word, scale, colour):
    for letter in word:
        for row, bits in enumerate(LETTERS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    canvas.rect(x + col * scale, y + row * scale,
                                x + (col + 1) * scale, y + (row + 1) * scale, colour)
        x += 5 * scale + 2


def watermark():
    """A faint elevated road running into the distance, for behind the report text."""
    w, h = 320, 240
    palette = [(255, 255, 255), (242, 242, 242), (230, 230, 230), (216, 216, 216)]
    white, road, deck, line = range(4)
    c = Canvas(w, h, white)
    horizon = 70
    vanish_x = w // 2
    # The deck and the road surface, narrowing toward the horizon.
    c.polygon([(vanish_x - 6, horizon), (vanish_x + 6, horizon), (w - 20, 190), (20, 190)], road)
    c.polygon([(20, 190), (w - 20, 190), (w - 20, 200), (20, 200)], deck)
    # Piers under the near end of the deck.
    for px in (40, 150, 260):
        c.rect(px, 200, px + 20, h, deck)
    # Edge lines and the two dashed lane lines.
    def along(t, edge):
        # Point at depth t (0 horizon .. 1 near) on an edge at fraction edge (0 left .. 1 right).
        y = horizon + t * (190 - horizon)
        half = 6 + t * (vanish_x - 26)
        return vanish_x - half + edge * 2 * half, y

    for edge in (0.04, 0.96):
        for i in range(60):
            t0, t1 = i / 60, (i + 1) / 60
            (xa, ya), (xb, yb) = along(t0, edge), along(t1, edge)
            thick = 1 + t1 * 2
            c.polygon([(xa - thick / 2, ya), (xa + thick / 2, ya),
                       (xb + thick / 2, yb), (xb - thick / 2, yb)], line)
    for edge in (1 / 3, 2 / 3):
        t = 0.02
        while t < 1:
            t_end = min(1, t + 0.06 + t * 0.12)
            (xa, ya), (xb, yb) = along(t, edge), along(t_end, edge)
            thick = 1 + t_end * 2
            c.polygon([(xa - thick / 2, ya), (xa + thick / 2, ya),
                       (xb + thick / 2, yb), (xb - thick / 2, yb)], line)
            t = t_end + 0.04 + t * 0.08
    return w, h, palette, c.pixels


def logo():
    """A small road-sign logo: the letters QRN over a lane stripe."""
    w, h = 60, 40
    palette = [(255, 255, 255), (0, 64, 128), (255, 255, 255), (255, 204, 0)]
    white, blue, letter, stripe = range(4)
    c = Canvas(w, h, white)
    c.rect(2, 2, w - 2, h - 2, blue)
    for x, y in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
        c.put(x, y, white)  # rounded corners
    text(c, (w - text_width("QRN", 3)) // 2, 7, "QRN", 3, letter)
    for x in range(6, w - 6, 10):
        c.rect(x, 31, x + 6, 34, stripe)
    return w, h, palette, c.pixels


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "pictures")
    os.makedirs(out, exist_ok=True)
    write_gif(os.path.join(out, "QRN.gif"), *watermark())
    write_gif(os.path.join(out, "qrn_logo_s.gif"), *logo())


if __name__ == "__main__":
    main()
