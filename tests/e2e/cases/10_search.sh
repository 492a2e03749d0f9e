# Search: the dialog from the menu, Alt+F3, Ctrl+W and the toolbar; Hebrew
# typed through the key mapping and clicked on the keyboard picture; the hit
# shown highlighted under its article's framed heading; Search Again; "Not
# Found!"; the search string across a restart, also with Reverse on; Return
# in the main window; an empty Return. Where the words are is read from
# bookc's dump of the book, not from the reader.
seed_font
for n in $(seq 1 292); do
    "$BOOKC" dump --article "$n" "$BOOK_DIR" >"$GROUP_DIR/article-$n.txt"
done

# articles_with TEXT: the articles whose dump holds TEXT, each with the
# number of times, in book order ("185:2 190:1 ...").
articles_with() {
    python3 - "$GROUP_DIR" "$1" <<'PY'
import sys
folder, text = sys.argv[1], sys.argv[2]
found = []
for n in range(1, 293):
    count = open(f"{folder}/article-{n}.txt", encoding="utf-8").read().count(text)
    if count:
        found.append(f"{n}:{count}")
print(" ".join(found))
PY
}

# stored_hex TEXT: the stored search string of TEXT (letter codes, visual
# order, then its zero).
stored_hex() {
    python3 - "$1" <<'PY'
import sys
codes = [0x61 + ord(c) - 0x5D0 if "\u05d0" <= c <= "\u05ea" else ord(c) for c in sys.argv[1]]
print("".join(f"{c:02X}" for c in reversed(codes)) + "00")  # with its zero
PY
}

box_value() { sed -n "s/^$1=//p" <<<"$BOX"; }
read_box() { BOX="$(drv search-box)" || fail "the search dialog is not open"; }

# colour_count SHOT X Y W H COLOUR: pixels of exactly that colour in the area.
colour_count() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque "$6" \
        -fill white -opaque "$6" -format '%[fx:round(mean*w*h)]' info:
}

# expect_hit ARTICLE LENGTH NAME: the reader shows ARTICLE with a highlight
# of LENGTH stored bytes on its top line (or as high as the view goes),
# painted yellow behind blue, and the article's heading framed below.
expect_hit() {
    expect_state currentArticle="$1"
    local state
    state="$(drv state)"
    v() { sed -n "s/^$1=//p" <<<"$state"; }
    local hs he tlo tll top max
    hs=$(v highlightStart); he=$(v highlightEnd); tlo=$(v topLineOffset); tll=$(v topLineLength)
    top=$(v topRow); max=$(v maxTopRow)
    [ $((he - hs)) -eq "$2" ] || fail "highlight of $((he - hs)) bytes, expected $2"
    if [ "$top" -lt "$max" ]; then
        [ "$hs" -ge "$tlo" ] && [ "$hs" -le $((tlo + tll)) ] ||
            fail "the hit at $hs is not on the top line ($tlo+$tll)"
    fi
    local x y w h shot="$GROUP_DIR/$3.png" band yellow blue
    x=$(($(v clientScreenX) + $(v viewLeft))); y=$(($(v clientScreenY) + $(v viewTop)))
    w=$(v viewWidth); h=$(v viewHeight)
    import -window root "$shot"
    band=$((h - 70))
    [ "$top" -lt "$max" ] && band=50
    yellow=$(colour_count "$shot" "$x" "$y" "$w" "$band" '#FFFF00')
    blue=$(colour_count "$shot" "$x" "$y" "$w" "$band" '#0000FF')
    log "$3: article $1, highlight $hs..$he, $yellow yellow and $blue blue pixels"
    [ "$yellow" -gt 100 ] && [ "$blue" -gt 10 ] || fail "no highlight painted"
    # The framed heading: red letters in a yellow box at the view's foot.
    yellow=$(colour_count "$shot" "$x" $((y + h - 70)) "$w" 70 '#FFFF00')
    [ "$yellow" -gt 1000 ] || fail "no title box ($yellow yellow pixels)"
    # Inside the yellow box only; the green channel turns red on yellow into
    # black on white.
    local box="$GROUP_DIR/$3.title.png" inside
    convert "$shot" -crop "${w}x70+${x}+$((y + h - 70))" +repage "$box"
    inside="$(convert "$box" -fill black +opaque '#FFFF00' -trim -format '%wx%h%O' info:)"
    convert "$box" -crop "$inside" +repage -channel G -separate -resize 200% "$box"
    local read expected
    read="$(tesseract "$box" - -l heb --psm 7 2>/dev/null | tr '\n' ' ')"
    expected="$(heading_of "$1")"
    log "$3: title box reads '$read', heading '$expected'"
    similar "$read" "$expected" || fail "the title box does not show article $1's heading"
}

