# Screen readers: a program asks the running reader as a screen reader does
# (AccessibleObjectFromWindow on a window's client, then IAccessible) what
# it is told. The main window is the article: named by its heading, its
# value the text on the screen in reading order as `bookc dump` prints it,
# a static text per line inside the window; Page Down gives the next
# screen's text and announces it, a new article its name. The chooser is an
# outline of the rows drawn, with their state and the focus, and announces
# the focus as the keys move it. The search keyboard has a push button per
# key whose default action types it, placed where a click types it (also
# at 144 DPI). Each window has one object, released when the window goes.

sr() { timeout 60 wine "$SCREEN_READER_EXE" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
# ask WHAT NAME: the reader's answer for WHAT kept in NAME.txt.
ask() { sr "$1" >"$GROUP_DIR/$2.txt" || fail "the screen reader got no $1 object"; }
av() { sed -n "s/^$2=//p" "$GROUP_DIR/$1.txt"; }
dump() { "$BOOKC" dump --article "$1" "$BOOK_DIR"; }
# words_at SCREEN ARTICLE: where the words of the screen's value start among
# the words of the article's dump (-1 when they are not a run of them), and
# how many there are. The text is compared without its blanks: a line may
# end after a hyphen inside a word ("ו-" above "208").
words_at() {
    python3 - "$GROUP_DIR/$1.txt" <(dump "$2") <<'PY'
import sys
told = [l.split("=", 1)[1] for l in open(sys.argv[1], encoding="utf-8")
        if l.startswith("value") and not l.startswith("valueLines=")]
words = " ".join(told).split()
text = "".join(words)
book = open(sys.argv[2], encoding="utf-8").read().split()
starts, joined = [], ""
for word in book:
    starts.append(len(joined))
    joined += word
at = next((i for i, start in enumerate(starts) if joined.startswith(text, start)), -1)
print(at if words else -1, len(words))
PY
}
# Starts watching WHICH window's events; `watched` waits for the result.
watch() {
    rm -f "$GROUP_DIR/events.txt"
    # Straight to the file: "ready" must arrive before the watcher ends.
    timeout 60 wine "$SCREEN_READER_EXE" events "$1" >"$GROUP_DIR/events.txt" &
    WATCH_PID=$!
    for _ in $(seq 100); do
        grep -q ready "$GROUP_DIR/events.txt" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the event watcher did not start"
}
watched() { wait "$WATCH_PID" || fail "the event watcher failed"; }
ev() { tr -d '\r' <"$GROUP_DIR/events.txt" | sed -n "s/^$1=//p"; }

seed_font
reader_start
drv activate >/dev/null

# The first screen of article 1.
ask main first
[ "$(av first role)" -eq 15 ] || fail "the main window is not a document"
[ "$(av first name)" = "$(dump 1 | head -n 1)" ] || fail "the document is not named by the heading"
read -r at count <<<"$(words_at first 1)"
log "first screen: $count words, $(av first children) lines"
[ "$at" -eq 0 ] && [ "$count" -gt 20 ] || fail "the value is not the start of the article ($at, $count)"
children="$(av first children)"
[ "$children" -gt 3 ] || fail "only $children children"
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
cw="$(state_of clientWidth)"; ch="$(state_of clientHeight)"
for i in $(seq "$children"); do
    [ "$(av first "child$i.role")" -eq 41 ] || fail "child $i is not static text"
    read -r x y w h <<<"$(av first "child$i.place")"
    [ "$x" -ge "$sx" ] && [ "$y" -ge "$sy" ] && [ $((x + w)) -le $((sx + cw)) ] &&
        [ $((y + h)) -le $((sy + ch)) ] && [ "$w" -gt 0 ] ||
        fail "child $i at $x $y $w $h is not inside the client area"
done
joined() { grep "^$2" "$GROUP_DIR/$1.txt" | cut -d= -f2- | tr '\n' ' ' | tr -s ' '; }
[ "$(joined first 'child[0-9]*\.name=')" = "$(joined first 'value[0-9]')" ] ||
    fail "the children are not the lines of the value"

# One object for the window, however often it is asked for.
for _ in 1 2 3 4; do sr main >/dev/null || fail "asking again failed"; done
expect_state accessibleObjects=1 >/dev/null || fail "$(state_of accessibleObjects) objects after five requests"

# Page Down: announced, and the value is the next screen's text, going on
# where the first screen stopped.
watch main
drv key 0x22 >/dev/null
watched
[ "$(ev valueChanges)" -ge 1 ] && [ "$(ev nameChanges)" -eq 0 ] ||
    fail "Page Down announced $(ev valueChanges) value and $(ev nameChanges) name changes"
ask main second
read -r at2 count2 <<<"$(words_at second 1)"
top="$(state_of topRow)"
log "after Page Down (top row $top): the value starts at word $at2 of the dump"
[ "$at2" -gt 0 ] && [ "$at2" -le "$count" ] && [ "$count2" -gt 10 ] ||
    fail "the second screen's value does not follow on (word $at2 of the dump, the first screen had $count)"
[ "$(av second name)" = "$(av first name)" ] || fail "the name changed with the page"

# The next article: a new name and value.
watch main
drv key 0x27 >/dev/null
watched
[ "$(ev nameChanges)" -ge 1 ] && [ "$(ev valueChanges)" -ge 1 ] || fail "the new article was not announced"
ask main next
[ "$(av next name)" = "$(dump 2 | head -n 1)" ] || fail "article 2 is not named by its heading"
read -r at3 _ <<<"$(words_at next 2)"
[ "$at3" -eq 0 ] || fail "the value is not the start of article 2"

# The chooser: an outline of the rows drawn, titles as the dump has them.
toc="$("$BOOKC" dump --records --toc "$BOOK_DIR")"
title_of() { awk -v id="$(printf '%04X' "$1")" '$1 == id { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' <<<"$toc"; }
# The entries drawn, each once, from the chooser's own state.
drawn_ids() {
    drv --chooser state | awk -F= '/^rowsDrawn=/ { n = $2 } /^row[0-9]+Id=/ { id[substr($1, 4) + 0] = $2 }
        END { for (i = 0; i < n; i++) if (i == 0 || id[i] != id[i - 1]) print id[i] }'
}
expect_outline() {  # NAME: the outline NAME.txt against the chooser's drawn entries
    local ids i=0 id
    [ "$(av "$1" role)" -eq 35 ] || fail "the chooser is not an outline"
    mapfile -t ids < <(drawn_ids)
    [ "$(av "$1" children)" -eq "${#ids[@]}" ] ||
        fail "$(av "$1" children) items for ${#ids[@]} entries drawn"
    for id in "${ids[@]}"; do
        i=$((i + 1))
        [ "$(av "$1" "child$i.role")" -eq 36 ] || fail "item $i is not an outline item"
        [ "$(av "$1" "child$i.name")" = "$(title_of "$id")" ] ||
            fail "item $i is '$(av "$1" "child$i.name")', entry $id is '$(title_of "$id")'"
    done
}
state_has() { [ $(($(av "$1" "child$2.state") & $3)) -ne 0 ]; }
drv post-command 119 >/dev/null
drv --chooser expect visible=1 >/dev/null
ask chooser tree
expect_outline tree
expect_state accessibleObjects=2 >/dev/null || fail "no object of its own for the chooser"
[ "$(av tree focus)" -eq 1 ] && state_has tree 1 0x4 || fail "the first row is not focused"
# Article 2 is revealed in the first section, which is closed.
state_has tree 1 0x400 || fail "the first section is not collapsed"
second="$(drawn_ids | awk 'NR > 1 && $1 >= 32768 { print; exit }')"
item=$(($(drawn_ids | grep -n -x "$second" | cut -d: -f1)))
state_has tree "$item" 0x400 || fail "section $second is not collapsed"
# Opening a section (a click on its row) shows its articles as items.
read -r x y w h <<<"$(av tree "child$item.place")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
drv --chooser expect openSections=1 >/dev/null || fail "the click did not open section $second"
ask chooser opened
expect_outline opened
state_has opened "$item" 0x200 || fail "section $second is not expanded"
[ "$(av opened children)" -gt "$(av tree children)" ] || fail "no more items after the section opened"
# Down moves the focus to the next row, and says so.
watch chooser
xdotool key Down
watched
[ "$(ev focusEvents)" -ge 1 ] || fail "Down announced no focus"
ask chooser moved
expect_outline moved
[ "$(av moved child1.name)" = "$(av opened child2.name)" ] || fail "the focus did not move down a row"
xdotool key Escape
drv --chooser wait-closed
# The chooser's object went with it.
expect_state accessibleObjects=1 >/dev/null || fail "the chooser's object outlived it"

# The search dialog's keyboard: 27 letters from alef, then the space bar;
# pressing bet then alef types them.
drv post-command 116 >/dev/null
drv search-box >"$GROUP_DIR/box.txt" || fail "no search dialog"
ask keyboard keys
[ "$(av keys children)" -eq 28 ] || fail "$(av keys children) keys"
letters="אבגדהוזחטיכךלמםנןסעפףצץקרשת"
px="$(sed -n 's/^pictureX=//p' "$GROUP_DIR/box.txt")"; py="$(sed -n 's/^pictureY=//p' "$GROUP_DIR/box.txt")"
pw="$(sed -n 's/^pictureWidth=//p' "$GROUP_DIR/box.txt")"; ph="$(sed -n 's/^pictureHeight=//p' "$GROUP_DIR/box.txt")"
for i in $(seq 28); do
    [ "$(av keys "child$i.role")" -eq 43 ] && [ "$(av keys "child$i.action")" = Press ] ||
        fail "key $i is not a push button that can be pressed"
    read -r x y w h <<<"$(av keys "child$i.place")"
    [ "$x" -ge "$px" ] && [ "$y" -ge "$py" ] && [ $((x + w)) -le $((px + pw)) ] &&
        [ $((y + h)) -le $((py + ph)) ] || fail "key $i is outside the picture"
done
names="$(for i in $(seq 27); do av keys "child$i.name"; done | tr -d '\n')"
log "keys: $names $(av keys child28.name)"
[ "$names" = "$letters" ] || fail "the keys are not named by their letters"
[ "$(av keys child28.name)" = Space ] || fail "the last key is not the space bar"
for key in 2 28 1; do
    sr press "$key" >>"$GROUP_DIR/press.txt" 2>&1 || fail "pressing key $key failed (see press.txt)"
done
drv search-box >"$GROUP_DIR/typed.txt"
[ "$(sed -n 's/^text=//p' "$GROUP_DIR/typed.txt")" = "ב א" ] ||
    fail "pressing bet, space, alef typed '$(sed -n 's/^text=//p' "$GROUP_DIR/typed.txt")'"
xdotool key Escape
drv search-box-closed || fail "the search dialog stays open"
expect_state accessibleObjects=1 >/dev/null || fail "the keyboard's object outlived the dialog"
reader_close

# At 144 DPI the picture is stretched: a click in the middle of a key's place
# types that key's letter (the places are where the hit test finds the keys).
set_dpi 144
reader_start
drv post-command 116 >/dev/null
drv search-box >"$GROUP_DIR/box144.txt" || fail "no search dialog at 144 DPI"
ask keyboard keys144
[ "$(sed -n 's/^pictureWidth=//p' "$GROUP_DIR/box144.txt")" -gt 154 ] || fail "the picture is not stretched"
typed=""
for i in 1 9 10 19 28 27; do
    read -r x y w h <<<"$(av keys144 "child$i.place")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    name="$(av keys144 "child$i.name")"
    typed+="$([ "$name" = Space ] && echo " " || echo "$name")"
done
drv search-box >"$GROUP_DIR/typed144.txt"
[ "$(sed -n 's/^text=//p' "$GROUP_DIR/typed144.txt")" = "$typed" ] ||
    fail "clicks in the keys' places typed '$(sed -n 's/^text=//p' "$GROUP_DIR/typed144.txt")', not '$typed'"
xdotool key Escape
drv search-box-closed || fail "the search dialog stays open"
reader_close
