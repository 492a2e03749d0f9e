# Copy and Append through the real clipboard: Wine hands it to X, xclip takes
# it out, LibreOffice reads the Rich Text, and both must give the articles'
# paragraphs in reading order, word for word as bookc dumps them; also after
# a document that LibreOffice itself wrote. The plain text and the HTML
# beside it are group 33's.
CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"
HOLDER_EXE="$E2E_ROOT/build/win/belvane_clipboard_holder.exe"

# rtf_html RTF: LibreOffice's HTML of a Rich Text file (paragraph direction,
# alignment, fonts, sizes and colours as it reads them).
rtf_html() {
    local out="$CLIP_DIR/lo-html-$(basename "$1" .rtf)"
    timeout 120 soffice -env:UserInstallation="file://$CLIP_DIR/lo-profile" --headless \
        --convert-to html --outdir "$out" "$1" >"$out.log" 2>&1 ||
        fail "LibreOffice could not read $1 (see $out.log)"
    cat "$out/$(basename "$1" .rtf).html"
}

# Rich Text: Ctrl+C on article 1 (numbered paragraphs, rules, Latin words in
# brackets), then Ctrl+E on article 2.
seed_font
reader_start
drv activate >/dev/null
xdotool key ctrl+c
expect_state lastCommand=40007 currentArticle=1
targets="$(timeout 20 xclip -o -selection clipboard -t TARGETS)"
log "targets: $(tr '\n' ' ' <<<"$targets")"
for target in text/rtf UTF8_STRING text/html 'HTML Format'; do
    grep -qx "$target" <<<"$targets" || fail "no $target on the clipboard"
done
clip_out text/rtf "$CLIP_DIR/copy.rtf"
header='{\rtf1\ansi\deff0{\fonttbl{\f0\fcharset177\cpg1255 David;}}{\colortbl\red0\green0\blue0;\red255\green255\blue255;\red255\green0\blue0;}\rtldoc\pard\rtlpar\qr\lang1033\f0\fs20\uc0'
[ "$(head -c 178 "$CLIP_DIR/copy.rtf")" = "$header" ] || fail "the document does not start with the header"
[ "$(tail -c 3 "$CLIP_DIR/copy.rtf" | od -An -c | tr -s ' ')" = " } \r \n" ] ||
    fail "the document does not end with its closing brace"
rtf_text "$CLIP_DIR/copy.rtf" >"$CLIP_DIR/copy.txt"
expected_lines 1 >"$CLIP_DIR/copy.expected"
same_words "$CLIP_DIR/copy.txt" "$CLIP_DIR/copy.expected" ||
    fail "LibreOffice does not read article 1 as bookc dumps it"
grep -q '^1\.' "$CLIP_DIR/copy.txt" || fail "no label '1.' read"
log "LibreOffice read article 1: $(grep -c . "$CLIP_DIR/copy.txt") lines"

xdotool key Right
expect_state currentArticle=2
xdotool key ctrl+e
expect_state lastCommand=40009
clip_out text/rtf "$CLIP_DIR/append.rtf"
[ "$(grep -o 'rtf1' "$CLIP_DIR/append.rtf" | wc -l)" -eq 1 ] || fail "not one document"
rtf_text "$CLIP_DIR/append.rtf" >"$CLIP_DIR/append.txt"
expected_lines 1 2 >"$CLIP_DIR/append.expected"
# Article 2's numbers of several digits ("1138", "ו-262") must keep their order.
grep -qE '[0-9]{3}' "$CLIP_DIR/append.expected" || fail "no number of several digits to check"
same_words "$CLIP_DIR/append.txt" "$CLIP_DIR/append.expected" ||
    fail "LibreOffice does not read articles 1 and 2 with the separator between"
log "LibreOffice read articles 1 and 2: $(grep -c . "$CLIP_DIR/append.txt") lines"