word="הגבוה"
phrase="זאב כתב"
missing="צצצצ"
read -r -a word_at <<<"$(articles_with "$word")"
read -r -a phrase_at <<<"$(articles_with "$phrase")"
[ -z "$(articles_with "$missing")" ] || fail "the book holds '$missing'"
[ ${#word_at[@]} -ge 2 ] && [ "${word_at[0]#*:}" = 2 ] || fail "'$word' is not where the test needs it"
first="${word_at[0]%:*}"; second="${word_at[1]%:*}"
# The phrase's next article after the second one, wrapping around.
after="$(for a in "${phrase_at[@]}"; do n=${a%:*}; [ "$n" -gt "$second" ] && echo "$n"; done | head -1)"
[ -n "$after" ] || after="${phrase_at[0]%:*}"

reader_start
expect_state currentArticle=1 topRow=0 highlightStart=0 highlightEnd=0
drv activate >/dev/null
# The dialog from the Go menu, Alt+F3 and Ctrl+W; Escape closes it.
for keys in "alt+g s" "alt+F3" "ctrl+w"; do
    # shellcheck disable=SC2086
    xdotool key --delay 100 $keys
    read_box
    [ "$(box_value text)" = "" ] || fail "the box is not empty"
    xdotool key Escape
    drv search-box-closed || fail "Escape did not close the dialog ($keys)"
    drv activate >/dev/null
done

# The toolbar's search button; a word found nowhere: "Not Found!" over the
# dialog, which stays open with its text selected.
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"; bar="$(state_of toolbarHeight)"
xdotool mousemove $((sx + 8 + 4 * 23)) $((sy + bar / 2)) click 1
read_box
type_keys "$(keys_for "$missing") Return"
answer="$(drv dialog 'Belvane - 1-10' ok)" || fail "no message box"
grep -qx 'text=Not Found!' <<<"$answer" || fail "the message box says: $answer"
read_box
[ "$(box_value text)" = "$missing" ] || fail "box holds '$(box_value text)'"
[ "$(box_value selStart)" = 0 ] && [ "$(box_value selEnd)" = 4 ] || fail "the text is not selected"
expect_state currentArticle=1 topRow=0 highlightStart=0 highlightEnd=0

# The word typed over the selection: its first occurrence, then F3 twice.
type_keys "$(keys_for "$word")"
read_box
[ "$(box_value text)" = "$word" ] || fail "typed '$(box_value text)', expected '$word'"
type_keys Return
drv search-box-closed || fail "the dialog stays open after a hit"
expect_hit "$first" 5 first-hit
hit="$(state_of highlightStart)"
drv activate >/dev/null
xdotool key F3
expect_state currentArticle="$first"
[ "$(state_of highlightStart)" != "$hit" ] || fail "F3 did not move on in article $first"
expect_hit "$first" 5 same-article
xdotool key F3
expect_hit "$second" 5 next-article

# The phrase clicked on the keyboard picture (the first click replaces the
# selected word): key k stands in row (k - 1) / 9, column (row + 1) * 9 - k.
xdotool key ctrl+w
read_box
px="$(box_value pictureX)"; py="$(box_value pictureY)"
[ "$(box_value pictureWidth)x$(box_value pictureHeight)" = 154x95 ] || fail "picture size"
for key in 7 1 2 0 11 27 2; do
    if [ "$key" = 0 ]; then
        x=76; y=85
    else
        row=$(((key - 1) / 9)); x=$(((((row + 1) * 9) - key) * 17 + 8)); y=$((row * 25 + 12))
    fi
    xdotool mousemove $((px + x)) $((py + y)) click 1
done
xdotool mousemove $((px + 8)) $((py + 85)) click 1  # the strip's left end: nothing
read_box
[ "$(box_value text)" = "$phrase" ] || fail "clicked '$(box_value text)', expected '$phrase'"
type_keys Return
drv search-box-closed || fail "the dialog stays open after a hit"
expect_hit "$after" 7 clicked-phrase
reader_close
expect_reg SearchString "$(stored_hex "$phrase")"

# After a restart: Return in the main window searches again; the box shows
# the string as typed, also with Reverse on.
reader_start
expect_state currentArticle="$after" highlightStart=0
drv key 0x0d
expect_state currentArticle="$after"
[ $(($(state_of highlightEnd) - $(state_of highlightStart))) -eq 7 ] ||
    fail "Return in the main window did not search"
for reverse in off on; do
    [ "$reverse" = on ] && drv command 122 >/dev/null
    drv activate >/dev/null
    xdotool key ctrl+w
    read_box
    [ "$(box_value text)" = "$phrase" ] || fail "Reverse $reverse: box shows '$(box_value text)'"
    xdotool key Escape
    drv search-box-closed
done

# The box takes 33 characters; an emptied box closes the dialog on Return
# without a search or a message, and F3 then does nothing.
drv activate >/dev/null
xdotool key ctrl+w
read_box
type_keys "$(printf 'm %.0s' $(seq 1 34))"
read_box
[ "${#BOX}" -gt 0 ] && [ "$(box_value text)" = "$(printf 'צ%.0s' $(seq 1 33))" ] ||
    fail "the box holds '$(box_value text)'"
type_keys "ctrl+a BackSpace Return"
drv search-box-closed || fail "an empty Return did not close the dialog"
! drv --timeout 500 dialog 'Belvane - 1-10' ok >/dev/null 2>&1 || fail "a message after an empty Return"
before="$(drv state | grep -E '^(currentArticle|topRow|highlightStart)=')"
drv activate >/dev/null
xdotool key F3
drv command 117 >/dev/null
[ "$(drv state | grep -E '^(currentArticle|topRow|highlightStart)=')" = "$before" ] ||
    fail "F3 with an empty search string changed the view"
reader_close
