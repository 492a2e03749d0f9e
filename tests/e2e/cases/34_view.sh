# The View menu. Zoom: Ctrl+Plus, Ctrl+= and the keypad's plus step the
# reading size up through the font dialog's sizes, Ctrl+Minus down, Ctrl
# with the wheel too, Ctrl+0 back to the chosen size; the top line's text
# stays on top, the size is kept for the next run and the chosen size is
# not touched. The status bar: the article of the book's count, its
# section's title (as the table of contents has it) and how far in, after
# a jump and a scroll, read by the driver and by Tesseract; hidden and
# shown again, kept between runs.
seed_font
toc="$("$BOOKC" dump --records --toc "$BOOK_DIR")"

value_in() { sed -n "s/^$2=//p" <<<"$1" | head -n 1; }
overlaps() { [ "$1" -lt $(($3 + $4)) ] && [ "$3" -lt $(($1 + $2)) ]; }

reader_start
drv activate >/dev/null
expect_state zoomSize=0 fontSize="$E2E_SIZE" >/dev/null
drv key 0x22 >/dev/null   # Page Down: a top line inside the article
before="$(drv state)"
height="$(value_in "$before" line0Height)"
offset="$(value_in "$before" topLineOffset)"; length="$(value_in "$before" topLineLength)"

# zoom KEYS SIZE: after KEYS the view shows SIZE and the top line's text stays.
zoom() {
    xdotool key $1
    expect_state zoomSize="$2" fontSize="$E2E_SIZE" >/dev/null || fail "$1 did not zoom to $2"
    local after
    after="$(drv state)"
    overlaps "$offset" "$length" "$(value_in "$after" topLineOffset)" "$(value_in "$after" topLineLength)" ||
        fail "after $1 the top line shows other text"
    log "$1: size $2, line height $(value_in "$after" line0Height)"
}
zoom ctrl+plus 18
zoom ctrl+equal 20
zoom ctrl+KP_Add 22
[ "$(state_of line0Height)" -gt "$height" ] || fail "the lines did not grow"
zoom ctrl+minus 20
zoom ctrl+KP_Subtract 18
zoom ctrl+0 0
[ "$(state_of line0Height)" = "$height" ] || fail "Ctrl+0 did not give the chosen size back"

# Ctrl with the wheel over the text: up twice zooms in twice.
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
xdotool mousemove $((sx + 200)) $((sy + 200)) keydown ctrl click 4 click 4 keyup ctrl
expect_state zoomSize=20 >/dev/null || fail "Ctrl+wheel did not zoom in"
xdotool keydown ctrl click 5 keyup ctrl
expect_state zoomSize=18 >/dev/null || fail "Ctrl+wheel did not zoom out"
xdotool click 5   # the wheel alone still scrolls
expect_state zoomSize=18 >/dev/null
reader_close
expect_reg ZoomSize 0x12
expect_reg FontSize "$(printf '0x%x' "$E2E_SIZE")"
reader_start
expect_state zoomSize=18 >/dev/null || fail "the zoom was not kept"
drv command 40032 >/dev/null   # Actual Size
expect_state zoomSize=0 >/dev/null

# The status bar after a jump (Next Article) and a scroll to the end.
# section_of N: the title of the section entry before article N's entry.
section_of() {
    awk -v id="$(printf '%04X' $((0x4000 + $1)))" '
        $1 ~ /^[89A-F]/ { $1 = $2 = $3 = ""; sub(/^ +/, ""); section = $0 }
        $1 == id { print section; exit }' <<<"$toc"
}
drv post-command 109 >/dev/null
expect_state currentArticle=2 topRow=0 >/dev/null
bar="$(drv status-bar)"
[ "$(value_in "$bar" statusShown)" = 1 ] || fail "no status bar"
[ "$(value_in "$bar" statusPart0)" = "Article 2 of 292" ] || fail "status: '$(value_in "$bar" statusPart0)'"
[ "$(value_in "$bar" statusPart1)" = "$(section_of 2)" ] ||
    fail "section '$(value_in "$bar" statusPart1)', expected '$(section_of 2)'"
[ "$(value_in "$bar" statusPart2)" = "0%" ] || fail "progress '$(value_in "$bar" statusPart2)'"
drv key 0x23 >/dev/null   # End
bar="$(drv status-bar)"
[ "$(value_in "$bar" statusPart2)" = "100%" ] || fail "progress at the end '$(value_in "$bar" statusPart2)'"
log "status bar: $(value_in "$bar" statusPart0) | $(value_in "$bar" statusPart1) | $(value_in "$bar" statusPart2)"
import -window root "$GROUP_DIR/status.png"
convert "$GROUP_DIR/status.png" -crop "$(value_in "$bar" statusWidth)x$(value_in "$bar" statusHeight)+$(value_in "$bar" statusX)+$(value_in "$bar" statusY)" \
    +repage -colorspace Gray -resize 300% "$GROUP_DIR/status.crop.png"