# While another program holds the clipboard open, Copy changes nothing and
# shows nothing.
timeout 60 wine "$HOLDER_EXE" 4000 >"$GROUP_DIR/holder.log" 2>&1 &
holder=$!
for _ in $(seq 100); do grep -q held "$GROUP_DIR/holder.log" && break; sleep 0.1; done
grep -q held "$GROUP_DIR/holder.log" || fail "the holder did not get the clipboard"
drv command 40007 >/dev/null
expect_state lastCommand=40007 foreground=1
wait "$holder" || fail "the holder failed"
clip_out text/rtf "$CLIP_DIR/held.rtf"
cmp -s "$CLIP_DIR/held.rtf" "$CLIP_DIR/append.rtf" || fail "Copy changed the held clipboard"
reader_close

# Letter base 224: Unicode text with the letters U+00E0..U+00FA in screen
# order, beside Rich Text in Unicode Hebrew that reads as a Copy with the
# Unicode letter base does; and Append after text that another program
# copied.
seed_number FontAsciiBase 224
reader_start
# The face has no letters at the code page's places, which the start says.
drv dialog "Belvane - 1-10" ok >/dev/null
drv command 40007 >/dev/null
targets="$(timeout 20 xclip -o -selection clipboard -t TARGETS)"
for target in text/rtf UTF8_STRING text/html; do
    grep -qx "$target" <<<"$targets" || fail "no $target beside the text"
done
clip_out text/rtf "$CLIP_DIR/copy224.rtf"
rtf_text "$CLIP_DIR/copy224.rtf" >"$CLIP_DIR/copy224-rtf.txt"
expected_lines "$(state_of currentArticle)" >"$CLIP_DIR/copy224.expected"
same_words "$CLIP_DIR/copy224-rtf.txt" "$CLIP_DIR/copy224.expected" ||
    fail "LibreOffice does not read the Rich Text of letter base 224 as bookc dumps it"
clip_out UTF8_STRING "$CLIP_DIR/copy224.txt"
# The reader starts again on article 2; X gets the line ends as LF.
heading="$(heading_of "$(state_of currentArticle)")"
python3 - "$CLIP_DIR/copy224.txt" "$heading" <<'PY' || fail "the text is not in screen order"
import sys
text = open(sys.argv[1], encoding="utf-8").read()
shown = "".join(chr(0xE0 + ord(c) - 0x5D0) if "\u05d0" <= c <= "\u05ea" else c
                for c in reversed(sys.argv[2]))
letters = {c for c in text if ord(c) >= 0x80}
if not letters or not letters <= {chr(c) for c in range(0xE0, 0xFB)}:
    sys.exit(f"    letters outside U+00E0..U+00FA: {sorted(letters)[:5]}")
first = text.splitlines()[0]
if first != shown:
    sys.exit(f"    first line {first!r}, expected {shown!r}")
PY
printf 'copied by another program: ' | timeout 20 xclip -selection clipboard
drv command 40009 >/dev/null
clip_out UTF8_STRING "$CLIP_DIR/append224.txt"
# Their text whole, a blank line, the separator line, a blank line, ours.
python3 - "$CLIP_DIR/append224.txt" "$CLIP_DIR/copy224.txt" <<'PY' || fail "Append did not add to the other program's text"
import sys
appended, copied = (open(p, encoding="utf-8").read() for p in sys.argv[1:])
if appended != "copied by another program: \n\n*  *  *  *  *\n\n" + copied:
    sys.exit(f"    read {appended[:60]!r}")
PY
reader_close

# Append onto a document that LibreOffice wrote (\uN with one fallback
# character each, left-to-right paragraphs, its own fonts and colours): its
# reading of the whole is their text, one separator, then our article word
# for word in reading order, exactly as a Copy of it reads.
seed_number FontAsciiBase 1488
printf '%s\n' 'Written by a word processor: 12 items, 345 pages.' \
    'שלום עולם 2024 and more' >"$CLIP_DIR/theirs.txt"
timeout 120 soffice -env:UserInstallation="file://$CLIP_DIR/lo-profile" --headless \
    --convert-to rtf --outdir "$CLIP_DIR/lo-theirs" "$CLIP_DIR/theirs.txt" \
    >"$CLIP_DIR/lo-theirs.log" 2>&1 || fail "LibreOffice could not write a document"
