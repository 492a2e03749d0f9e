# Copy and Append put the Rich Text, the plain text and the HTML on the
# clipboard at once, and programs no one here wrote read them through Wine's
# X selection: xclip the plain text (the article's words in reading order,
# line for line as bookc dumps them) and the HTML; LibreOffice reads the HTML
# as an X program gets it (right to left, the heading as a heading, the
# reading face, the words in order). Append after a plain text and after an
# HTML fragment that another program (xclip) put there keeps theirs whole.
CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"

# cf_html DATA FRAGMENT: checks the CF_HTML header of DATA (StartHTML,
# EndHTML, StartFragment and EndFragment point at our document's parts) and
# writes its fragment.
cf_html() {
    python3 - "$1" "$2" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
header = data[:data.index(b"<")].decode("ascii")
fields = dict(re.findall(r"^(\w+):(-?\d+)\r?$", header, re.M))
start_html, end_html = int(fields["StartHTML"]), int(fields["EndHTML"])
start, end = int(fields["StartFragment"]), int(fields["EndFragment"])
problems = []
if not data[start_html:].startswith(b"<html>"):
    problems.append(f"StartHTML {start_html} points at {data[start_html:start_html + 12]!r}")
if end_html != len(data) or not data[:end_html].endswith(b"</html>"):
    problems.append(f"EndHTML {end_html} of {len(data)} bytes")
if not data[:start].endswith(b"<!--StartFragment-->"):
    problems.append(f"StartFragment {start} follows {data[start - 20:start]!r}")
if not data[end:].startswith(b"<!--EndFragment-->"):
    problems.append(f"EndFragment {end} points at {data[end:end + 18]!r}")
if b'<meta charset="utf-8">' not in data[start_html:start]:
    problems.append("no UTF-8 in the document's head")
data[start:end].decode("utf-8")
if problems:
    sys.exit("    " + "\n    ".join(problems))
open(sys.argv[2], "wb").write(data[start:end])
PY
}

# rtl_paragraphs REREAD FACE: every paragraph and heading that LibreOffice
# read back is right to left and in FACE; prints the first element's tag.
rtl_paragraphs() {
    python3 - "$1" "$2" <<'PY'
import sys
from html.parser import HTMLParser

class Blocks(HTMLParser):
    def __init__(self):
        super().__init__()
        self.found, self.current = [], None
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("p", "h1", "h2", "h3"):
            self.current = {"tag": tag, "dir": attrs.get("dir"), "faces": [], "text": ""}
        elif self.current is not None and tag == "font" and "face" in attrs:
            self.current["faces"].append(attrs["face"])
    def handle_data(self, data):
        if self.current is not None:
            self.current["text"] += data
    def handle_endtag(self, tag):
        if self.current is not None and tag == self.current["tag"]:
            self.current["text"] = " ".join(self.current["text"].split())
            if self.current["text"]:
                self.found.append(self.current)
            self.current = None

blocks = Blocks()
blocks.feed(open(sys.argv[1], encoding="utf-8").read())
if not blocks.found:
    sys.exit("    nothing read")
for block in blocks.found:
    if block["dir"] != "rtl":
        sys.exit(f"    '{block['text'][:40]}' is {block['dir']}")
    if not any(f.split(",")[0].strip() == sys.argv[2] for f in block["faces"]):
        sys.exit(f"    '{block['text'][:40]}' in {block['faces']}")
print(blocks.found[0]["tag"], blocks.found[0]["text"])
PY
}

seed_font
reader_start
drv activate >/dev/null
article="$(state_of currentArticle)"
xdotool key ctrl+c
expect_state lastCommand=40007
targets="$(timeout 20 xclip -o -selection clipboard -t TARGETS)"
for target in text/rtf UTF8_STRING text/html 'HTML Format'; do
    grep -qx "$target" <<<"$targets" || fail "no $target on the clipboard"
done

