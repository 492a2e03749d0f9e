#!/usr/bin/env python3
"""Reads the text view's drawing back with Tesseract OCR.

win_tests.exe draws one article of the book, whole, with the GDI surface and
a Culmus face into a bitmap, once as it is and once with Reverse on
(BookArticleImageTest). Tesseract (-l heb) must read at least 95 % of the
article's words, in reading order, from the first image, compared with
`bookc dump` of the same article; from the reversed image it must not.

usage: view_ocr_check.py WIN_TESTS_EXE BOOKC BOOK_DIR BELVANE_EXE OUT_DIR
"""
import os
import re
import subprocess
import sys

REQUIRED_SHARE = 0.95
NOT_A_WORD = re.compile(r"[^\u05D0-\u05EA0-9]+")


def words(text):
    """Hebrew words and numbers in order; punctuation and Latin dropped."""
    return NOT_A_WORD.sub(" ", text).split()


def dump(bookc, book_dir, article):
    result = subprocess.run([bookc, "dump", "--article", str(article), book_dir],
                            check=True, capture_output=True, text=True, encoding="utf-8")
    return result.stdout


def choose_article(bookc, book_dir):
    """The shortest article whose text is all Hebrew (the OCR reads Hebrew)."""
    sizes = []
    for name in os.listdir(book_dir):
        match = re.fullmatch(r"1(\d{3})\.bin", name)
        if match and 1 <= int(match.group(1)) <= 292:
            sizes.append((os.path.getsize(os.path.join(book_dir, name)), int(match.group(1))))
    for _, article in sorted(sizes):
        text = dump(bookc, book_dir, article)
        if not re.search(r"[A-Za-z]", text) and len(words(text)) >= 100:
            return article, text
    raise SystemExit("no all-Hebrew article of 100 words or more in " + book_dir)


def in_order_share(expected, read):
    """Share of the expected words that the reading gives in the same order
    (longest common subsequence)."""
    previous = [0] * (len(read) + 1)
    for word in expected:
        current = [0] * (len(read) + 1)
        for j, other in enumerate(read, 1):
            current[j] = previous[j - 1] + 1 if word == other else max(previous[j], current[j - 1])
        previous = current
    return previous[-1] / len(expected)


def read_image(bmp):
    png = bmp[:-4] + "-ocr.png"
    subprocess.run(["convert", bmp, "-colorspace", "Gray", "-resize", "200%", png], check=True)
    result = subprocess.run(["tesseract", png, "-", "-l", "heb", "--psm", "6"], check=True,
                            capture_output=True, text=True, encoding="utf-8")
    return result.stdout


def windows_path(path):
    return "Z:" + os.path.abspath(path)


def main():
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    win_tests, bookc, book_dir, belvane, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    article, text = choose_article(bookc, book_dir)
    env = dict(os.environ, BELVANE_OCR_ARTICLE=str(article),
               BELVANE_OCR_BOOK=windows_path(belvane), BELVANE_OCR_OUT=windows_path(out_dir))
    subprocess.run(["wine", win_tests, "--gtest_filter=BookArticleImageTest.*"], env=env,
                   check=True, stdout=subprocess.DEVNULL)

    expected = words(text)
    base = os.path.join(out_dir, "article_%d" % article)
    shares = {}
    for variant, bmp in (("as drawn", base + ".bmp"), ("reversed", base + "_reverse.bmp")):
        read = read_image(bmp)
        with open(bmp[:-4] + "-ocr.txt", "w", encoding="utf-8") as out:
            out.write(read)
        shares[variant] = in_order_share(expected, words(read))
        print("article %d, %s: %.1f %% of %d words read in order"
              % (article, variant, 100 * shares[variant], len(expected)))
    failed = False
    if shares["as drawn"] < REQUIRED_SHARE:
        print("FAIL: the drawn article does not read back")
        failed = True
    if shares["reversed"] >= REQUIRED_SHARE:
        print("FAIL: the reversed drawing reads like the article: the check proves nothing")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