theirs="$CLIP_DIR/lo-theirs/theirs.rtf"
grep -q "\\\\'3f" "$theirs" || fail "LibreOffice's document has no fallback characters to test"
reader_start
article="$(state_of currentArticle)"
timeout 20 xclip -selection clipboard -t text/rtf -i "$theirs"
drv command 40009 >/dev/null
expect_state lastCommand=40009
clip_out text/rtf "$CLIP_DIR/append-lo.rtf"
[ "$(grep -o 'rtf1' "$CLIP_DIR/append-lo.rtf" | wc -l)" -eq 1 ] || fail "not one document"
rtf_text "$CLIP_DIR/append-lo.rtf" >"$CLIP_DIR/append-lo.txt"
{ cat "$CLIP_DIR/theirs.txt"; echo '*  *  *  *  *'; expected_lines "$article"; } \
    >"$CLIP_DIR/append-lo.expected"
same_words "$CLIP_DIR/append-lo.txt" "$CLIP_DIR/append-lo.expected" ||
    fail "LibreOffice does not read its document, one separator and article $article"
log "LibreOffice read its document and article $article: $(grep -c . "$CLIP_DIR/append-lo.txt") lines"
# The article looks as a Copy of it does: right-to-left, right-aligned
# paragraphs, in our font at 10 points; the separator red, bold, 36 points,
# centred.
drv command 40007 >/dev/null
clip_out text/rtf "$CLIP_DIR/copy-again.rtf"
rtf_html "$CLIP_DIR/append-lo.rtf" >"$CLIP_DIR/append-lo.html"
rtf_html "$CLIP_DIR/copy-again.rtf" >"$CLIP_DIR/copy-again.html"
python3 - "$CLIP_DIR/append-lo.html" "$CLIP_DIR/copy-again.html" <<'PY' ||
import re, sys
from html.parser import HTMLParser

class Paragraphs(HTMLParser):
    def __init__(self):
        super().__init__()
        self.found, self.current = [], None
    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "p":
            self.current = {"dir": attrs.get("dir"), "align": attrs.get("align"), "faces": [],
                            "sizes": [], "colours": [], "bold": False, "text": ""}
        elif self.current is not None and tag == "font":
            self.current["faces"] += [attrs["face"]] if "face" in attrs else []
            self.current["sizes"] += re.findall(r"font-size: *([0-9.]+pt)", attrs.get("style", ""))
            self.current["colours"] += [attrs["color"].lower()] if "color" in attrs else []
        elif self.current is not None and tag == "b":
            self.current["bold"] = True
    def handle_data(self, data):
        if self.current is not None:
            self.current["text"] += data
    def handle_endtag(self, tag):
        if tag == "p" and self.current is not None:
            self.current["text"] = " ".join(self.current["text"].split())
            if self.current["text"]:
                self.found.append(self.current)
            self.current = None

def paragraphs(path):
    reader = Paragraphs()
    reader.feed(open(path, encoding="utf-8", errors="replace").read())
    return reader.found

appended, copied = paragraphs(sys.argv[1]), paragraphs(sys.argv[2])
separators = [i for i, p in enumerate(appended) if re.fullmatch(r"[* ]+", p["text"])]
if len(separators) != 1:
    sys.exit(f"    {len(separators)} separators read")
line = appended[separators[0]]
if not (line["align"] == "center" and "#ff0000" in line["colours"] and line["bold"]
        and "36pt" in line["sizes"] and any(f.startswith("David") for f in line["faces"])):
    sys.exit(f"    the separator reads {line}")
ours = appended[separators[0] + 1:]
if [p["text"] for p in ours] != [p["text"] for p in copied]:
    sys.exit(f"    {len(ours)} paragraphs after the separator, {len(copied)} in a Copy")
for mine, copy in zip(ours, copied):
    if (mine["dir"], mine["align"]) != (copy["dir"], copy["align"]) or copy["dir"] != "rtl":
        sys.exit(f"    '{mine['text'][:40]}' is {mine['dir']} {mine['align']}, "
                 f"in a Copy {copy['dir']} {copy['align']}")
    if not any(f.startswith("David") for f in mine["faces"]) or set(mine["sizes"]) != {"10pt"}:
        sys.exit(f"    '{mine['text'][:40]}' in {mine['faces']} {mine['sizes']}")
PY
    fail "LibreOffice does not see article $article after its document as a Copy of it"
reader_close
