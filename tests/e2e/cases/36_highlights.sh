# Highlights and notes: a real double click selects a word of a paragraph and
# the right-click menu's "Highlight" marks it; the word is drawn on the
# highlight's yellow at once, and the value is in the registry. The reader is
# then killed (wineserver -k) right after: started again, the word is still
# drawn on yellow. A note typed into "Add Note..." over a drag-selected
# passage is in the registry and is found again in the note dialog, opened by
# a double click on its highlight, after a restart; "Remove Highlight" takes
# the first one out and its value is emptied. A damaged value seeded in the
# first slot is listed once and left as it was. Ctrl+Shift+H lists both with
# their notes, colours and dates; Ctrl+C on a row and "Copy All" copy them
# with their sources, read back by xclip and LibreOffice; Return on a row
# goes to its passage, and Back returns.
HIGHLIGHTS_KEY="$SETTINGS_KEY\\Highlights"
CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"
# The first highlight colour (yellow) as ImageMagick prints it.
YELLOW='#FFEC6E'

line_value() { drv line "$1" | sed -n "s/^$2=//p"; }

# highlight_value SLOT: the slot's data as `reg query` shows it (hex digits).
highlight_value() {
    wine reg query "$HIGHLIGHTS_KEY" /v "$(printf 'Highlight%05d' "$1")" 2>/dev/null | tr -d '\r' |
        awk -v name="$(printf 'Highlight%05d' "$1")" '$1 == name { print $2 " " $3 }'
}

# yellow_pixels X Y W H: how many pixels of that client area are the
# highlight's yellow on the screen now.
yellow_pixels() {
    local sx sy
    sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
    import -window root "$GROUP_DIR/shot.png"
    convert "$GROUP_DIR/shot.png" -crop "$3x$4+$((sx + $1))+$((sy + $2))" +repage txt:- |
        grep -c "$YELLOW" || true
}

# menu_key KEY COMMAND: a right-click menu is opening; KEY reaches it once it
# is open and runs COMMAND.
menu_key() {
    for _ in $(seq 30); do
        xdotool key "$1"
        [ "$(state_of lastCommand)" != "$2" ] || return 0
    done
    fail "the menu did not run $2 with '$1'"
}

# A value that is no highlight (cut short) stands in the first slot: it is
# counted as damaged, listed once, and never written over.
DAMAGED=0100020010002000
wine reg add "$HIGHLIGHTS_KEY" /v Highlight00001 /t REG_BINARY /d "$DAMAGED" /f >/dev/null 2>&1 ||
    fail "cannot seed a damaged highlight"
seed_font
seed_number Lesson 2
seed_number LastPosition 0
reader_start
expect_state currentArticle=2 topRow=0

# The first body line of the first page that is a paragraph's first line.
top="$(state_of viewTop)"; height="$(state_of viewHeight)"; lines="$(state_of lineCount)"
i=0; y="$top"; previous=128; found=""
while [ $((i + 1)) -lt "$lines" ]; do
    style="$(line_value $i style)"; h="$(line_value $i height)"
    [ $((y + 2 * h)) -le $((top + height)) ] || break
    next="$(line_value $((i + 1)) style)"
    if [ $((previous & 128)) -ne 0 ] && [ "$style" -eq $((0xB1 & 0x7F)) ] &&
        [ $((next & 0x7F)) -eq $((0xB1 & 0x7F)) ]; then
        found=$i
        break
    fi
    y=$((y + h * (style & 128 ? 2 : 1))); previous=$style; i=$((i + 1))
done
[ -n "$found" ] || fail "no paragraph of two lines on article 2's first page"
lx="$(line_value $i x)"; lw="$(line_value $i width)"
x1=$((lx + lw - 3)); y1=$((y + h / 2))
log "line $i at y $y, x $lx to $((lx + lw))"
[ "$(yellow_pixels "$lx" "$y" "$lw" "$h")" -eq 0 ] || fail "yellow on the line before any highlight"