read="$(tesseract "$GROUP_DIR/status.crop.png" - -l eng --psm 7 2>/dev/null | tr '\n' ' ')"
log "Tesseract read the status bar: '$read'"
grep -q "Article 2 of 292" <<<"$read" || fail "Tesseract did not read 'Article 2 of 292'"
# The view ends above the bar.
state="$(drv state)"
[ $(($(value_in "$state" clientScreenY) + $(value_in "$state" viewTop) + $(value_in "$state" viewHeight))) \
    -le "$(value_in "$bar" statusY)" ] || fail "the view reaches under the status bar"

# Hidden: the view takes the room; the choice is kept.
view_height="$(value_in "$state" viewHeight)"
drv command 40051 >/dev/null
[ "$(value_in "$(drv status-bar)" statusShown)" = 0 ] || fail "the status bar stays"
[ "$(state_of viewHeight)" -gt "$view_height" ] || fail "the view did not take the bar's room"
reader_close
expect_reg StatusBar 0x0
reader_start
[ "$(value_in "$(drv status-bar)" statusShown)" = 0 ] || fail "the hidden status bar came back"
drv command 40051 >/dev/null
[ "$(value_in "$(drv status-bar)" statusShown)" = 1 ] || fail "the status bar was not shown again"
reader_close
expect_reg StatusBar 0x1

# Full screen: F11 shows the page alone on the whole screen and gives the
# window back where it was; Escape too, also to a maximized window; the top
# line's text stays; a second start finds the full-screen window and brings
# it forward; an exit from full screen stores the window's own place.
screen_w="$(xwininfo -root | awk '/Width:/ { print $2 }')"
screen_h="$(xwininfo -root | awk '/Height:/ { print $2 }')"
seed_number Lesson 4   # long enough to scroll in full screen too
reader_start
drv move 60 50 640 480 >/dev/null
drv key 0x22 >/dev/null
normal="$(drv state)"
rect_of() { for field in windowLeft windowTop windowWidth windowHeight; do printf '%s=%s ' "$field" "$(value_in "$1" "$field")"; done; }
offset="$(value_in "$normal" topLineOffset)"; length="$(value_in "$normal" topLineLength)"
same_text() {
    overlaps "$offset" "$length" "$(state_of topLineOffset)" "$(state_of topLineLength)" ||
        fail "$1: the top line shows other text"
}
drv activate >/dev/null
xdotool key F11
expect_state fullScreen=1 windowLeft=0 windowTop=0 windowWidth="$screen_w" windowHeight="$screen_h" \
    statusBarHeight=0 >/dev/null || fail "F11 did not cover the screen: $(rect_of "$(drv state)")"
[ "$(state_of viewTop)" = "$(state_of gutter)" ] || fail "the page does not start at the top in full screen"
[ "$(value_in "$(drv status-bar)" statusShown)" = 0 ] || fail "the status bar shows in full screen"
same_text "full screen"
import -window root "$GROUP_DIR/full-screen.png"
read="$(convert "$GROUP_DIR/full-screen.png" -crop "${screen_w}x40+0+0" +repage -colorspace Gray -resize 200% png:- |
    tesseract - - -l eng --psm 6 2>/dev/null | tr '\n' ' ')"
log "the top of the full screen read as '$read'"
! grep -qE "File|View|Belvane" <<<"$read" || fail "a caption or menu shows in full screen: '$read'"
xdotool key F11
expect_state fullScreen=0 $(rect_of "$normal") >/dev/null || fail "F11 did not give the window back: $(rect_of "$(drv state)")"
[ "$(value_in "$(drv status-bar)" statusShown)" = 1 ] || fail "the status bar did not come back"
[ "$(state_of toolbarHeight)" = "$(value_in "$normal" toolbarHeight)" ] || fail "the toolbar did not come back"
same_text "back from full screen"

drv maximize >/dev/null
expect_state maximized=1 >/dev/null
maximized="$(drv state)"
drv activate >/dev/null
xdotool key F11
expect_state fullScreen=1 windowWidth="$screen_w" windowHeight="$screen_h" >/dev/null
xdotool key Escape
expect_state fullScreen=0 maximized=1 $(rect_of "$maximized") >/dev/null ||
    fail "Escape did not give the maximized window back: $(rect_of "$(drv state)")"
drv restore >/dev/null
expect_state maximized=0 $(rect_of "$normal") >/dev/null || fail "the restored window is not where it was"

drv activate >/dev/null
xdotool key F11
expect_state fullScreen=1 >/dev/null
run_exe second-start "$READER_EXE"
drv --chooser expect visible=1 >/dev/null || fail "the second start did not reach the full-screen window"
drv --chooser close
expect_state fullScreen=1 windowWidth="$screen_w" foreground=1 >/dev/null
reader_close
expect_reg Left 0x3c
expect_reg Top 0x32
expect_reg Width 0x280
expect_reg Height 0x1e0
expect_reg showCmd 0x1
reader_start
expect_state fullScreen=0 $(rect_of "$normal") >/dev/null || fail "the next run did not open where the window was"
reader_close
