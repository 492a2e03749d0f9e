#!/usr/bin/env python3
"""Draws the reader's pictures and writes them as BMP and ICO files.

    make_pictures.py OUTDIR

Writes toolbar.bmp (six 16 x 16 buttons in one 96 x 16 strip, 4 bits a
pixel, silver background that the toolbar maps to the button face) and the
same buttons drawn at 24 and 32 pixels for higher DPIs, toolbar24.bmp and
toolbar32.bmp (each drawing is made on a 16 x 16 grid and sampled at the
target size, so the larger strips are drawn, not enlarged),
plus.bmp, minus.bmp and page.bmp (9 x 9 monochrome tree icons of the
chooser), about.bmp (70 x 32, 4 bits, the About box's picture),
belvane.ico (16 x 16 and 32 x 32, 32 bits with alpha) and keyboard.bmp
(the search dialog's Hebrew keyboard, keyboard_picture.py).
Deterministic: the same script always writes the same bytes.
"""

import os
import struct
import sys

import keyboard_picture

# The 16 colours of the standard VGA palette, as (r, g, b).
VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)


class Canvas:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ring(self, cx, cy, r_outer, r_inner, colour):
        """Pixels whose centre lies between the two radii around (cx, cy)."""
        for y in range(self.height):
            for x in range(self.width):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if r_inner ** 2 <= d2 <= r_outer ** 2:
                    self.put(x, y, colour)

    def triangle(self, points, colour):
        """Fills a triangle; a pixel belongs when its centre is inside."""
        (ax, ay), (bx, by), (cx, cy) = points

        def side(px, py, qx, qy, x, y):
            return (qx - px) * (y - py) - (qy - py) * (x - px)

        for y in range(self.height):
            for x in range(self.width):
                fx, fy = x + 0.5, y + 0.5
                d1 = side(ax, ay, bx, by, fx, fy)
                d2 = side(bx, by, cx, cy, fx, fy)
                d3 = side(cx, cy, ax, ay, fx, fy)
                negative = d1 < 0 or d2 < 0 or d3 < 0
                positive = d1 > 0 or d2 > 0 or d3 > 0
                if not (negative and positive):
                    self.put(x, y, colour)

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                self.put(ox + x, oy + y, other.pixels[y][x])