# A real double click selects the line's first word; the right-click menu's
# "&Highlight" marks it in the last colour (yellow at first).
drv activate >/dev/null
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
xdotool mousemove $((sx + x1)) $((sy + y1)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    [ "$(state_of selectionFirst)" = -1 ] || break
done
first="$(state_of selectionFirst)"; last="$(state_of selectionLast)"
[ "$first" != -1 ] || fail "the double click selected nothing"
xdotool mousemove $((sx + x1)) $((sy + y1)) click 3
menu_key h 40060
expect_state selectionFirst=-1
value="$(highlight_value 2)"
log "Highlight00002: $value"
case "$value" in
    REG_BINARY\ 0100020*) ;;
    *) fail "no highlight of article 2 in the registry: '$value'" ;;
esac
drawn="$(yellow_pixels "$lx" "$y" "$lw" "$h")"
log "yellow pixels on the line: $drawn"
[ "$drawn" -gt 20 ] || fail "the highlight is not drawn ($drawn yellow pixels)"
cp "$GROUP_DIR/shot.png" "$GROUP_DIR/highlighted.png"

# Killed right after: nothing is saved at exit, the highlight was written at once.
wineserver -k >/dev/null 2>&1 || true
wait "$READER_PID" 2>/dev/null || true
READER_PID=""
wineserver -w >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1
seed_number Lesson 2
seed_number LastPosition 0
reader_start
expect_state currentArticle=2 topRow=0
again="$(yellow_pixels "$lx" "$y" "$lw" "$h")"
log "yellow pixels after the restart: $again"
[ "$again" -gt 20 ] || fail "the highlight is gone after the kill ($again yellow pixels)"
cp "$GROUP_DIR/shot.png" "$GROUP_DIR/after-kill.png"

# A passage of the next line, dragged, gets a note: "Add &Note..." opens the
# note dialog with the passage above; the typed note is kept with Ctrl+Return.
y2=$((y + h + h / 2))
l2x="$(line_value $((i + 1)) x)"; l2w="$(line_value $((i + 1)) width)"
drv activate >/dev/null
xdotool mousemove $((sx + l2x + l2w - 2)) $((sy + y2)) mousedown 1
xdotool mousemove $((sx + l2x + l2w - 20)) $((sy + y2)) mousemove $((sx + l2x + l2w / 2)) $((sy + y2))
xdotool mouseup 1
[ "$(state_of selectionFirst)" != -1 ] || fail "the drag selected nothing"
xdotool mousemove $((sx + l2x + l2w / 2 + 10)) $((sy + y2)) click 3
menu_key n 40065
dialog_show Note note-open.txt
[ -n "$(dialog_value note-open.txt 1401.text)" ] || fail "the note dialog shows no passage"
dialog_value note-open.txt 1402.style >/dev/null
note="Seen again: page 12"
for _ in $(seq 50); do                       # the edit box has the focus
    [ "$(dialog_value note-open.txt dialog.focus)" = 1402 ] && break
    dialog_show Note note-open.txt
done
xdotool search --onlyvisible --name '^Note$' | tail -1 >"$GROUP_DIR/note-window"
xdotool windowactivate --sync "$(cat "$GROUP_DIR/note-window")" >/dev/null 2>&1 || true
xdotool type --delay 60 "$note"
xdotool key ctrl+Return
for _ in $(seq 50); do
    drv dialogs | grep -q '^dialog=Note$' || break
done
! drv dialogs | grep -q '^dialog=Note$' || fail "Ctrl+Return did not close the note dialog"
stored_note="$(printf '%s' "$note" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n' | tr a-f A-F)"
value2="$(highlight_value 3)"
case "$value2" in
    *"$stored_note") ;;
    *) fail "the note is not in Highlight00003: '$value2'" ;;
esac

# Closed and started again: a double click on the highlight opens its note.
reader_close
reader_start
expect_state currentArticle=2 topRow=0
drv activate >/dev/null
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
xdotool mousemove $((sx + l2x + l2w - 8)) $((sy + y2)) click --repeat 2 --delay 80 1
dialog_show Note note-again.txt
[ "$(dialog_value note-again.txt 1402.text)" = "$note" ] ||
    fail "the note dialog shows '$(dialog_value note-again.txt 1402.text)', expected '$note'"
xdotool search --onlyvisible --name '^Note$' | tail -1 >"$GROUP_DIR/note-window"
xdotool windowactivate --sync "$(cat "$GROUP_DIR/note-window")" >/dev/null 2>&1 || true
xdotool key Escape
for _ in $(seq 50); do
    drv dialogs | grep -q '^dialog=Note$' || break
done
! drv dialogs | grep -q '^dialog=Note$' || fail "Escape did not close the note dialog"

