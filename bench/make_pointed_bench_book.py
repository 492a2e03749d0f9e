#!/usr/bin/env python3
"""Writes the source of the pointed benchmark book: one long pointed article,
the verses of the pointed test book's Genesis 1 (book/pointed.book) with
their niqqud, cantillation and maqaf, repeated and numbered on to about
TARGET_BYTES of text: a long pointed article as a pointed book holds it.
Usage: make_pointed_bench_book.py POINTED_BOOK OUT_FILE"""
import sys

TARGET_BYTES = 24000


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
    # Genesis 1 is the article whose first verse starts with its first word.
    first_verse = next(i for i, line in enumerate(lines) if line.startswith("@numbered 1 בְּרֵאשִׁ"))
    start = max(i for i, line in enumerate(lines[:first_verse]) if line.startswith("@article"))
    article, verses = [], []
    for line in lines[start + 1:]:
        if line.startswith(("@article", "@section")):
            break
        if line.startswith("@numbered "):
            verses.append(line.split(" ", 2)[2])
        elif line.startswith(("@heading", "@subheading")):
            article.append(line)
    if not verses:
        raise SystemExit("no verses of Genesis 1 in " + sys.argv[1])
    size, number = 0, 0
    while size < TARGET_BYTES:
        for verse in verses:
            number += 1
            article.append("@numbered %d %s" % (number, verse))
            size += len(verse.encode("utf-8"))
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join([
            "@title Pointed Benchmark Book",
            "@short-title Pointed Bench",
            "@publisher Belvane Tests",
            "@version 1.0",
            "@copyright Public domain text",
            "",
            "@section בראשית",
            "@article בראשית א",
        ] + article) + "\n")


if __name__ == "__main__":
    main()
