"""The on-screen Hebrew keyboard of the search dialog (bitmap 119).

154 x 95 pixels, monochrome: three rows of nine framed key cells (17 x 25
pixels each, sharing their one-pixel frame lines) and a space bar in the
lowest 19 pixel rows. The keys run from right to left, alef at the top
right; each shows its letter, drawn from the glyphs below at twice their
size. Used by make_pictures.py; deterministic.
"""

# Letter codes of keys 1 to 27 (stored codes, 0x61 = alef), as the search
# dialog's hit test reads them: key k lies in row r, column c with
# k = (r + 1) * 9 - c.
KEY_CODES = "abcdefghijlkmonqprsutwvxyz{"

CELL_WIDTH = 17
CELL_HEIGHT = 25
WIDTH = 9 * CELL_WIDTH + 1
HEIGHT = 95
KEY_ROWS_HEIGHT = 3 * CELL_HEIGHT + 1

# Glyphs of the 27 letters in Unicode order (alef .. tav), 7 pixels wide:
# one row above the letter body (lamed's ascender), seven body rows, two
# rows below it (the final forms and qof descend).
_ = "......."
GLYPHS = [
    # alef
    [_, "#....#.", "##...#.", ".##.#..", "..##...", ".#.##..", ".#..##.", ".#...##", _, _],
    # bet
    [_, "#####..", "....#..", "....#..", "....#..", "....#..", "....#..", "#######", _, _],
    # gimel
    [_, ".###...", "...#...", "...#...", "...#...", "..##...", ".#.#...", "#..#...", _, _],
    # dalet
    [_, "#######", "....#..", "....#..", "....#..", "....#..", "....#..", "....#..", _, _],
    # he
    [_, "#######", "......#", "......#", ".#....#", ".#....#", ".#....#", ".#....#", _, _],
    # vav
    [_, ".###...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...", _, _],
    # zayin
    [_, "#####..", "..#....", "..#....", "..#....", "..#....", "..#....", "..#....", _, _],
    # het
    [_, "#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", _, _],
    # tet
    [_, "#...##.", "#..#..#", "#.#...#", "#.....#", "#.....#", "#.....#", ".#####.", _, _],
    # yod
    [_, ".###...", "...#...", "...#...", "..#....", _, _, _, _, _],
    # final kaf
    [_, "######.", "......#", "......#", "......#", "......#", "......#", "......#",
     "......#", "......#"],
    # kaf
    [_, "#####..", ".....#.", "......#", "......#", "......#", ".....#.", "#####..", _, _],
    # lamed
    ["#......", "#......", "#######", "......#", "......#", ".....#.", "....#..", "...#...", _, _],
    # final mem
    [_, "######.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######", _, _],
    # mem
    [_, "#.####.", ".#....#", "#.....#", "#.....#", "#.....#", "#.....#", "#..####", _, _],
    # final nun
    [_, ".###...", "...#...", "...#...", "...#...", "...#...", "...#...", "...#...",
     "...#...", "...#..."],
    # nun
    [_, "..##...", "...#...", "...#...", "...#...", "...#...", "...#...", ".###...", _, _],
    # samekh
    [_, "#######", "#.....#", "#.....#", "#.....#", "#.....#", ".#...#.", "..###..", _, _],
    # ayin
    [_, "#....#.", ".#...#.", ".#...#.", "..#..#.", "...#.#.", "....##.", "#####..", _, _],
    # final pe
    [_, "######.", "#.....#", "#.....#", ".##...#", "......#", "......#", "......#",
     "......#", "......#"],
    # pe
    [_, "######.", "......#", ".###..#", ".#....#", "......#", "......#", "#######", _, _],
    # final tsadi
    [_, "#....#.", ".#...#.", "..#.#..", "...##..", "...#...", "...#...", "...#...",
     "...#...", "...#..."],
    # tsadi
    [_, "#....#.", ".#...#.", "..#.#..", "...#...", "....#..", ".....#.", "#######", _, _],
    # qof
    [_, "#######", "......#", "......#", ".#....#", ".#...#.", ".#.....", ".#.....",
     ".#.....", ".#....."],
    # resh
    [_, "######.", "......#", "......#", "......#", "......#", "......#", "......#", _, _],
    # shin
    [_, "#..#..#", "#..#..#", "#..#..#", "#.#..#.", "##..#..", "#..#...", "#####..", _, _],
    # tav
    [_, "######.", ".#....#", ".#....#", ".#....#", ".#....#", ".#....#", "##....#", _, _],
]


def key_letter(key):
    """Letter number (0 = alef) shown on key 1 to 27."""
    return ord(KEY_CODES[key - 1]) - 0x61


def draw_glyph(canvas, letter, left, top, ink):
    for row, line in enumerate(GLYPHS[letter]):
        for column, pixel in enumerate(line):
            if pixel == "#":
                canvas.rect(left + 2 * column, top + 2 * row,
                            left + 2 * column + 1, top + 2 * row + 1, ink)


def keyboard(canvas_type, paper, ink):
    c = canvas_type(WIDTH, HEIGHT, paper)
    for row in range(3):
        for column in range(9):
            x0, y0 = column * CELL_WIDTH, row * CELL_HEIGHT
            c.frame(x0, y0, x0 + CELL_WIDTH, y0 + CELL_HEIGHT, ink)
            key = (row + 1) * 9 - column
            draw_glyph(c, key_letter(key), x0 + 2, y0 + 3, ink)
    # The space bar: columns 2 to 6 of the strip below, marked with an
    # open box, the usual sign of a space.
    left, right = 2 * CELL_WIDTH, 7 * CELL_WIDTH
    top, bottom = KEY_ROWS_HEIGHT + 1, HEIGHT - 2
    c.frame(left, top, right, bottom, ink)
    middle = (left + right) // 2
    c.line(middle - 12, bottom - 6, middle + 12, bottom - 6, ink)
    c.line(middle - 12, bottom - 10, middle - 12, bottom - 6, ink)
    c.line(middle + 12, bottom - 10, middle + 12, bottom - 6, ink)
    return c