# The plain text: the records in reading order, one line each (rules as
# hyphens, a blank line after each paragraph with a gap), labels and numbers
# the right way round.
clip_out UTF8_STRING "$CLIP_DIR/copy.txt"
expected_lines "$article" >"$CLIP_DIR/copy.expected"
same_words "$CLIP_DIR/copy.txt" "$CLIP_DIR/copy.expected" ||
    fail "xclip does not read article $article as bookc dumps it"
grep -q '^1\. ' "$CLIP_DIR/copy.txt" || fail "no label '1.' read"
grep -q -- '^------------------------$' "$CLIP_DIR/copy.txt" || fail "no short rule read"
log "xclip read article $article: $(grep -c . "$CLIP_DIR/copy.txt") lines"

# The HTML: our CF_HTML's header, the fragment that X programs get, and
# LibreOffice's reading of it.
clip_out 'HTML Format' "$CLIP_DIR/copy.cfhtml"
cf_html "$CLIP_DIR/copy.cfhtml" "$CLIP_DIR/copy.fragment" || fail "the CF_HTML header is wrong"
clip_out text/html "$CLIP_DIR/copy.xhtml"
cmp -s "$CLIP_DIR/copy.xhtml" "$CLIP_DIR/copy.fragment" ||
    fail "X programs do not get the fragment of the CF_HTML"
html_page "$CLIP_DIR/copy.xhtml" "$CLIP_DIR/copy.html"
html_text "$CLIP_DIR/copy.html" >"$CLIP_DIR/copy-html.txt"
expected_lines --no-rules "$article" >"$CLIP_DIR/copy-html.expected"
same_words "$CLIP_DIR/copy-html.txt" "$CLIP_DIR/copy-html.expected" ||
    fail "LibreOffice does not read the HTML of article $article as bookc dumps it"
# The rules are there as <hr>, one for each rule of the article.
rules="$("$BOOKC" dump --records --article "$article" "$BOOK_DIR" | grep '^C7 ' | grep -vc '^C7 00$')"
[ "$(grep -o '<hr ' "$CLIP_DIR/copy.xhtml" | wc -l)" -eq "$rules" ] || fail "not $rules rules"
html_reread "$CLIP_DIR/copy.html" >"$CLIP_DIR/copy-reread.html"
first="$(rtl_paragraphs "$CLIP_DIR/copy-reread.html" "$E2E_FACE")" ||
    fail "LibreOffice does not read every paragraph right to left in $E2E_FACE"
[ "$first" = "h2 $(heading_of "$article")" ] || fail "the heading reads '$first'"
log "LibreOffice read the HTML of article $article: $(grep -c . "$CLIP_DIR/copy-html.txt") lines, right to left, '${first%% *}' first"

# Append the next article: each format holds both, the separator between.
xdotool key Right
next="$(state_of currentArticle)"
[ "$next" != "$article" ] || fail "no next article"
xdotool key ctrl+e
expect_state lastCommand=40009
expected_lines "$article" "$next" >"$CLIP_DIR/append.expected"
clip_out UTF8_STRING "$CLIP_DIR/append.txt"
python3 - "$CLIP_DIR/append.txt" "$CLIP_DIR/copy.txt" <<'PY' || fail "Append cut the text it followed"
import sys
appended, copied = (open(p, encoding="utf-8").read() for p in sys.argv[1:])
if not appended.startswith(copied.rstrip("\n") + "\n\n*  *  *  *  *\n\n"):
    sys.exit(f"    read {appended[len(copied) - 20:len(copied) + 40]!r}")
PY
same_words "$CLIP_DIR/append.txt" "$CLIP_DIR/append.expected" ||
    fail "xclip does not read articles $article and $next with the separator between"
clip_out text/html "$CLIP_DIR/append.xhtml"
python3 - "$CLIP_DIR/append.xhtml" "$CLIP_DIR/copy.xhtml" <<'PY' || fail "Append cut the HTML it followed"
import sys
appended, copied = (open(p, "rb").read() for p in sys.argv[1:])
if not appended.startswith(copied) or not appended[len(copied):].startswith(b'<div dir="rtl"'):
    sys.exit(f"    read {appended[len(copied) - 20:len(copied) + 40]!r}")
