# The article chooser: Ctrl+D, both menu items and the toolbar open "Choose
# Section" over the main window; the tree is read back by Tesseract and
# compared with the compiled table of contents; clicks open sections and
# pick articles; keys, the scroll bar and a resize move and keep the tree;
# bookmarks come first; a second start opens the chooser.

# The table of contents as bookc dumps it: "ID STYLE LEVEL TITLE".
toc="$("$BOOKC" dump --records --toc "$BOOK_DIR")"
title_of() { awk -v id="$(printf '%04X' "$1")" '$1 == id { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' <<<"$toc"; }
articles_in() {  # the number of articles of section ID
    awk -v id="$(printf '%04X' "$1")" '$3 == 1 { inside = ($1 == id) } $3 == 2 && inside { n++ } END { print n + 0 }' <<<"$toc"
}

# One read of the chooser's state; cv NAME gives a value of it.
chooser_read() { drv --chooser state >"$GROUP_DIR/chooser.txt" || fail "no chooser state"; }
cv() { sed -n "s/^$1=//p" "$GROUP_DIR/chooser.txt"; }
# The index of the first drawn row with this id.
row_of() {
    local i=0
    while [ "$i" -lt "$(cv rowsDrawn)" ]; do
        [ "$(cv "row${i}Id")" = "$1" ] && { echo "$i"; return 0; }
        i=$((i + 1))
    done
    fail "no drawn row with id $1"
}
# ocr_row I SHOT: Tesseract on drawn row I of the last screenshot SHOT.
ocr_row() {
    local x=$(($(cv clientScreenX) + $(cv "row$1X"))) y=$(($(cv clientScreenY) + $(cv "row$1Y")))
    convert "$GROUP_DIR/$2.png" -crop "$(($(cv "row$1Width") + 4))x$(cv "row$1Height")+$((x - 2))+$y" \
        +repage -colorspace Gray -resize 300% "$GROUP_DIR/$2.row$1.png"
    tesseract "$GROUP_DIR/$2.row$1.png" - -l heb --psm 7 2>/dev/null | tr '\n' ' '
}
expect_row_title() {  # I ID SHOT
    local read expected
    read="$(ocr_row "$1" "$3")"
    expected="$(title_of "$2")"
    log "row $1: expected '$expected', read '$read'"
    similar "$read" "$expected" || fail "row $1 does not show entry $2"
}
click_row() {  # I: a click in the middle of drawn row I's text
    xdotool mousemove $(($(cv clientScreenX) + $(cv "row$1X") + $(cv "row$1Width") / 2)) \
        $(($(cv clientScreenY) + $(cv "row$1Y") + $(cv "row$1Height") / 2)) click 1
}
open_chooser() { drv post-command 119 >/dev/null; drv --chooser expect visible=1 >/dev/null; }

seed_font
reader_start
drv activate >/dev/null
wl="$(state_of windowLeft)"; wt="$(state_of windowTop)"
fw="$(state_of frameWidth)"; fh="$(state_of frameHeight)"
placed=(windowLeft=$((wl + fw / 8)) windowTop=$((wt + fh / 8))
        windowWidth=$((fw * 3 / 4)) windowHeight=$((fh * 3 / 4)))

