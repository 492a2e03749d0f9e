#!/usr/bin/env python3
"""Writes the sample book's source (the format of docs/bookc.md): 292 articles
in 10 sections, made deterministically from vocabulary.txt, with the first
article taken from first_article.txt. With --scale it writes instead a second
book of another publisher: 16,383 articles, the format's limit (about 30 MB),
in 127 sections. With
--twin it writes a small book of a third publisher under the sample book's
short title, whose long title and copyright take all 60 characters and hold
an '&'.
Usage: make_sample_book.py [--scale | --twin] OUT_FILE"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
SECTION_SIZES = [25, 31, 18, 40, 28, 33, 22, 36, 27, 32]  # 292 articles
LONGEST_ARTICLE = 150
LONGEST_SIZE = 64500  # stored bytes, just under the 64 KB ceiling
# Articles that carry one of the book's few lines of signs (nine in all).
SIGN_LINES = {40: "- - - - -", 77: "* * * * *", 101: "=====", 133: "*  *  *",
              170: "+ + +", 205: "- - - - -", 240: "*  *  *", 281: "~ ~ ~"}
# Who the sample book says it is: the reader's window, settings key, About
# box and update address follow it.
SAMPLE_IDENTITY = [
    "@title Belvane - Volume 1-10",
    "@short-title Belvane - 1-10",
    "@publisher Quorvale",
    "@version 1.84a",
    "@copyright © 1995-2026 Quorvale",
]
SCALE_IDENTITY = [
    "@title Nordvik Atlas - Full Edition",
    "@short-title Nordvik Atlas 3000",
    "@publisher Harrowgate Press",
    "@version 2.1b",
    "@copyright © 2026 Harrowgate Press",
]
TWIN_IDENTITY = [
    "@title Belvane & Companion Readings: The Complete Annotated Edition",
    "@short-title Belvane - 1-10",
    "@publisher Tamsin & Rook",
    "@version 3.2",
    "@copyright © 2019-2026 Tamsin & Rook Publishers, Cardiff & Bristol Ltd.",
]
TWIN_SECTION_SIZES = [3, 4]
SCALE_SECTIONS = 127
SCALE_ARTICLES_PER_SECTION = 129  # 16,383 articles
SCALE_BODIES = 97
SCALE_MARKED_ARTICLE = SCALE_SECTIONS * SCALE_ARTICLES_PER_SECTION - 1  # the last but one
SCALE_MARK = "QXJZV"
FINALS = {"כ": "ך", "מ": "ם", "נ": "ן", "פ": "ף", "צ": "ץ"}


class Random:
    """xorshift64*: the same numbers on every Python."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return (self.next() >> 11) % n

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]

    def between(self, low, high):
        return low + self.below(high - low + 1)


def check_word(word):
    for i, letter in enumerate(word):
        last = i == len(word) - 1
        if letter in FINALS and last:
            raise ValueError(f"{word}: a word ends with the final form")
        if letter in FINALS.values() and not last:
            raise ValueError(f"{word}: a final form inside a word")


def read_vocabulary():
    kinds, kind = {}, None
    for line in (HERE / "vocabulary.txt").read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            kind = line.strip("[]")
            kinds[kind] = []
            continue
        for word in line.split():
            check_word(word)
            kinds[kind].append(word)
    return kinds


class Writer:
    def __init__(self, vocabulary, random):
        self.v = vocabulary
        self.r = random

    def noun_phrase(self):
        r, v = self.r, self.v
        noun = r.pick(v["noun"])
        roll = r.below(10)
        if roll < 3:
            return "ה" + noun + " ה" + r.pick(v["adjective"])
        if roll < 5:
            return noun + " " + r.pick(v["adjective"])
        if roll < 7:
            return noun + " ה" + r.pick(v["noun"])
        return "ה" + noun

    def word(self):
        r, v = self.r, self.v
        roll = r.below(100)
        if roll < 30:
            return r.pick(v["function"])
        if roll < 45:
            return r.pick(v["verb"])
        if roll < 55:
            return r.pick(v["adjective"])
        if roll < 65:
            return r.pick("הובל") + r.pick(v["noun"])
        if roll < 67:
            return str(r.between(2, 1999))
        if roll < 68:
            return "ו-" + str(r.between(10, 500))
        if roll < 70:
            return r.pick(v["noun"]) + "-" + r.pick(v["noun"])
        return r.pick(v["noun"])

    def sentence(self):
        r = self.r
        words = [self.word() for _ in range(r.between(5, 14))]
        if r.chance(12):
            at = r.below(len(words))
            words[at] = "(" + words[at]
            end = min(len(words) - 1, at + r.below(3))
            words[end] = words[end] + ")"
        if r.chance(2):
            at = r.below(len(words))
            words[at] = "{" + words[at] + "}"
        if r.chance(30) and len(words) > 6:
            at = r.between(2, len(words) - 3)
            words[at] += ","
        if r.chance(6):
            words.insert(r.below(len(words)), '"' + self.r.pick(self.v["noun"]) + '"')
        return " ".join(words) + r.pick([".", ".", ".", ".", "!", "?", ":"])

    def paragraph(self):
        return " ".join(self.sentence() for _ in range(self.r.between(1, 3)))

    def title(self, low, high):
        r, v = self.r, self.v
        words = [self.noun_phrase()]
        while len(" ".join(words).split()) < low or (
                len(" ".join(words).split()) < high and r.chance(45)):
            words.append(r.pick(["על", "של", "אל", "עם", "בין", "אחרי", "לפני"]))
            words.append(self.noun_phrase())
        words = " ".join(words).split()[:high]
        if len(words) > 1 and words[-1] in v["function"] + ["על", "של"]:
            words = words[:-1]
        while len(words) < low:
            words.append(r.pick(v["adjective"]))
        return " ".join(words)

    def article_title(self):
        """2 to 12 words, and 12 to 120 stored bytes, as in the real book."""
        title = self.title(2, 12)
        while len(title) < 12 or len(title) > 120:
            title = self.title(2, 12)
        return title


