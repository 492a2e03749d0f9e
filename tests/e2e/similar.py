#!/usr/bin/env python3
"""similar.py READ EXPECTED [MIN] [--reversed]

Compares the Hebrew letters that Tesseract read with the expected text:
final forms count as their ordinary letters, everything else is ignored.
Prints the similarity (0..1) and exits 0 when it is at least MIN (default
0.8). With --reversed it exits 0 instead when READ is NOT the expected text
(below MIN) and is closer to the expected text read backwards.
"""
import difflib
import sys

FINALS = {"ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ"}


def letters(text):
    return "".join(FINALS.get(c, c) for c in text if "\u05d0" <= c <= "\u05ea")


def ratio(a, b):
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()


def main():
    args = [a for a in sys.argv[1:] if a != "--reversed"]
    reverse = "--reversed" in sys.argv
    if len(args) < 2:
        sys.exit("usage: similar.py READ EXPECTED [MIN] [--reversed]")
    read, expected = letters(args[0]), letters(args[1])
    minimum = float(args[2]) if len(args) > 2 else 0.8
    if not expected:
        sys.exit("nothing expected")
    forward = ratio(read, expected)
    backward = ratio(read, expected[::-1])
    print(f"similarity {forward:.2f} (read backwards {backward:.2f})")
    if reverse:
        sys.exit(0 if forward < minimum and backward > forward else 1)
    sys.exit(0 if forward >= minimum else 1)


if __name__ == "__main__":
    main()
