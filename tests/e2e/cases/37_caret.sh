# Caret browsing: F7 shows the system caret at the start of the top line,
# read from outside with GetGUIThreadInfo as magnifiers read it; real keys
# (xdotool) move it by line, to a line's ends and by character (Left is
# forward on a right-to-left line), each move told to a listener as the
# caret's location change, and with Shift select the first two
# lines of a paragraph, which Ctrl+C copies: xclip and LibreOffice read
# exactly their words as bookc dumps them. Shift+F10 and the Menu key open
# the right-click menu; Page Down scrolls with the caret; Escape clears the
# selection, then hides the caret; the state is kept over a restart, and
# without the caret the arrows step articles again.
CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"

line_value() { drv line "$1" | sed -n "s/^$2=//p"; }
caret_value() { drv caret | sed -n "s/^$1=//p"; }

# caret_until NAME OP VALUE: polls the caret until `[ value OP VALUE ]` holds.
caret_until() {
    local value=""
    for _ in $(seq 100); do
        value="$(caret_value "$1")"
        [ "$value" "$2" "$3" ] && return 0
    done
    fail "caret $1 is '$value', not $2 $3"
}

# passage ARTICLE WHAT OFFSET1 LENGTH1 OFFSET2 LENGTH2: for the lines
# (OFFSET1, LENGTH1) and (OFFSET2, LENGTH2) of one visual-order paragraph:
# WHAT=places prints the reading places of the first line's first character
# and of the second line's last one; WHAT=words the words of both lines in
# reading order, from the paragraph as bookc dumps it.
passage() {
    "$BOOKC" dump --records --article "$1" "$BOOK_DIR" >"$CLIP_DIR/dump.txt"
    python3 - "$BOOK_DIR/$((1000 + $1)).txt" "$CLIP_DIR/dump.txt" "${@:2}" <<'PY'
import sys
stored = open(sys.argv[1], "rb").read()
dumped = open(sys.argv[2], encoding="utf-8").read().splitlines()
what = sys.argv[3]
off1, len1, off2, len2 = map(int, sys.argv[4:8])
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
text = dumped[texts].split(" ", 2)[2]
pos = len(text) - len(text.lstrip(" "))
first = pos
pos += len1
while text[pos] == " ":
    pos += 1
print(" ".join(text[first:pos + len2].split()))
PY
}

words_of() { python3 -c 'import sys; print(" ".join(open(sys.argv[1], encoding="utf-8-sig").read().split()))' "$1"; }

seed_font
reader_start
drv key 0x27 >/dev/null                    # article 2
expect_state currentArticle=2 topRow=0
article=2
top="$(state_of viewTop)"; height="$(state_of viewHeight)"; lines="$(state_of lineCount)"
drv activate >/dev/null
[ "$(caret_value caretOwned)" = 0 ] || fail "a caret before F7"

xdotool key F7
caret_until caretOwned = 1
expect_state lastCommand=40052
# At the start of the top line: its top, its right end (it reads right to left).
caret_until caretTop -eq "$top"
x0="$(line_value 0 x)"; w0="$(line_value 0 width)"
left="$(caret_value caretLeft)"
[ "$left" -ge $((x0 + w0 - 3)) ] && [ "$left" -le $((x0 + w0 + 3)) ] ||
    fail "the caret is at x $left, not at the top line's start (its right end, $((x0 + w0)))"
[ "$(caret_value caretHeight)" -eq "$(line_value 0 height)" ] || fail "the caret is not the line's height"
# The first paragraph whose first two lines are both on the screen, and the
# text lines above it (the caret passes rules).
i=0; y="$top"; previous=128; found=""; downs=0
while [ $((i + 1)) -lt "$lines" ]; do
    style="$(line_value $i style)"; h="$(line_value $i height)"
    next="$(line_value $((i + 1)) style)"; h2="$(line_value $((i + 1)) height)"
    [ $((y + h + h2)) -le $((top + height)) ] || break
    if [ $((previous & 128)) -ne 0 ] && [ "$style" -eq $((0xB1 & 0x7F)) ] &&
        [ $((next & 0x7F)) -eq $((0xB1 & 0x7F)) ]; then
        found=$i
        break
    fi
    [ $((style & 7)) -eq 7 ] || [ "$i" -eq 0 ] || downs=$((downs + 1))
    y=$((y + h * (style & 128 ? 2 : 1))); previous=$style; i=$((i + 1))
done
[ -n "$found" ] || fail "no paragraph of two lines on article $article's first page"
[ "$i" -eq 0 ] || downs=$((downs + 1))
both=("$(line_value $i offset)" "$(line_value $i length)"
      "$(line_value $((i + 1)) offset)" "$(line_value $((i + 1)) length)")