# Ctrl+D: at an eighth of the frame from the main window's corner, three
# quarters of it in size, at the top of the tree.
xdotool key ctrl+d
drv --chooser expect visible=1 topRow=0 "${placed[@]}" >/dev/null
chooser_read
import -window root "$GROUP_DIR/open.png"
# Article 1 is current: the ten sections, and articles 1 and 2 under the first.
sections=($(awk '$3 == 1 { print $1 }' <<<"$toc"))
[ "${#sections[@]}" -eq 10 ] || fail "the table of contents has ${#sections[@]} sections"
[ "$(cv shownEntries)" -eq 12 ] && [ "$(cv openSections)" -eq 0 ] || fail "not the closed tree"
[ "$(cv row1Id)" -eq $((0x4001)) ] && [ "$(cv row2Id)" -eq $((0x4002)) ] || fail "article 1 not revealed"
for id in "${sections[@]}"; do
    i="$(row_of $((16#$id)))"
    expect_row_title "$i" $((16#$id)) open
    # Right-aligned on the screen: the ink of the row's strip ends at the
    # area's right edge and starts in its right half.
    strip="$(convert "$GROUP_DIR/open.png" -crop "$(cv viewWidth)x$(cv "row${i}Height")+$(cv clientScreenX)+$(($(cv clientScreenY) + $(cv "row${i}Y")))" \
        +repage -fuzz 20% -trim -format '%X %w' info:)"
    read -r inkLeft inkWidth <<<"${strip//+/}"
    [ "$((inkLeft + inkWidth))" -ge $(($(cv viewWidth) - 16)) ] && [ "$inkLeft" -gt $(($(cv viewWidth) / 2)) ] ||
        fail "row $i is not right-aligned (ink from $inkLeft, $inkWidth wide)"
done

# A click on the second section opens it; its article titles are read.
second=$((16#${sections[1]}))
shown="$(cv visibleRows)"
click_row "$(row_of $second)"
drv --chooser expect openSections=1 visibleRows=$((shown + $(articles_in $second))) >/dev/null
chooser_read
import -window root "$GROUP_DIR/section.png"
i=$(($(row_of $second) + 1)); checked=0
while [ "$checked" -lt 3 ] && [ "$i" -lt $(($(cv rowsDrawn) - 1)) ]; do
    id="$(cv "row${i}Id")"
    # Only titles on one row are compared with the dump.
    if [ "$(cv "row$((i + 1))Id")" != "$id" ] && [ "$(cv "row$((i - 1))Id")" != "$id" ]; then
        expect_row_title "$i" "$id" section
        checked=$((checked + 1))
    fi
    i=$((i + 1))
done
[ "$checked" -eq 3 ] || fail "fewer than three one-row titles to read"

# A click on an article closes the chooser and shows that article.
i=$(($(row_of $second) + 2)); picked=$(($(cv "row${i}Id") & 0x3FFF))
click_row "$i"
drv --chooser wait-closed
expect_state currentArticle="$picked" topRow=0 >/dev/null
expect_heading "$picked" picked

# Return keeps the article; Escape and the close box change nothing.
open_chooser
xdotool key Return
drv --chooser wait-closed
expect_state currentArticle="$picked" lastCommand=119 >/dev/null
drv key 0x28 >/dev/null
row="$(state_of topRow)"
open_chooser
xdotool key Escape
drv --chooser wait-closed
open_chooser
drv --chooser close
expect_state currentArticle="$picked" topRow="$row" >/dev/null

# The menu items and the toolbar button open it too.
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"; bar="$(state_of toolbarHeight)"
for how in "key --delay 100 alt+g i" "key --delay 100 alt+f c" "mousemove $((sx + 8 + 23)) $((sy + bar / 2)) click 1"; do
    xdotool $how
    drv --chooser expect visible=1 "${placed[@]}" >/dev/null || fail "xdotool $how opens no chooser"
    drv --chooser close
done

# Keys and the scroll bar. The tree is made taller than the area by opening
# the first section as well.
open_chooser
chooser_read
click_row "$(row_of $((16#${sections[0]})))"
drv --chooser expect openSections=1 >/dev/null
chooser_read
max="$(cv maxTopRow)"
[ "$max" -gt 3 ] || fail "the tree fits the area (maxTopRow $max)"
at() { drv --chooser expect topRow="$1" scrollPos="$1" scrollMax="$max" >/dev/null || fail "not at row $1"; }
xdotool key Down; at 1
xdotool key Next; at 2          # Page Down: one row
xdotool key Up; at 1
xdotool key Prior; at 0         # Page Up: one row
xdotool key Prior; at 0
xdotool key End; at "$max"
xdotool key Home; at 0
xdotool key Left Right; at 0
# Real clicks on the bar: its down arrow, then the page area below the thumb.
bx=$(($(cv clientScreenX) + $(cv clientWidth) + 8))
xdotool mousemove "$bx" $(($(cv clientScreenY) + $(cv clientHeight) - 6)) click 1; at 1
chooser_read
page="$(cv rowsDrawn)"
xdotool mousemove "$bx" $(($(cv clientScreenY) + $(cv clientHeight) - 30)) click 1
at $((1 + page < max ? 1 + page : max))
drv --chooser vscroll 5 3 >/dev/null; at 3    # thumb track
drv --chooser vscroll 6 >/dev/null; at 0      # top
drv --chooser vscroll 7 >/dev/null; at 1      # bottom: one row
drv --chooser vscroll 2 >/dev/null; at 0      # page up

# A resize lays the tree out again and keeps what was open and shown.
chooser_read
kept=(shownEntries="$(cv shownEntries)" openSections="$(cv openSections)")
for size in "300 260" "700 500"; do
    drv --chooser move $((wl + 50)) $((wt + 40)) $size >/dev/null
    chooser_read
    [ "$(cv viewWidth)" -eq $(($(cv clientWidth) - 5)) ] || fail "the area is not the client less 5"
    drv --chooser expect "${kept[@]}" >/dev/null || fail "the resize to $size lost the tree"
done
drv --chooser close
reader_close

# With bookmarks 5 and 17 the bookmarks section comes first, open.
wine reg add "$SETTINGS_KEY" /v Bookmarks /t REG_BINARY /d 050011000000 /f >/dev/null 2>&1 ||
    fail "cannot seed Bookmarks"
reader_start
drv activate >/dev/null
xdotool key ctrl+d
drv --chooser expect visible=1 row0Id=$((0x8877)) row0Style=$((0xC1)) \
    row1Id=$((0x4005)) row2Id=$((0x4011)) >/dev/null || fail "no bookmarks section in front"
chooser_read
import -window root "$GROUP_DIR/bookmarks.png"
expect_row_title 1 $((0x4005)) bookmarks
# Below the last row, and in the client's rightmost pixels beside a section
# (outside the drawing area), a click changes nothing and the chooser stays.
# A last click closes the bookmarks section: once that is seen, the clicks
# before it have been handled too.
last=$(($(cv rowsDrawn) - 1))
kept=(visible=1 shownEntries=$(($(cv shownEntries) - 2)) openSections=$(($(cv openSections) - 1)))
xdotool mousemove $(($(cv clientScreenX) + $(cv "row${last}X") + 5)) \
    $(($(cv clientScreenY) + $(cv "row${last}Y") + $(cv "row${last}Height") + 10)) click 1
i="$(row_of $((16#${sections[0]})))"
xdotool mousemove $(($(cv clientScreenX) + $(cv clientWidth) - 2)) \
    $(($(cv clientScreenY) + $(cv "row${i}Y") + 5)) click 1
click_row 0
drv --chooser expect "${kept[@]}" >/dev/null || fail "a click outside the rows changed the tree"
xdotool key Escape
drv --chooser wait-closed

# A second start while this window is in front opens its chooser.
expect_state foreground=1 >/dev/null
run_exe second-start "$READER_EXE"
drv --chooser expect visible=1 "${placed[@]}" >/dev/null
drv --chooser close
reader_close
