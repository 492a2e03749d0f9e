#!/usr/bin/env python3
"""print_pdf_check.py PDF DUMP PAGES [DPI]

Reads a printed article back: pdftoppm renders each page of PDF, Tesseract
reads the page in Hebrew and its footer band in English. DUMP is `bookc dump`
of the article (reading order). PAGES is the number of pages expected, or
N+ for at least N.

Each page must hold at least 95 % of its share of the article's words in
reading order (its share: from where the page before it stopped to the last
word read on it; the last page runs to the end of the article), so no line is
lost, repeated out of order or left for a blank page. Each footer must read
"www.belvane-books.example -- Belvane - Volume 1-10" and " Page n", n running
from 1. Where the words are (pdftotext -bbox): the header mark is above
everything and ends at the right edge where the page number ends; the footer
is below everything and starts at the left edge of the text.
"""
import difflib
import glob
import os
import re
import subprocess
import sys

REQUIRED_SHARE = 0.95
NOT_A_WORD = re.compile(r"[^\u05D0-\u05EA0-9]+")
FOOTER = "www.belvane-books.example -- Belvane - Volume 1-10"


def words(text):
    """Hebrew words and numbers in order; punctuation and Latin dropped."""
    return NOT_A_WORD.sub(" ", text).split()


def ocr(image, language):
    result = subprocess.run(["tesseract", image, "-", "-l", language, "--psm", "6"], check=True,
                            capture_output=True, text=True, encoding="utf-8")
    return result.stdout


def render(pdf, dpi):
    stem = pdf[:-4] + "-page"
    for old in glob.glob(stem + "-*.png"):
        os.remove(old)
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-png", pdf, stem], check=True)
    return sorted(glob.glob(stem + "-*.png"), key=lambda p: int(p.rsplit("-", 1)[1][:-4]))


def footer_of(page):
    """The last line read in English from the bottom fifth of the page,
    twice as large: the footer band is the lowest thing printed."""
    crop = page[:-4] + "-footer.png"
    subprocess.run(["convert", page, "-gravity", "South", "-crop", "100%x20%+0+0", "+repage",
                    "-resize", "200%", crop], check=True)
    lines = [line for line in ocr(crop, "eng").splitlines() if line.strip()]
    return " ".join(lines[-1].split()) if lines else ""


WORD = re.compile(r'<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">'
                  r'(.*?)</word>')


def placed_words(pdf):
    """Per page: (text, xMin, yMin, xMax, yMax) of every word."""
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                          text=True, encoding="utf-8").stdout
    pages = []
    for page in html.split("<page ")[1:]:
        pages.append([(m.group(5), *map(float, m.group(1, 2, 3, 4))) for m in WORD.finditer(page)])
    return pages


def band_faults(number, placed):
    """What is out of place among the page's words."""
    mark = [w for w in placed if sorted(c for c in w[0] if "\u05d0" <= c <= "\u05ea")
            == sorted("בסד")]
    pages = [i for i, w in enumerate(placed) if w[0] == "Page"]
    if not mark or not pages or pages[-1] + 1 >= len(placed):
        return ["page %d: no header mark or no page number among its words" % number]
    mark = mark[0]
    label, digits = placed[pages[-1]], placed[pages[-1] + 1]
    footer = [w for w in placed if abs(w[2] - label[2]) < 1]
    body = [w for w in placed if w is not mark and w not in footer]
    faults = []
    if digits[0] != str(number):
        faults.append("page %d: the page number reads %s" % (number, digits[0]))
    if body and mark[4] > min(w[2] for w in body):
        faults.append("page %d: the header mark is not above the text" % number)
    if body and min(w[2] for w in footer) < max(w[4] for w in body):
        faults.append("page %d: the footer is not below the text" % number)
    if abs(mark[3] - digits[3]) > 1:
        faults.append("page %d: the header mark ends at %.1f, the page number at %.1f"
                      % (number, mark[3], digits[3]))
    first = min(footer, key=lambda w: w[1])
    if not first[0].startswith("www.") or (body and first[1] > min(w[1] for w in body) + 0.5):
        faults.append("page %d: the footer does not start at the left edge" % number)
    return faults


def page_shares(expected, pages_read):
    """Per page: (words matched, words of its share) in reading order."""
    read, owner = [], []
    for number, page in enumerate(pages_read):
        read += page
        owner += [number] * len(page)
    matcher = difflib.SequenceMatcher(None, expected, read, autojunk=False)
    matched = [[] for _ in pages_read]
    for block in matcher.get_matching_blocks():
        for k in range(block.size):
            matched[owner[block.b + k]].append(block.a + k)
    shares, start = [], 0
    for number, indices in enumerate(matched):
        last = len(expected) - 1 if number == len(matched) - 1 else max(indices, default=start - 1)
        share = last - start + 1
        shares.append((sum(1 for i in indices if start <= i <= last), share))
        start = last + 1
    return shares


def main():
    if len(sys.argv) not in (4, 5):
        raise SystemExit(__doc__)
    pdf, dump, pages_wanted = sys.argv[1:4]
    dpi = int(sys.argv[4]) if len(sys.argv) == 5 else 150
    with open(dump, encoding="utf-8") as text:
        expected = words(text.read())
    pages = render(pdf, dpi)
    failed = []
    if pages_wanted.endswith("+"):
        if len(pages) < int(pages_wanted[:-1]):
            failed.append("%d pages, expected at least %s" % (len(pages), pages_wanted[:-1]))
    elif len(pages) != int(pages_wanted):
        failed.append("%d pages, expected %s" % (len(pages), pages_wanted))

    pages_read = []
    for number, page in enumerate(pages, 1):
        read = ocr(page, "heb")
        with open(page[:-4] + ".txt", "w", encoding="utf-8") as out:
            out.write(read)
        pages_read.append(words(read))
        footer = footer_of(page)
        match = re.search(r"Page\s*(\d+)\s*$", footer)
        text = footer[:match.start()].strip() if match else footer
        likeness = difflib.SequenceMatcher(None, text.replace(" ", ""),
                                           FOOTER.replace(" ", "")).ratio()
        print("page %d footer: '%s' (%.2f like the footer text)" % (number, footer, likeness))
        if not match or int(match.group(1)) != number:
            failed.append("page %d is not numbered %d" % (number, number))
        if likeness < 0.9:
            failed.append("page %d has no footer text" % number)

    placed = placed_words(pdf)
    for number, words_on_page in enumerate(placed, 1):
        failed += band_faults(number, words_on_page)

    for number, (found, share) in enumerate(page_shares(expected, pages_read), 1):
        ratio = found / share if share > 0 else 0.0
        print("page %d: %d of its %d words read in order (%.1f %%)"
              % (number, found, share, 100 * ratio))
        if share <= 0 or ratio < REQUIRED_SHARE:
            failed.append("page %d does not read as its part of the article" % number)
    for failure in failed:
        print("FAIL: " + failure)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
