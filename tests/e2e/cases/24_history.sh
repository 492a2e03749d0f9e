# Back and Forward through the places that jumps leave: a search hit (F3)
# from a scrolled article 1, then Alt+Left back to article 1 at its row and
# Alt+Right forward again; the same with real clicks of the mouse's back and
# forward buttons (X buttons 8 and 9), WM_APPCOMMAND and the Go menu; the Go
# menu's items greyed when there is nowhere to go; a new jump after going
# back drops the way forward; a click followed at once by Alt+Left; the
# chooser of a second start; nothing kept for the next run; Back after the
# window was narrowed shows the text it left.
seed_font
word="הגבוה"
# The stored search string: letter codes in visual order, then its zero.
hex="$(python3 - "$word" <<'PY'
import sys
codes = [0x61 + ord(c) - 0x5D0 for c in sys.argv[1]]
print("".join(f"{c:02X}" for c in reversed(codes)) + "00")
PY
)"
wine reg add "$SETTINGS_KEY" /v SearchString /t REG_BINARY /d "$hex" /f >/dev/null 2>&1 ||
    fail "cannot seed SearchString"
# The first article that holds the word, from bookc's dump of the book.
first=""
for n in $(seq 1 292); do
    "$BOOKC" dump --article "$n" "$BOOK_DIR" >"$GROUP_DIR/article.txt"
    if grep -qF "$word" "$GROUP_DIR/article.txt"; then
        first=$n
        break
    fi
done
[ -n "$first" ] && [ "$first" -gt 1 ] || fail "'$word' is not where the test needs it ($first)"

# view_shot NAME: the view's area on the screen, saved as NAME.png.
view_shot() {
    local state x y
    state="$(drv state)"
    v() { sed -n "s/^$1=//p" <<<"$state"; }
    x=$(($(v clientScreenX) + $(v viewLeft))); y=$(($(v clientScreenY) + $(v viewTop)))
    import -window root "$GROUP_DIR/$1.screen.png"
    convert "$GROUP_DIR/$1.screen.png" -crop "$(v viewWidth)x$(v viewHeight)+$x+$y" +repage \
        "$GROUP_DIR/$1.png"
}
# same_shots A B: the two shots show the same pixels.
same_shots() {
    local differ
    differ="$(compare -metric AE "$GROUP_DIR/$1.png" "$GROUP_DIR/$2.png" null: 2>&1)" || true
    log "$1 and $2: $differ pixels differ"
    [ "$differ" = 0 ] || fail "$2 does not show what $1 showed"
}

reader_start
expect_state currentArticle=1 topRow=0 backEnabled=0 forwardEnabled=0
drv key 0x22 >/dev/null   # Page Down twice: scrolling is no jump
drv key 0x22 >/dev/null
row="$(state_of topRow)"
[ "$row" -gt 0 ] || fail "article 1 did not scroll"
expect_state backEnabled=0
view_shot left
log "article 1 at row $row; '$word' first in article $first"

# The search jump (F3 through the message loop), Alt+Left, Alt+Right.
drv activate >/dev/null
xdotool key F3
expect_state currentArticle="$first" backEnabled=1 forwardEnabled=0
[ "$(state_of highlightEnd)" -gt 0 ] || fail "no hit shown"
hitRow="$(state_of topRow)"
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row" highlightStart=0 highlightEnd=0 \
    backEnabled=0 forwardEnabled=1
view_shot alt-left
same_shots left alt-left
xdotool key alt+Right
expect_state currentArticle="$first" topRow="$hitRow" backEnabled=1 forwardEnabled=0
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row"
xdotool key alt+Left   # nothing behind: nothing happens
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=1

# The mouse's back and forward buttons, clicked over the text, one place
# a click: Next Article first, so that two places lie behind.
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
vx=$((sx + $(state_of viewLeft) + $(state_of viewWidth) / 2))
vy=$((sy + $(state_of viewTop) + $(state_of viewHeight) / 2))
xdotool mousemove "$vx" "$vy" click 9
expect_state currentArticle="$first" topRow="$hitRow" backEnabled=1 forwardEnabled=0
xdotool key ctrl+n
next=$((first + 1))
expect_state currentArticle="$next" topRow=0 forwardEnabled=0
xdotool mousemove "$vx" "$vy" click 8
expect_state currentArticle="$first" topRow="$hitRow" backEnabled=1 forwardEnabled=1
xdotool mousemove "$vx" "$vy" click 8
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=1
view_shot button-8
same_shots left button-8
xdotool mousemove "$vx" "$vy" click 9
expect_state currentArticle="$first" topRow="$hitRow" backEnabled=1 forwardEnabled=1
xdotool mousemove "$vx" "$vy" click 9
expect_state currentArticle="$next" topRow=0 forwardEnabled=0
xdotool mousemove "$vx" "$vy" click 8
expect_state currentArticle="$first" topRow="$hitRow"