# Ctrl+Shift+H lists both in book order; Ctrl+C on a row copies its passage
# and its source.
drv activate >/dev/null
xdotool key ctrl+shift+h
drv highlights 1 >"$GROUP_DIR/list.txt" || fail "no Highlights and Notes window"
log "$(tr '\n' ' ' <"$GROUP_DIR/list.txt")"
grep -qx 'count=3' "$GROUP_DIR/list.txt" || fail "the list does not count 3 rows (two and the damaged)"
drv highlights 2 >"$GROUP_DIR/list-damaged.txt"
grep -qx 'cell1=.1 damaged value.' "$GROUP_DIR/list-damaged.txt" || fail "the damaged value is not listed"
grep -q "^cell2=.$note.\$" "$GROUP_DIR/list.txt" || fail "the second row's note is not '$note'"
grep -qx 'cell3=.Yellow.' "$GROUP_DIR/list.txt" || fail "the second row's colour is not Yellow"
grep -qx "cell4=.$(date -u +%Y-%m-%d)." "$GROUP_DIR/list.txt" || fail "the second row is not dated today"
list_window="$(xdotool search --onlyvisible --name '^Highlights and Notes$' | tail -1)"
xdotool windowactivate --sync "$list_window" >/dev/null 2>&1 || true
xdotool key Down ctrl+c
sleep 1
clip_out UTF8_STRING "$GROUP_DIR/copied.txt"
log "copied: $(tr '\r\n' '  ' <"$GROUP_DIR/copied.txt")"
grep -q "$note" "$GROUP_DIR/copied.txt" || fail "Ctrl+C in the list did not copy the note"
grep -q "Belvane - Volume 1-10)" "$GROUP_DIR/copied.txt" || fail "the copy does not name its source"
# "Copy All" puts both, with their sources, in every format Copy uses:
# LibreOffice reads the Rich Text, the HTML holds the note too.
drv highlights-click 2 >/dev/null
sleep 1
clip_out text/rtf "$GROUP_DIR/all.rtf"
# One line of words: LibreOffice reads the spaces of a Latin run in a
# Hebrew paragraph as narrow spaces beside the ordinary ones.
rtf_text "$GROUP_DIR/all.rtf" |
    python3 -c 'import re, sys; print(re.sub(r"\s+", " ", sys.stdin.read()))' >"$GROUP_DIR/all.txt"
log "LibreOffice read: $(cat "$GROUP_DIR/all.txt")"
[ "$(grep -o 'Belvane - Volume 1-10)' "$GROUP_DIR/all.txt" | wc -l)" -eq 2 ] ||
    fail "LibreOffice did not read two sources in Copy All's Rich Text"
grep -q "$note" "$GROUP_DIR/all.txt" || fail "LibreOffice did not read the note in Copy All's Rich Text"
grep -q "מכתב-כיסא" "$GROUP_DIR/all.txt" || fail "LibreOffice did not read the first passage"
clip_out text/html "$GROUP_DIR/all.html"
grep -q "$note" "$GROUP_DIR/all.html" || fail "Copy All's HTML has no note"
# "Edit Note..." opens the focused row's note.
drv highlights-click 3 >/dev/null &
clicker=$!
dialog_show Note note-list.txt
[ "$(dialog_value note-list.txt 1402.text)" = "$note" ] ||
    fail "Edit Note... shows '$(dialog_value note-list.txt 1402.text)', expected '$note'"
xdotool search --onlyvisible --name '^Note$' | tail -1 >"$GROUP_DIR/note-window"
xdotool windowactivate --sync "$(cat "$GROUP_DIR/note-window")" >/dev/null 2>&1 || true
xdotool key Escape
wait "$clicker" || true
for _ in $(seq 50); do
    drv dialogs | grep -q '^dialog=Note$' || break
done
# Return on the focused row scrolls the article on screen to its passage, a
# jump that Back (Alt+Left) undoes.
expect_state currentArticle=2 topRow=0 backEnabled=0
xdotool windowactivate --sync "$list_window" >/dev/null 2>&1 || true
xdotool key Return
for _ in $(seq 50); do
    [ "$(state_of topRow)" = 0 ] || break
    sleep 0.1
