#!/usr/bin/env python3
"""Holds Uniscribe's placement of marks against HarfBuzz's.

win_tests.exe (MarkPlacesTest) shapes pointed words in Ezra SIL and Frank
Ruehl CLM under Wine as the reader's runs are shaped and writes each glyph:
its character, pen, advance and ink columns. hb-shape shapes the same words
in the same font file (fc-match of the face, as Wine finds it) at the same
em, right to left. Every mark glyph Uniscribe draws must have its ink inside
the box of its letter's cluster as hb-shape places it: the cluster's pen
range and the ink of its glyphs, within TOLERANCE pixels (GDI's hinted
advances against HarfBuzz's unhinted ones); and the word must be as wide.

usage: mark_places_check.py WIN_TESTS_EXE OUT_DIR
"""
import json
import os
import subprocess
import sys
import unicodedata

TOLERANCE = 2


def windows_path(path):
    return "Z:" + os.path.abspath(path)


def read_dump(path):
    """em, and per (face, word) the glyphs as tuples of ints."""
    em, words = 0, []
    for line in open(path, encoding="utf-8"):
        kind, _, rest = line.rstrip("\n").partition(" ")
        if kind == "em":
            em = int(rest)
        elif kind == "word":
            face, word = rest.split("|", 1)
            words.append((face, word, []))
        elif kind == "glyph":
            words[-1][2].append(tuple(int(f) for f in rest.split()))
    return em, words


def hb_clusters(font_file, em, word):
    """hb-shape's clusters: first character -> (left, right) of the pens
    and ink of its glyphs, from the run's left edge."""
    out = subprocess.run(["hb-shape", "--font-size=%d" % em, "--direction=rtl", "--show-extents",
                          "--no-glyph-names", "--output-format=json", font_file, word],
                         check=True, capture_output=True, text=True, encoding="utf-8").stdout
    boxes, pen = {}, 0
    for glyph in json.loads(out):
        ink_left = pen + glyph["dx"] + glyph["xb"]
        parts = [pen, pen + glyph["ax"]]
        if glyph["w"] > 0:
            parts += [ink_left, ink_left + glyph["w"]]
        left, right = boxes.get(glyph["cl"], (min(parts), max(parts)))
        boxes[glyph["cl"]] = (min(left, *parts), max(right, *parts))
        pen += glyph["ax"]
    return boxes, pen


def base_of(word, c):
    while c > 0 and unicodedata.combining(word[c]):
        c -= 1
    return c


def check_word(font_file, em, word, glyphs):
    boxes, hb_width = hb_clusters(font_file, em, word)
    faults, worst, marks = [], 0, 0
    width = sum(g[3] for g in glyphs)
    if abs(width - hb_width) > TOLERANCE:
        faults.append("width %d, hb-shape's %d" % (width, hb_width))
    for glyph_id, char, _pen, advance, ink_left, ink_right in glyphs:
        if advance != 0 or ink_right <= ink_left:
            continue
        marks += 1
        base = base_of(word, char)
        cluster = max(c for c in boxes if c <= base)
        left, right = boxes[cluster]
        out = max(left - ink_left, ink_right - right, 0)
        worst = max(worst, out)
        if out > TOLERANCE:
            faults.append("glyph %d of U+%04X: ink %d..%d, hb-shape's cluster of U+%04X %d..%d"
                          % (glyph_id, ord(word[char]), ink_left, ink_right, ord(word[base]),
                             left, right))
    return faults, worst, marks


def font_file_of(face):
    return subprocess.run(["fc-match", "-f", "%{file}", face], check=True, capture_output=True,
                          text=True).stdout


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    win_tests, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    dump = os.path.join(out_dir, "uniscribe_glyphs.txt")
    if os.path.exists(dump):
        os.remove(dump)
    env = dict(os.environ, BELVANE_MARKS_OUT=windows_path(dump))
    subprocess.run(["wine", win_tests, "--gtest_filter=MarkPlacesTest.*"], env=env, check=True,
                   stdout=subprocess.DEVNULL)
    em, words = read_dump(dump)
    if em <= 0 or not words:
        raise SystemExit("FAIL: no glyphs in " + dump)
    failed = False
    for face in sorted({w[0] for w in words}):
        font_file = font_file_of(face)
        checked, worst = 0, 0
        for _, word, glyphs in (w for w in words if w[0] == face):
            faults, out, marks = check_word(font_file, em, word, glyphs)
            checked += marks
            worst = max(worst, out)
            for fault in faults:
                print("FAIL: %s %s: %s" % (face, word, fault))
                failed = True
        print("%s (%s, em %d px): %d marks, at most %d px outside hb-shape's cluster box"
              % (face, os.path.basename(font_file), em, checked, worst))
        if checked == 0:
            print("FAIL: %s: no mark glyph compared" % face)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