def record_size(text, extra=0):
    return 2 + len(text) + 1 + extra


def article_lines(number, title, target, writer, random):
    """The article's source lines, and the stored size they come to."""
    lines, size = [], 3  # end mark and tail
    if random.chance(4):
        upper = writer.title(1, 3)
        lines.append("@upper " + upper)
        size += record_size(upper)
    lines.append("@heading " + title)
    size += record_size(title)
    if random.chance(97):
        sub = writer.title(2, 7)
        lines.append("@subheading " + sub)
        size += record_size(sub)
    rules = sorted(random.between(target // 5, target * 4 // 5) for _ in range(random.between(2, 4)))
    sign = SIGN_LINES.get(number)
    indented = False
    while True:
        block, block_size = [], 0
        if rules and size >= rules[0]:
            rules.pop(0)
            block.append("@rule " + random.pick(["short", "short", "full"]))
            block_size += 3
        if sign and size > target // 2:
            kind = "@line " if number % 2 else "@small-line "
            block.append(kind + sign)
            block_size += record_size(sign)
            sign = None
        roll = random.below(100)
        if indented:
            indented = False
            block.append("@indent 0")
        if roll < 1 or (roll < 2 and random.chance(60)):
            heading = writer.title(2, 6)
            block.append("@heading " + heading)
            block_size += record_size(heading)
        elif roll < 4:
            indented = True
            text = writer.paragraph()
            block += ["@indent 12", text, ""]
            block_size += record_size(text)
        elif roll < 52:
            for _ in range(random.between(2, 6)):
                text = writer.paragraph()
                block.append(text)
                block.append("")
                block_size += record_size(text)
        else:
            for label in range(1, random.between(2, 6) + 1):
                text = f"{label}. " + writer.paragraph()
                block.append("@numbered " + text)
                block_size += record_size(text)
                if random.chance(4):
                    more = writer.paragraph()
                    block.append("@continued " + more)
                    block_size += record_size(more, 1)
            block.append("")
        if size + block_size > target:
            break
        lines += block
        size += block_size
    return lines, size


def scale_book_lines(writer, random):
    """16,383 articles with titles like the sample book's (2 to 12 words), so
    that the table of contents (16,510 entries, about 0.8 MB) takes several
    resources. Their bodies repeat a few generated ones, short enough that
    the book stays near 30 MB (generating that afresh takes long); only
    article SCALE_MARKED_ARTICLE holds the word SCALE_MARK."""
    bodies = [article_lines(0, writer.title(2, 6), random.between(500, 3300), writer, random)[0]
              for _ in range(SCALE_BODIES)]
    lines = ["# The scale book, written by book/make_sample_book.py --scale.", ""]
    lines += SCALE_IDENTITY + [""]
    number = 0
    for _ in range(SCALE_SECTIONS):
        lines += ["@section " + writer.title(1, 3), ""]
        for _ in range(SCALE_ARTICLES_PER_SECTION):
            number += 1
            title = writer.article_title()
            body = list(bodies[number % SCALE_BODIES])
            heading = next(i for i, line in enumerate(body) if line.startswith("@heading "))
            body[heading] = "@heading " + title
            if number == SCALE_MARKED_ARTICLE:
                mark = writer.sentence() + " " + SCALE_MARK + " " + writer.sentence()
                body[heading + 1:heading + 1] = [mark, ""]
            lines += ["@article " + title] + body + [""]
    return lines


def twin_book_lines(writer, random):
    """Seven short articles in two sections."""
    lines = ["# The twin book, written by book/make_sample_book.py --twin.", ""]
    lines += TWIN_IDENTITY + [""]
    for count in TWIN_SECTION_SIZES:
        lines += ["@section " + writer.title(1, 3), ""]
        for _ in range(count):
            title = writer.article_title()
            body, _ = article_lines(0, title, random.between(1500, 4000), writer, random)
            lines += ["@article " + title] + body + [""]
    return lines


def main():
    mode = sys.argv[1] if len(sys.argv) == 3 else None
    out = pathlib.Path(sys.argv[-1])
    vocabulary = read_vocabulary()
    if mode in ("--scale", "--twin"):
        if mode == "--scale":
            random = Random(0x5CA1_E3000)
            lines = scale_book_lines(Writer(vocabulary, random), random)
        else:
            random = Random(0x7111_B0C4)
            lines = twin_book_lines(Writer(vocabulary, random), random)
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text("\n".join(lines) + "\n", encoding="utf-8")
        return
    random = Random(0x5EED_B0C4)
    writer = Writer(vocabulary, random)
    lines = ["# The sample book, written by book/make_sample_book.py.", ""]
    lines += SAMPLE_IDENTITY + [""]
    number = 0
    for section, count in enumerate(SECTION_SIZES, 1):
        lines.append("@section " + writer.title(1, 6))
        lines.append("")
        for _ in range(count):
            number += 1
            if number == 1:
                lines.append("@article איך קוראים בספר: המקשים והפקודות")
                lines += (HERE / "first_article.txt").read_text(encoding="utf-8").splitlines()
                lines.append("")
                continue
            title = writer.article_title()
            lines.append("@article " + title)
            if number == LONGEST_ARTICLE:
                target = LONGEST_SIZE
            elif random.chance(8):
                target = random.between(20000, 40000)
            else:
                target = random.between(2300, 16000)
            body, _ = article_lines(number, title, target, writer, random)
            lines += body
            lines.append("")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
