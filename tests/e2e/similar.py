#!/usr/bin/env python3
"""similar.py READ EXPECTED [MIN] [--reversed]

Compares the Hebrew letters that Tesseract read with the expected text:
final forms count as their ordinary letters, everything else is ignored.
Prints the similarity (0..1) and exits 0 when it is at least MIN (default
0.8). With --reversed it exits 0 instead when READ is NOT the expected text
(below MIN) and is closer to the expected text read backwards.

With --code-page the screen shows the expected text's letters at the places
of the Hebrew code page (letter base 224: U+00E0 and on, Latin-1 letters
with accents), in visual order, and READ is what the English OCR made of
them: both sides are compared as plain Latin letters (default MIN 0.6).
"""
import difflib
import sys
import unicodedata

FINALS = {"ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ"}


def letters(text):
    return "".join(FINALS.get(c, c) for c in text if "\u05d0" <= c <= "\u05ea")


def plain_latin(text):
    decomposed = unicodedata.normalize("NFD", text.lower())
    return "".join(c for c in decomposed if "a" <= c <= "z")


def code_page_letters(reading_order):
    """The letters the 224 base draws for a Hebrew line, left to right."""
    visual = reading_order[::-1]
    return "".join(chr(0xE0 + ord(c) - 0x5D0) if "\u05d0" <= c <= "\u05ea" else c for c in visual)


def ratio(a, b):
    return difflib.SequenceMatcher(None, a, b, autojunk=False).ratio()


def main():
    args = [a for a in sys.argv[1:] if a not in ("--reversed", "--code-page")]
    reverse = "--reversed" in sys.argv
    if "--code-page" in sys.argv:
        read, expected = plain_latin(args[0]), plain_latin(code_page_letters(args[1]))
        minimum = float(args[2]) if len(args) > 2 else 0.6
        similarity = ratio(read, expected)
        print(f"similarity {similarity:.2f} ('{read}' against '{expected}')")
        sys.exit(0 if expected and similarity >= minimum else 1)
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