done
[ "$(state_of topRow)" -gt 0 ] || fail "Return in the list did not scroll to the passage"
expect_state currentArticle=2 backEnabled=1
drv activate >/dev/null
xdotool key alt+Left
expect_state currentArticle=2 topRow=0 backEnabled=0 forwardEnabled=1
xdotool windowactivate --sync "$list_window" >/dev/null 2>&1 || true
xdotool key Escape
closed=""
for _ in $(seq 50); do
    if [ -z "$(xdotool search --onlyvisible --name '^Highlights and Notes$' 2>/dev/null)" ]; then
        closed=1
        break
    fi
    sleep 0.1
done
[ -n "$closed" ] || fail "Escape did not close the Highlights and Notes window"

# Right-click on the first highlight without a selection: "Remove Hi&ghlight".
xdotool mousemove $((sx + x1)) $((sy + y1)) click 3
menu_key g 40066
[ "$(highlight_value 2)" = "REG_BINARY " ] || fail "Highlight00002 is '$(highlight_value 2)' after Remove"
[ "$(yellow_pixels "$lx" "$y" "$lw" "$h")" -eq 0 ] || fail "the removed highlight is still drawn"
[ -n "$(highlight_value 3)" ] || fail "Remove took the other highlight too"
[ "$(highlight_value 1)" = "REG_BINARY $DAMAGED" ] || fail "the damaged value became '$(highlight_value 1)'"
reader_close

# Two books' readers keep their highlights apart: belvane_twin.exe, another
# publisher's book under this book's short title, runs beside this reader.
# A word highlighted in the twin's first article is written under the
# twin's own key, listed and drawn in the twin only, never in this reader
# (whose first article has none of its own), and after both restart each
# still lists and draws only its own.
TWIN_EXE="$E2E_ROOT/build/win/belvane_twin.exe"
TWIN_BOOK_DIR="$E2E_ROOT/build/win/twin-book"
[ -f "$TWIN_EXE" ] || fail "missing $TWIN_EXE: scripts/build.sh win"
twin_identity() {
    sed -n "s/^#define $1 \"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p" \
        "$TWIN_BOOK_DIR/book_identity_generated.h"
}
twin_class="$(twin_identity BOOK_PUBLISHER)\\$(twin_identity BOOK_SHORT_TITLE)"
twin_key="HKCU\\Software\\$twin_class"
[ "$SETTINGS_KEY" != "$twin_key" ] && [ "${SETTINGS_KEY##*\\}" = "${twin_key##*\\}" ] ||
    fail "the twin is not another publisher's book of this short title: '$twin_key'"
twin() { drv --class "$twin_class" "$@"; }
twin_start() {
    timeout 180 wine "$TWIN_EXE" >"$GROUP_DIR/twin-$1.log" 2>&1 &
    TWIN_PID=$!
    twin wait-ready >/dev/null || fail "the twin reader's window did not come up"
}
twin_close() {
    twin close >/dev/null || fail "closing the twin reader"
    local status=0
    wait "$TWIN_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the twin reader exited with $status"
}
# twin_highlight SLOT: the twin's stored highlight, as highlight_value shows ours.
twin_highlight() {
    local name
    name="$(printf 'Highlight%05d' "$1")"
    wine reg query "$twin_key\\Highlights" /v "$name" 2>/dev/null | tr -d '\r' |
        awk -v name="$name" '$1 == name { print $2 " " $3 }'
}
# view_yellow [DRIVER OPTIONS]: the highlight's yellow pixels in that
# reader's whole text area on the screen now.
view_yellow() {
    local state
    state="$(drv "$@" state)"
    get() { printf '%s\n' "$state" | sed -n "s/^$1=//p"; }
    import -window root "$GROUP_DIR/shot.png"
    convert "$GROUP_DIR/shot.png" -crop \
        "$(get viewWidth)x$(get viewHeight)+$(($(get clientScreenX) + $(get viewLeft)))+$(($(get clientScreenY) + $(get viewTop)))" \
        +repage txt:- | grep -c "$YELLOW" || true
}
# list_count [DRIVER OPTIONS]: opens that reader's "Highlights and Notes"
# (the Go menu's command), prints its row count and closes it again.
list_count() {
    drv "$@" post-command 40068 >/dev/null
    drv highlights >"$GROUP_DIR/list-count.txt" || fail "no Highlights and Notes window"
    sed -n 's/^count=//p' "$GROUP_DIR/list-count.txt"
    local window
    window="$(xdotool search --onlyvisible --name '^Highlights and Notes$' | tail -1)"
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    xdotool key Escape
    for _ in $(seq 50); do
        [ -n "$(xdotool search --onlyvisible --name '^Highlights and Notes$' 2>/dev/null)" ] || return 0
        sleep 0.1
    done
    fail "the Highlights and Notes window did not close"
}
wine reg add "$twin_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$twin_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1 ||
    fail "cannot seed the twin book's settings"
