# Selecting with the mouse: a real drag (xdotool) over the first two lines of
# a paragraph of a real article ends exactly on their first and last
# characters; Ctrl+C puts just that passage on the clipboard, and
# LibreOffice reads exactly the words of those two lines in reading order,
# as bookc dumps the paragraph. A double click selects a word, which the
# right-click menu's Append adds to the clipboard; a click
# clears the selection without paging; a plain click still pages; a drag
# held below the text scrolls; Escape clears.
CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"

# line_value I NAME: one value of line entry I of the screen view.
line_value() { drv line "$1" | sed -n "s/^$2=//p"; }

# passage ARTICLE WHAT OFFSET1 LENGTH1 OFFSET2 LENGTH2: for the lines
# (OFFSET1, LENGTH1) and (OFFSET2, LENGTH2) of one visual-order paragraph, from
# the stored text that the build decompressed and the paragraph as bookc
# dumps it: WHAT=places prints the reading places of the first line's first
# character and of the second line's last one; WHAT=words the words of both
# lines in reading order; WHAT=word the places of the first word, and
# WHAT=wordtext that word.
passage() {
    "$BOOKC" dump --records --article "$1" "$BOOK_DIR" >"$CLIP_DIR/dump.txt"
    python3 - "$BOOK_DIR/$((1000 + $1)).txt" "$CLIP_DIR/dump.txt" "${@:2}" <<'PY'
import sys
stored = open(sys.argv[1], "rb").read()
dumped = open(sys.argv[2], encoding="utf-8").read().splitlines()
what = sys.argv[3]
off1, len1, off2, len2 = map(int, sys.argv[4:8])
# Walk the records to the one that holds the lines; count the text records
# before it (bookc dump leaves rules out).
at, texts = 0, 0
while stored[at] != 0:
    style, start = stored[at], at + 2
    end = stored.index(0, start)
    if start <= off1 < end:
        break
    texts += (style & 7) != 7
    at = end + 1
else:
    sys.exit("no record holds the lines")
assert style & 0x10 and start <= off2 < end, "not one visual-order paragraph"
place = lambda offset: start + end - 1 - offset
if what == "places":
    print(place(off1 + len1 - 1), place(off2))
    sys.exit()
if what == "word":
    lo = hi = off1 + len1 - 1
    while lo > start and stored[lo - 1] != 32:
        lo -= 1
    print(place(hi), place(lo))
    sys.exit()
if what == "wordtext":
    print(dumped[texts].split(" ", 2)[2].split()[0])
    sys.exit()
# The paragraph in reading order, cut as the layout breaks it: spaces at a
# break are skipped, every line takes its length in characters.
text = dumped[texts].split(" ", 2)[2]
pos = len(text) - len(text.lstrip(" "))
first = pos
pos += len1
while text[pos] == " ":
    pos += 1
print(" ".join(text[first:pos + len2].split()))
PY
}

# words_of FILE: the words of LibreOffice's text, one line.
words_of() { python3 -c 'import sys; print(" ".join(open(sys.argv[1], encoding="utf-8-sig").read().split()))' "$1"; }

seed_font
reader_start
drv key 0x27 >/dev/null                    # article 2: a real article
expect_state currentArticle=2 topRow=0
article=2
top="$(state_of viewTop)"; height="$(state_of viewHeight)"; lines="$(state_of lineCount)"

# The first paragraph whose first two lines are both on the screen.
i=0; y="$top"; previous=128; found=""
while [ $((i + 1)) -lt "$lines" ]; do
    style="$(line_value $i style)"; h="$(line_value $i height)"
    next="$(line_value $((i + 1)) style)"; h2="$(line_value $((i + 1)) height)"
    [ $((y + h + h2)) -le $((top + height)) ] || break
    if [ $((previous & 128)) -ne 0 ] && [ "$style" -eq $((0xB1 & 0x7F)) ] &&
        [ $((next & 0x7F)) -eq $((0xB1 & 0x7F)) ]; then
        found=$i
        break
    fi
    y=$((y + h * (style & 128 ? 2 : 1))); previous=$style; i=$((i + 1))
done
[ -n "$found" ] || fail "no paragraph of two lines on article $article's first page"
y1=$((y + h / 2)); y2=$((y + h + h2 / 2))
x1=$(($(line_value $i x) + $(line_value $i width) - 2))   # on the first character
x2=$(($(line_value $((i + 1)) x) + 1))                      # on the last one
both=("$(line_value $i offset)" "$(line_value $i length)"
      "$(line_value $((i + 1)) offset)" "$(line_value $((i + 1)) length)")
read -r first last < <(passage $article places "${both[@]}")
passage $article words "${both[@]}" >"$CLIP_DIR/drag.expected"
log "lines $i and $((i + 1)) at y $y1 and $y2: places $first to $last"