PY
html_page "$CLIP_DIR/append.xhtml" "$CLIP_DIR/append.html"
html_text "$CLIP_DIR/append.html" >"$CLIP_DIR/append-html.txt"
expected_lines --no-rules "$article" "$next" >"$CLIP_DIR/append-html.expected"
same_words "$CLIP_DIR/append-html.txt" "$CLIP_DIR/append-html.expected" ||
    fail "LibreOffice does not read the appended HTML as articles $article and $next"
log "xclip and LibreOffice read articles $article and $next, the separator between"

# Append after another program's plain text: theirs whole, a blank line, the
# separator line, a blank line, then the article as a Copy gives it; the
# other formats, which it did not offer, hold the article alone.
theirs='Written in an editor: 12 items, 345 pages.'
printf '%s' "$theirs" | timeout 20 xclip -selection clipboard -t UTF8_STRING -i
drv command 40009 >/dev/null
expect_state lastCommand=40009
clip_out UTF8_STRING "$CLIP_DIR/after-text.txt"
clip_out text/html "$CLIP_DIR/after-text.xhtml"
drv command 40007 >/dev/null
clip_out UTF8_STRING "$CLIP_DIR/copy-next.txt"
clip_out text/html "$CLIP_DIR/copy-next.xhtml"
python3 - "$CLIP_DIR/after-text.txt" "$CLIP_DIR/copy-next.txt" "$theirs" <<'PY' ||
import sys
appended, copied = (open(p, encoding="utf-8").read() for p in sys.argv[1:3])
if appended != sys.argv[3] + "\n\n*  *  *  *  *\n\n" + copied:
    sys.exit(f"    read {appended[:80]!r}")
PY
    fail "Append did not follow the other program's text"
cmp -s "$CLIP_DIR/after-text.xhtml" "$CLIP_DIR/copy-next.xhtml" ||
    fail "the HTML beside the appended text is not the article's alone"
log "Append followed another program's text"

# Append after an HTML fragment that another program offered as text/html
# (Wine gives it a CF_HTML header of its own): their fragment whole, then
# the separator and the article; LibreOffice reads their words, the
# separator and ours.
their_html='<p>Written in a browser: <b>12 items</b> &amp; <i>345 pages</i>.</p>'
printf '%s' "$their_html" | timeout 20 xclip -selection clipboard -t text/html -i
drv command 40009 >/dev/null
expect_state lastCommand=40009
clip_out text/html "$CLIP_DIR/after-html.xhtml"
python3 - "$CLIP_DIR/after-html.xhtml" "$their_html" <<'PY' || fail "Append cut the other program's HTML"
import sys
appended = open(sys.argv[1], "rb").read()
theirs = sys.argv[2].encode()
# Wine ends the fragment it made with a line feed.
if not appended.startswith(theirs + b"\n<div dir=\"rtl\""):
    sys.exit(f"    read {appended[:120]!r}")
PY
html_page "$CLIP_DIR/after-html.xhtml" "$CLIP_DIR/after-html.html"
html_text "$CLIP_DIR/after-html.html" >"$CLIP_DIR/after-html.txt"
{ echo 'Written in a browser: 12 items & 345 pages.'; echo '*  *  *  *  *'
  expected_lines --no-rules "$next"; } >"$CLIP_DIR/after-html.expected"
same_words "$CLIP_DIR/after-html.txt" "$CLIP_DIR/after-html.expected" ||
    fail "LibreOffice does not read their fragment, the separator and article $next"
clip_out UTF8_STRING "$CLIP_DIR/after-html-plain.txt"
cmp -s "$CLIP_DIR/after-html-plain.txt" "$CLIP_DIR/copy-next.txt" ||
    fail "the plain text beside the appended HTML is not the article's alone"
log "Append followed another program's HTML: $(grep -c . "$CLIP_DIR/after-html.txt") lines read"
reader_close