# WM_APPCOMMAND's browser backward (1) and forward (2), and the Go menu.
drv appcommand 1 >/dev/null
expect_state currentArticle=1 topRow="$row" forwardEnabled=1
drv appcommand 2 >/dev/null
expect_state currentArticle="$first" topRow="$hitRow" forwardEnabled=1
drv activate >/dev/null
xdotool key --delay 100 alt+g k
expect_state currentArticle=1 topRow="$row" lastCommand=40020
xdotool key --delay 100 alt+g f
expect_state currentArticle="$first" topRow="$hitRow" lastCommand=40021

# Back, then a new jump (Next Article, typed at once: releasing Alt after
# Alt+Left leaves the menu closed): the way forward is gone, and Back leads
# to where that jump started.
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row" forwardEnabled=1
xdotool key ctrl+n
expect_state currentArticle=2 topRow=0 backEnabled=1 forwardEnabled=0
xdotool key alt+Right
expect_state currentArticle=2 topRow=0
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=1

# A click on the lower half followed at once by Alt+Left: the click pages
# the article it was given on, then Back leaves that paged place for Forward.
xdotool key alt+Right
expect_state currentArticle=2 topRow=0 backEnabled=1 forwardEnabled=0
rows="$(state_of rowsDrawn)"
xdotool mousemove "$vx" $((sy + $(state_of viewTop) + $(state_of viewHeight) * 3 / 4)) click 1 \
    key alt+Left
expect_state currentArticle=1 topRow="$row" forwardEnabled=1
sleep 1   # longer than the double-click time: nothing pages later
expect_state currentArticle=1 topRow="$row"
xdotool key alt+Right
expect_state currentArticle=2 topRow=$((rows - 1))
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=1

# The chooser of a second start (this window in front): its pick, article
# 2 on the tree's third row, is a jump too.
drv activate >/dev/null
expect_state foreground=1
run_exe second-start "$READER_EXE"
drv --chooser expect visible=1 >/dev/null
drv --chooser state >"$GROUP_DIR/chooser.txt" || fail "no chooser state"
cv() { sed -n "s/^$1=//p" "$GROUP_DIR/chooser.txt"; }
[ "$(cv row2Id)" -eq $((0x4002)) ] || fail "article 2 is not on the chooser's third row"
xdotool mousemove $(($(cv clientScreenX) + $(cv row2X) + $(cv row2Width) / 2)) \
    $(($(cv clientScreenY) + $(cv row2Y) + $(cv row2Height) / 2)) click 1
drv --chooser wait-closed
expect_state currentArticle=2 topRow=0 backEnabled=1 forwardEnabled=0
drv activate >/dev/null
xdotool key alt+Left
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=1
reader_close

# The history is not kept: a new start has nowhere to go back to.
reader_start
expect_state currentArticle=1 topRow="$row" backEnabled=0 forwardEnabled=0

# Back after the window was narrowed: the lines break anew, and Back shows
# the text that was on the top line, not the row it was on.
state="$(drv state)"
v() { sed -n "s/^$1=//p" <<<"$state"; }
offset="$(v topLineOffset)"; length="$(v topLineLength)"
drv activate >/dev/null
xdotool key ctrl+n
expect_state currentArticle=2 backEnabled=1
drv move "$(v windowLeft)" "$(v windowTop)" $(($(v windowWidth) * 2 / 3)) "$(v windowHeight)" >/dev/null
xdotool key alt+Left
state="$(drv state)"
log "top line: stored $offset+$length at row $row, $(v topLineOffset)+$(v topLineLength) at row $(v topRow) after Back"
[ "$(v currentArticle)" = 1 ] || fail "Back did not return to article 1"
[ "$(v topRow)" != "$row" ] || fail "the narrower window kept the row: the case shows nothing"
[ "$(v topLineOffset)" -lt $((offset + length)) ] && [ "$offset" -lt $(($(v topLineOffset) + $(v topLineLength))) ] ||
    fail "Back after a resize shows other text on the top line"
reader_close