# The drag: pressed on the first line's first character (at its right end),
# moved in steps, released on the second line's last character.
drv activate >/dev/null
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
xdotool mousemove $((sx + x1)) $((sy + y1)) mousedown 1
xdotool mousemove $((sx + x1 - 12)) $((sy + y1)) mousemove $((sx + (x1 + x2) / 2)) $((sy + y2))
xdotool mousemove $((sx + x2)) $((sy + y2)) mouseup 1
expect_state selectionFirst="$first" selectionLast="$last" topRow=0
import -window root "$GROUP_DIR/selected.png"
xdotool key ctrl+c
expect_state lastCommand=40007
clip_out text/rtf "$CLIP_DIR/drag.rtf"
rtf_text "$CLIP_DIR/drag.rtf" >"$CLIP_DIR/drag.txt"
words_of "$CLIP_DIR/drag.txt" >"$CLIP_DIR/drag.read"
log "read: $(cat "$CLIP_DIR/drag.read")"
[ "$(cat "$CLIP_DIR/drag.read")" = "$(cat "$CLIP_DIR/drag.expected")" ] ||
    fail "LibreOffice read '$(cat "$CLIP_DIR/drag.read")', expected '$(cat "$CLIP_DIR/drag.expected")'"
# The plain text and the HTML beside it hold the same passage.
clip_out UTF8_STRING "$CLIP_DIR/drag-plain.txt"
[ "$(words_of "$CLIP_DIR/drag-plain.txt")" = "$(cat "$CLIP_DIR/drag.expected")" ] ||
    fail "xclip read '$(words_of "$CLIP_DIR/drag-plain.txt")' as the passage's plain text"
clip_out text/html "$CLIP_DIR/drag.xhtml"
html_page "$CLIP_DIR/drag.xhtml" "$CLIP_DIR/drag.html"
html_text "$CLIP_DIR/drag.html" >"$CLIP_DIR/drag-html.txt"
[ "$(words_of "$CLIP_DIR/drag-html.txt")" = "$(cat "$CLIP_DIR/drag.expected")" ] ||
    fail "LibreOffice read '$(words_of "$CLIP_DIR/drag-html.txt")' as the passage's HTML"

# A click clears the selection and does not page.
xdotool mousemove $((sx + x1)) $((sy + top + height * 3 / 4)) click 1
expect_state selectionFirst=-1 topRow=0

# A double click selects the word under the pointer, and does not page.
read -r wfirst wlast < <(passage $article word "${both[@]}")
xdotool mousemove $((sx + x1)) $((sy + y1)) click --repeat 2 --delay 80 1
expect_state selectionFirst="$wfirst" selectionLast="$wlast" topRow=0
# The right-click menu offers Copy and Append: Append adds the word.
xdotool mousemove $((sx + x1)) $((sy + y1)) click 3
for _ in $(seq 30); do                      # 'a' reaches the menu once it is open
    xdotool key a
    [ "$(state_of lastCommand)" != 40009 ] || break
done
expect_state lastCommand=40009 selectionFirst="$wfirst" topRow=0
clip_out text/rtf "$CLIP_DIR/word.rtf"
rtf_text "$CLIP_DIR/word.rtf" >"$CLIP_DIR/word.txt"
expected="$(cat "$CLIP_DIR/drag.expected") * * * * * $(passage $article wordtext "${both[@]}")"
[ "$(words_of "$CLIP_DIR/word.txt")" = "$expected" ] ||
    fail "after Append LibreOffice read '$(words_of "$CLIP_DIR/word.txt")', expected '$expected'"
clip_out UTF8_STRING "$CLIP_DIR/word-plain.txt"
[ "$(words_of "$CLIP_DIR/word-plain.txt")" = "$expected" ] ||
    fail "after Append xclip read '$(words_of "$CLIP_DIR/word-plain.txt")', expected '$expected'"
drv key 0x1B >/dev/null                     # Escape
expect_state selectionFirst=-1 topRow=0

# A plain click (no movement) still pages: the lower half forward.
rows="$(state_of rowsDrawn)"
xdotool mousemove $((sx + x1)) $((sy + top + height * 3 / 4)) click 1
expect_state topRow=$((rows - 1)) selectionFirst=-1
# A click followed at once by Right pages the article clicked, not the next.
drv key 0x24 >/dev/null                     # Home
expect_state topRow=0
xdotool mousemove $((sx + x1)) $((sy + top + height * 3 / 4)) click 1
drv key 0x27 >/dev/null
expect_state currentArticle=$((article + 1)) topRow=0
expect_heading $((article + 1)) after-a-click   # longer than the double-click time
expect_state currentArticle=$((article + 1)) topRow=0
drv key 0x25 >/dev/null
expect_state currentArticle=$article topRow=0

# Held below the text, a drag scrolls the view down and the selection grows.
drv key 0x24 >/dev/null                     # Home
expect_state topRow=0
xdotool mousemove $((sx + x1)) $((sy + y1)) mousedown 1
xdotool mousemove $((sx + x1)) $((sy + y1 + 20)) mousemove $((sx + x1)) $((sy + top + height + 15))
for _ in $(seq 100); do
    [ "$(state_of topRow)" -lt 3 ] || break
done
xdotool mouseup 1
scrolled="$(state_of topRow)"
[ "$scrolled" -ge 3 ] || fail "the drag below the text did not scroll (topRow $scrolled)"
[ "$(state_of selectionLast)" -gt "$(state_of selectionFirst)" ] || fail "no selection after the drag"
reader_close