# our_values: this book's four first slots (the fourth never written).
our_values() {
    local slot
    for slot in 1 2 3 4; do
        printf '%s|' "$(highlight_value "$slot" || true)"
    done
}
ours_before="$(our_values)"
log "this book's values: $ours_before"
seed_number Lesson 1
seed_number LastPosition 0
reader_start
drv move 0 0 500 600 >/dev/null
twin_start 1
twin move 512 0 500 600 >/dev/null
twin expect currentArticle=1
expect_state currentArticle=1
[ "$(view_yellow)" -eq 0 ] || fail "yellow in this reader's first article before any highlight"

# A real double click on the twin's top line selects a word; "Highlight
# Yellow" marks it.
twin activate >/dev/null
tstate="$(twin state)"
tget() { printf '%s\n' "$tstate" | sed -n "s/^$1=//p"; }
tline() { twin line 0 | sed -n "s/^$1=//p"; }
tx=$(($(tget clientScreenX) + $(tline x) + $(tline width) - 4))
ty=$(($(tget clientScreenY) + $(tget viewTop) + $(tline height) / 2))
xdotool mousemove "$tx" "$ty" click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    [ "$(twin state | sed -n 's/^selectionFirst=//p')" = -1 ] || break
done
[ "$(twin state | sed -n 's/^selectionFirst=//p')" != -1 ] || fail "the double click selected nothing in the twin"
twin post-command 40061 >/dev/null
twin expect lastCommand=40061 selectionFirst=-1
twin_value="$(twin_highlight 1)"
log "the twin's Highlight00001: $twin_value"
case "$twin_value" in
    REG_BINARY\ 0100*) ;;
    *) fail "no highlight of the twin's article 1 under its key: '$twin_value'" ;;
esac
ours_now="$(our_values)"
[ "$ours_now" = "$ours_before" ] || fail "the twin's highlight changed this book's values: '$ours_now'"
twin_drawn="$(view_yellow --class "$twin_class")"
ours_drawn="$(view_yellow)"
log "yellow pixels: the twin $twin_drawn, this reader $ours_drawn"
[ "$twin_drawn" -gt 20 ] || fail "the twin's highlight is not drawn ($twin_drawn yellow pixels)"
[ "$ours_drawn" -eq 0 ] || fail "the twin's highlight is drawn in this reader ($ours_drawn)"
cp "$GROUP_DIR/shot.png" "$GROUP_DIR/two-books.png"
twin_count="$(list_count --class "$twin_class")"
ours_count="$(list_count)"
log "rows listed: the twin $twin_count, this reader $ours_count"
[ "$twin_count" = 1 ] || fail "the twin lists $twin_count rows, not its one highlight"
[ "$ours_count" = 2 ] || fail "this reader lists $ours_count rows, not its note and the damaged value"

# Both closed and started again: each still has only its own.
twin_close
reader_close
reader_start
drv move 0 0 500 600 >/dev/null
twin_start 2
twin move 512 0 500 600 >/dev/null
twin expect currentArticle=1
expect_state currentArticle=1
twin_drawn="$(view_yellow --class "$twin_class")"
ours_drawn="$(view_yellow)"
log "after the restart, yellow pixels: the twin $twin_drawn, this reader $ours_drawn"
[ "$twin_drawn" -gt 20 ] || fail "the twin's highlight is gone after the restart ($twin_drawn)"
[ "$ours_drawn" -eq 0 ] || fail "the twin's highlight is drawn in this reader after the restart"
[ "$(list_count --class "$twin_class")" = 1 ] || fail "the twin's list changed after the restart"
[ "$(list_count)" = 2 ] || fail "this reader's list changed after the restart"
[ "$(twin_highlight 1)" = "$twin_value" ] || fail "the twin's value changed: '$(twin_highlight 1)'"
twin_close
reader_close