class GridPen:
    """Draws on a canvas `size` pixels square in the coordinates of a 16 x 16
    grid, so that one drawing gives a button at any size: each target pixel
    is tested at its centre taken back to the grid, and lines are one grid
    pixel thick. At 16 pixels it draws exactly what Canvas draws."""

    def __init__(self, canvas, size):
        self.canvas = canvas
        self.scale = size / 16.0

    def _grid(self, v):
        return (v + 0.5) / self.scale - 0.5

    def _pixels(self):
        for y in range(self.canvas.height):
            for x in range(self.canvas.width):
                yield x, y, self._grid(x), self._grid(y)

    def rect(self, x0, y0, x1, y1, colour):
        for x, y, u, v in self._pixels():
            if x0 - 0.5 <= u <= x1 + 0.5 and y0 - 0.5 <= v <= y1 + 0.5:
                self.canvas.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        if self.scale == 1:
            self.canvas.line(x0, y0, x1, y1, colour)
            return
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy
        for x, y, u, v in self._pixels():
            t = 0 if length2 == 0 else max(0, min(1, ((u - x0) * dx + (v - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            if (u - px) ** 2 + (v - py) ** 2 <= 0.25 + 1e-9:
                self.canvas.put(x, y, colour)

    def ring(self, cx, cy, r_outer, r_inner, colour):
        for x, y, u, v in self._pixels():
            d2 = (u - cx) ** 2 + (v - cy) ** 2
            if r_inner ** 2 <= d2 <= r_outer ** 2:
                self.canvas.put(x, y, colour)

    def triangle(self, points, colour):
        (ax, ay), (bx, by), (cx, cy) = points

        def side(px, py, qx, qy, x, y):
            return (qx - px) * (y - py) - (qy - py) * (x - px)

        for x, y, u, v in self._pixels():
            fx, fy = u + 0.5, v + 0.5
            d1 = side(ax, ay, bx, by, fx, fy)
            d2 = side(bx, by, cx, cy, fx, fy)
            d3 = side(cx, cy, ax, ay, fx, fy)
            negative = d1 < 0 or d2 < 0 or d3 < 0
            positive = d1 > 0 or d2 > 0 or d3 > 0
            if not (negative and positive):
                self.canvas.put(x, y, colour)


# Toolbar buttons, drawn on the 16 x 16 grid at 16, 24 and 32 pixels, on
# silver.

TOOLBAR_SIZES = (16, 24, 32)


def button(size):
    canvas = Canvas(size, size, SILVER)
    return canvas, GridPen(canvas, size)


def button_previous(size):
    c, pen = button(size)
    pen.triangle([(2, 8), (9, 1), (9, 15)], NAVY)
    pen.rect(9, 6, 13, 9, NAVY)
    return c


def button_next(size):
    c, pen = button(size)
    pen.triangle([(14, 8), (7, 1), (7, 15)], NAVY)
    pen.rect(2, 6, 6, 9, NAVY)
    return c


def button_chooser(size):
    # A table of contents: a page with a tree of entries.
    c, pen = button(size)
    pen.rect(2, 1, 13, 14, WHITE)
    pen.frame(2, 1, 13, 14, BLACK)
    for y in (4, 7, 10):
        pen.rect(4, y, 5, y + 1, RED)
        pen.line(7, y, 11, y, BLACK)
        pen.line(7, y + 1, 10, y + 1, GREY)
    return c


def button_font(size):
    # A capital A over a baseline.
    c, pen = button(size)
    pen.line(3, 13, 7, 2, BLACK)
    pen.line(4, 13, 8, 2, BLACK)
    pen.line(8, 2, 12, 13, BLACK)
    pen.line(9, 2, 13, 13, BLACK)
    pen.line(5, 9, 11, 9, BLACK)
    pen.line(1, 14, 14, 14, BLUE)
    return c


def magnifier(pen):
    pen.ring(6, 6, 4.6, 3.2, BLACK)
    pen.ring(6, 6, 3.2, 0, AQUA)
    pen.line(9, 9, 13, 13, MAROON)
    pen.line(10, 9, 14, 13, MAROON)
    pen.line(9, 10, 13, 14, MAROON)


def button_search(size):
    c, pen = button(size)
    magnifier(pen)
    return c


def button_search_again(size):
    # The magnifier with a small arrow: once more.
    c, pen = button(size)
    magnifier(pen)
    pen.triangle([(15, 3), (11, 0), (11, 6)], GREEN)
    pen.rect(8, 2, 11, 3, GREEN)
    return c


def toolbar_strip(size=16):
    """The six buttons side by side, each `size` pixels square."""
    strip = Canvas(6 * size, size, SILVER)
    buttons = [button_previous, button_chooser, button_next,
               button_font, button_search, button_search_again]
    for index, draw in enumerate(buttons):
        strip.paste(draw(size), index * size, 0)
    return strip


# The About box's picture, 70 x 32: an open book on silver, its two pages
# lined with text, a red ribbon down the middle.

def about_picture():
    c = Canvas(70, 32, SILVER)
    c.triangle([(4, 27), (34, 29), (34, 5)], NAVY)
    c.triangle([(4, 27), (4, 3), (34, 5)], NAVY)
    c.triangle([(65, 27), (35, 29), (35, 5)], NAVY)
    c.triangle([(65, 27), (65, 3), (35, 5)], NAVY)
    c.rect(6, 4, 33, 25, WHITE)
    c.rect(36, 4, 63, 25, WHITE)
    c.frame(6, 4, 33, 25, GREY)
    c.frame(36, 4, 63, 25, GREY)
    for y in range(8, 24, 3):
        c.line(9, y, 30, y, BLACK)
        c.line(39, y, 60, y, BLACK)
    c.rect(34, 4, 35, 30, RED)
    return c


# Chooser tree icons, 9 x 9, black on white (1 = white).

def tree_box(with_vertical):
    c = Canvas(9, 9, 1)
    c.frame(0, 0, 8, 8, 0)
    c.line(2, 4, 6, 4, 0)
    if with_vertical:
        c.line(4, 2, 4, 6, 0)
    return c


def tree_page():
    c = Canvas(9, 9, 1)
    # A sheet with a folded corner at its top right and two text lines.
    c.line(1, 0, 5, 0, 0)
    c.line(1, 0, 1, 8, 0)
    c.line(1, 8, 7, 8, 0)
    c.line(7, 2, 7, 8, 0)
    c.line(5, 0, 7, 2, 0)
    c.line(5, 0, 5, 2, 0)
    c.line(5, 2, 7, 2, 0)
    c.line(3, 4, 5, 4, 0)
    c.line(3, 6, 5, 6, 0)
    return c


# The program icon: a closed blue book with pages showing.

def icon_image(size):
    c = Canvas(size, size, None)
    s = size / 16.0

    def sc(v):
        return int(round(v * s))

    c.rect(sc(3), sc(1), sc(13) - 1, sc(15) - 1, WHITE)            # pages
    c.rect(sc(2), sc(1), sc(12) - 1, sc(14) - 1, BLUE)             # cover
    c.rect(sc(2), sc(1), sc(3) - 1, sc(14) - 1, NAVY)              # spine
    c.frame(sc(2), sc(1), sc(13) - 1, sc(15) - 1, BLACK)
    c.rect(sc(5), sc(4), sc(10) - 1, sc(7) - 1, YELLOW)            # label
    c.frame(sc(5), sc(4), sc(10) - 1, sc(7) - 1, OLIVE)
    return c


# File writers.

def bmp_bytes(canvas, bits, palette):
    """A bottom-up BITMAPINFOHEADER bitmap with a colour table."""
    row_bits = canvas.width * bits
    row_size = ((row_bits + 31) // 32) * 4
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        value = 0
        for x in range(canvas.width):
            value = (value << bits) | canvas.pixels[y][x]
        value <<= row_size * 8 - row_bits
        rows.append(value.to_bytes(row_size, "big"))
    pixels = b"".join(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, bits, 0,
                       len(pixels), 2835, 2835, len(palette), 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + table + pixels


def icon_entry_bytes(canvas):
    """One icon image: 32-bit BGRA, bottom-up, with an all-clear AND mask."""
    size = canvas.width
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            index = canvas.pixels[y][x]
            if index is None:
                pixels += b"\0\0\0\0"
            else:
                r, g, b = VGA[index]
                pixels += struct.pack("<BBBB", b, g, r, 255)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        value = 0
        for x in range(size):
            value = (value << 1) | (1 if canvas.pixels[y][x] is None else 0)
        value <<= mask_row * 8 - size
        mask += value.to_bytes(mask_row, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                       len(pixels) + len(mask), 0, 0, 0, 0)
    return info + bytes(pixels) + bytes(mask)


def ico_bytes(canvases):
    images = [icon_entry_bytes(c) for c in canvases]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    directory = b""
    for canvas, image in zip(canvases, images):
        side = canvas.width % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + directory + b"".join(images)


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_pictures.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    mono = [(0, 0, 0), (255, 255, 255)]
    for size in TOOLBAR_SIZES:
        name = "toolbar.bmp" if size == 16 else "toolbar%d.bmp" % size
        write(os.path.join(outdir, name), bmp_bytes(toolbar_strip(size), 4, VGA))
    write(os.path.join(outdir, "plus.bmp"), bmp_bytes(tree_box(True), 1, mono))
    write(os.path.join(outdir, "minus.bmp"), bmp_bytes(tree_box(False), 1, mono))
    write(os.path.join(outdir, "page.bmp"), bmp_bytes(tree_page(), 1, mono))
    write(os.path.join(outdir, "about.bmp"), bmp_bytes(about_picture(), 4, VGA))
    write(os.path.join(outdir, "belvane.ico"), ico_bytes([icon_image(16), icon_image(32)]))
    write(os.path.join(outdir, "keyboard.bmp"),
          bmp_bytes(keyboard_picture.keyboard(Canvas, 1, 0), 1, mono))


if __name__ == "__main__":
    main()