read -r first last < <(passage $article places "${both[@]}")
passage $article words "${both[@]}" >"$CLIP_DIR/keys.expected"
log "lines $i and $((i + 1)) at y $y, $downs lines down: places $first to $last"

# Down to the paragraph's first line, then Home: its right end.
for _ in $(seq "$downs"); do xdotool key Down; done
caret_until caretTop -eq "$y"
xdotool key Home
xi="$(line_value $i x)"; wi="$(line_value $i width)"
caret_until caretLeft -ge $((xi + wi - 3))
# Left goes forward through the right-to-left line: the caret moves left.
start_x="$(caret_value caretLeft)"
# Its moves are told to whoever listens: a location change of the caret.
rm -f "$GROUP_DIR/events.txt"
timeout 60 wine "$SCREEN_READER_EXE" events caret >"$GROUP_DIR/events.txt" &
watcher=$!
for _ in $(seq 100); do grep -q ready "$GROUP_DIR/events.txt" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$GROUP_DIR/events.txt" || fail "the event watcher did not start"
xdotool key Left
caret_until caretLeft -lt "$start_x"
wait "$watcher" || fail "the event watcher failed"
moves="$(tr -d '\r' <"$GROUP_DIR/events.txt" | sed -n 's/^caretMoves=//p')"
[ "${moves:-0}" -ge 1 ] || fail "no location change of the caret was told"
xdotool key Right
caret_until caretLeft -eq "$start_x"
expect_state selectionFirst=-1 topRow=0

# Shift: down to the second line, to its end, one back and forward again.
xdotool key shift+Down
caret_until caretTop -eq $((y + h))
xdotool key shift+End shift+Right shift+Left
expect_state selectionFirst="$first" selectionLast="$last" topRow=0
import -window root "$GROUP_DIR/selected.png"
xdotool key ctrl+c
expect_state lastCommand=40007
clip_out UTF8_STRING "$CLIP_DIR/keys-plain.txt"
[ "$(words_of "$CLIP_DIR/keys-plain.txt")" = "$(cat "$CLIP_DIR/keys.expected")" ] ||
    fail "xclip read '$(words_of "$CLIP_DIR/keys-plain.txt")', expected '$(cat "$CLIP_DIR/keys.expected")'"
clip_out text/rtf "$CLIP_DIR/keys.rtf"
rtf_text "$CLIP_DIR/keys.rtf" >"$CLIP_DIR/keys.txt"
log "read: $(words_of "$CLIP_DIR/keys.txt")"
[ "$(words_of "$CLIP_DIR/keys.txt")" = "$(cat "$CLIP_DIR/keys.expected")" ] ||
    fail "LibreOffice read '$(words_of "$CLIP_DIR/keys.txt")', expected '$(cat "$CLIP_DIR/keys.expected")'"

# Shift+F10 opens the right-click menu (its Append), then the Menu key (its Copy).
expect_state lastCommand=40007
xdotool key shift+F10
for _ in $(seq 30); do
    xdotool key a
    [ "$(state_of lastCommand)" != 40009 ] || break
done
expect_state lastCommand=40009 selectionFirst="$first"
xdotool key Menu
for _ in $(seq 30); do
    xdotool key c
    [ "$(state_of lastCommand)" != 40007 ] || break
done
expect_state lastCommand=40007 selectionFirst="$first"

# Page Down: the view scrolls and the caret stays on the screen.
xdotool key Next
for _ in $(seq 50); do [ "$(state_of topRow)" -gt 0 ] && break; done
[ "$(state_of topRow)" -gt 0 ] || fail "Page Down did not scroll"
caret_until caretTop -lt $((top + height))
[ "$(caret_value caretTop)" -ge "$top" ] || fail "the caret is above the view after Page Down"
expect_state selectionFirst=-1 currentArticle=$article
xdotool key ctrl+Home
expect_state topRow=0
caret_until caretTop -eq "$top"

# Escape: the selection first, then the caret.
xdotool key shift+Left
for _ in $(seq 50); do [ "$(state_of selectionFirst)" != -1 ] && break; done
[ "$(state_of selectionFirst)" != -1 ] || fail "Shift+Left selected nothing"
xdotool key Escape
expect_state selectionFirst=-1
caret_until caretOwned = 1
xdotool key Escape
caret_until caretOwned = 0
xdotool key F7
caret_until caretOwned = 1
reader_close
expect_reg CaretBrowsing 0x1

# Kept: after a restart the caret is there, and the arrows are its own.
reader_start
drv activate >/dev/null
caret_until caretOwned = 1
expect_state currentArticle=$article
xdotool key Right Down
caret_until caretTop -gt "$top"
expect_state currentArticle=$article
xdotool key F7
caret_until caretOwned = 0
drv key 0x27 >/dev/null                    # without the caret Right steps an article again
expect_state currentArticle=$((article + 1))
reader_close
expect_reg CaretBrowsing 0x0
