# Find All: a phrase typed in the search dialog, Ctrl+Return, and the
# "Search Results" window lists every occurrence that bookc's dump of the
# book holds (its list read from outside with LVM_GETITEMCOUNT); End and
# Return go to the last one, F3 goes on from there, a double click takes a
# row, Escape closes the window; a string found nowhere says "Not Found!"; a single letter stops
# at 10,000 rows and says so. The list is laid out right to left; a row's
# text is its paragraph's words in reading order, also where the hit cuts
# a number (read from the list and by Tesseract), and the hit is drawn in
# its own colour.
seed_font
for n in $(seq 1 292); do
    "$BOOKC" dump --article "$n" "$BOOK_DIR" >"$GROUP_DIR/article-$n.txt"
done

# occurrences TEXT: "TOTAL ARTICLES FIRST LAST SECOND": how often the dumps
# hold TEXT, in how many articles, and the articles of the first, the last
# and the second occurrence in book order.
occurrences() {
    python3 - "$GROUP_DIR" "$1" <<'PY'
import sys
folder, text = sys.argv[1], sys.argv[2]
counts = {n: open(f"{folder}/article-{n}.txt", encoding="utf-8").read().count(text)
          for n in range(1, 293)}
found = [n for n in counts if counts[n]]
rows = [n for n in found for _ in range(counts[n])] + [0, 0]
print(len(rows) - 2, len(found), rows[0], rows[-3], rows[1])
PY
}

# heading_record N: article N's heading (style D1; an upper heading, DC,
# may stand above it), which the rows show as the article's title.
heading_record() {
    "$BOOKC" dump --records --article "$1" "$BOOK_DIR" | sed -n 's/^D1 [0-9A-F]* //p' | head -n 1
}
results_value() { sed -n "s/^$1=//p" <<<"$RESULTS"; }
read_results() { RESULTS="$(drv results "$@")" || fail "no results window"; }
# Strips the right-to-left marks that the list's cells carry.
plain() { sed 's/\xe2\x80\x8f//g' <<<"$1"; }
# in_article N TEXT: TEXT, without the "..." of a cut at its ends, is a
# stretch of article N's dump (its paragraphs in reading order).
in_article() {
    python3 - "$GROUP_DIR/article-$1.txt" "$2" <<'PY'
import sys
text = sys.argv[2].removeprefix("...").removesuffix("...")
sys.exit(0 if text and text in open(sys.argv[1], encoding="utf-8").read() else 1)
PY
}

# cut_number: "DIGITS ARTICLE NUMBER": the first two digits, in book order,
# whose first occurrence lies inside a longer number; its article, and that
# number.
cut_number() {
    python3 - "$GROUP_DIR" <<'PY'
import re, sys
texts = [open(f"{sys.argv[1]}/article-{n}.txt", encoding="utf-8").read() for n in range(1, 293)]
for digits in (f"{n}" for n in range(10, 100)):
    for n, text in enumerate(texts, 1):
        at = text.find(digits)
        if at < 0:
            continue
        number = next(m for m in re.finditer(r"[0-9]+", text) if m.start() <= at < m.end())
        if len(number.group()) > len(digits):
            print(digits, n, number.group())
            sys.exit(0)
        break
sys.exit(1)
PY
}

# hit_colour SHOT X Y W H: "COLOURED GREY": in that part of the screenshot,
# the pixels of a colour (the hit's, the system's highlight colour, and its
# smoothed edges) and the dark grey ones of the rest of the text.
hit_colour() {
    python3 - "$@" <<'PY'
import subprocess, sys
shot, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
raw = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8",
                      "rgb:-"], capture_output=True, check=True).stdout
pixels = [raw[i:i + 3] for i in range(0, len(raw) - 2, 3)]
coloured = sum(1 for p in pixels if max(p) - min(p) > 60)
grey = sum(1 for p in pixels if max(p) - min(p) < 10 and max(p) < 160)
print(coloured, grey)
PY
}

phrase="זאב כתב"
missing="צצצצ"
letter="ו"
read -r total articles first last second <<<"$(occurrences "$phrase")"
log "'$phrase': $total times in $articles articles, $first to $last"
[ "$total" -ge 3 ] && [ "$first" != "$last" ] && [ "$second" != "$first" ] ||
    fail "'$phrase' is not where the test needs it"
read -r letters _ <<<"$(occurrences "$letter")"
[ "$letters" -gt 10000 ] || fail "'$letter' occurs only $letters times"

reader_start
drv activate >/dev/null
xdotool key ctrl+w
drv search-box >/dev/null || fail "the search dialog is not open"
type_keys "$(keys_for "$phrase") ctrl+Return"
drv search-box-closed || fail "the dialog stays open after Find All"
read_results 0
log "$(tr '\n' ' ' <<<"$RESULTS")"
[ "$(results_value count)" = "$total" ] || fail "$(results_value count) rows, $total expected"
[ "$(results_value ownerData)" = 1 ] || fail "the list is not virtual"
[ "$(results_value ownerIsReader)" = 1 ] || fail "the window is not owned by the reader"
[ "$(results_value status)" = "$total hits in $articles articles" ] ||
    fail "status '$(results_value status)'"
[ "$(results_value selected)" = 0 ] || fail "the first row is not selected"
[ "$(plain "$(results_value title)")" = "$(heading_record "$first")" ] ||
    fail "row 0's title '$(results_value title)', article $first's '$(heading_record "$first")'"
row0="$(plain "$(results_value text)")"
grep -qF "$phrase" <<<"$row0" || fail "row 0 '$row0' lacks the phrase"
in_article "$first" "$row0" || fail "row 0 '$row0' is not in article $first's reading order"
# Right to left: the article's column on the right of the text's.
[ "$(results_value listRightToLeft)" = 1 ] || fail "the list is not laid out right to left"
[ "$(results_value titleX)" -ge $(($(results_value textX) + $(results_value textWidth))) ] ||
    fail "the article column (x $(results_value titleX)) is not right of the text (x $(results_value textX))"
expect_state currentArticle=1 highlightStart=0 highlightEnd=0

# End and Return: the last hit, shown as Search Again shows one; the window
# stays open with the keyboard on its list.
import -window root "$GROUP_DIR/results.png"
# Under openbox the main window keeps the focus as the dialog closes (Wine
# hands it the X focus after the results window has asked for it).
xdotool windowactivate --sync "$(xdotool search --sync --onlyvisible --name '^Search Results$' |
    tail -1)" >/dev/null 2>&1 || true
xdotool key --delay 100 End Return
expect_state currentArticle="$last"
state="$(drv state)"
sv() { sed -n "s/^$1=//p" <<<"$state"; }
[ $(($(sv highlightEnd) - $(sv highlightStart))) -eq 7 ] || fail "no 7-byte highlight"
# The hit's line on top, or the view as far down as it goes.
[ "$(sv topRow)" = "$(sv maxTopRow)" ] ||
    { [ "$(sv highlightStart)" -ge "$(sv topLineOffset)" ] &&
        [ "$(sv highlightStart)" -le $(($(sv topLineOffset) + $(sv topLineLength))) ]; } ||
    fail "the hit is not on the top line"
grep -qF "$phrase" "$GROUP_DIR/article-$last.txt" || fail "article $last lacks the phrase"
read_results $((total - 1))
[ "$(results_value focused)" = $((total - 1)) ] || fail "the last row is not focused"
[ "$(plain "$(results_value title)")" = "$(heading_record "$last")" ] ||
    fail "the last row's title '$(results_value title)', article $last's '$(heading_record "$last")'"
hit="$(state_of highlightStart)"

# F3 from the results window goes on after the hit taken: round the book
# to the first occurrence.
xdotool key F3
expect_state currentArticle="$first"
[ "$(state_of highlightStart)" != "$hit" ] || fail "F3 did not move on"
# A double click on the second row: its article, and the window stays.
read_results 1
xdotool mousemove $(($(results_value rowX) + $(results_value rowWidth) / 2)) \
    $(($(results_value rowY) + $(results_value rowHeight) / 2)) click --repeat 2 --delay 80 1
expect_state currentArticle="$second"
[ $(($(state_of highlightEnd) - $(state_of highlightStart))) -eq 7 ] || fail "no 7-byte highlight"
read_results
[ "$(results_value selected)" = 1 ] || fail "the second row is not selected"
xdotool key Escape
drv results-closed || fail "Escape did not close the results window"
expect_state currentArticle="$second"

# Found nowhere: "Not Found!" over the dialog, which stays open.
drv activate >/dev/null
xdotool key ctrl+w
drv search-box >/dev/null || fail "the search dialog is not open"
type_keys "ctrl+a $(keys_for "$missing") ctrl+Return"
answer="$(drv dialog 'Belvane - 1-10' ok)" || fail "no message box"
grep -qx 'text=Not Found!' <<<"$answer" || fail "the message box says: $answer"
box="$(drv search-box)" || fail "the dialog closed after Not Found!"
grep -qx "text=$missing" <<<"$box" || fail "the box holds: $box"
! drv --timeout 300 results >/dev/null 2>&1 || fail "a results window for a string found nowhere"

# A single letter through the Find All button: 10,000 rows, and it says so.
type_keys "ctrl+a $(keys_for "$letter")"
drv dialog-click 'Belvane - 1-10' 1014 >/dev/null || fail "no Find All button"
drv search-box-closed || fail "the dialog stays open after Find All"
read_results
log "$(results_value status)"
[ "$(results_value count)" = 10000 ] || fail "$(results_value count) rows for '$letter'"
case "$(results_value status)" in
    "10000 hits in "*" articles; the search stopped after the first 10000") ;;
    *) fail "status '$(results_value status)'" ;;
esac

# Two digits that cut a number: the row reads the whole number in its
# order, in the list's text and on the screen, and the hit is drawn in the
# highlight colour in a row that is not selected.
read -r digits numbered number <<<"$(cut_number)"
[ -n "$number" ] || fail "no two digits that cut a number"
log "'$digits' first in $number, article $numbered"
drv activate >/dev/null
xdotool key ctrl+w
drv search-box >/dev/null || fail "the search dialog is not open"
type_keys "ctrl+a $(sed 's/./& /g' <<<"$digits") ctrl+Return"
drv search-box-closed || fail "the dialog stays open after Find All"
read_results 0
row0="$(plain "$(results_value text)")"
log "row 0: $row0"
grep -qF "$number" <<<"$row0" || fail "row 0 '$row0' does not read $number"
in_article "$numbered" "$row0" || fail "row 0 '$row0' is not in article $numbered's reading order"
import -window root "$GROUP_DIR/digits.png"
convert "$GROUP_DIR/digits.png" -crop \
    "$(results_value textWidth)x$(results_value rowHeight)+$(results_value textX)+$(results_value rowY)" \
    +repage -colorspace Gray -resize 300% "$GROUP_DIR/digits-row0.png"
read="$(tesseract "$GROUP_DIR/digits-row0.png" - -l heb --psm 7 2>/dev/null | tr -d '\n')"
log "row 0 read: $read"
grep -qF "$number" <<<"$(tr -cd '0-9 ' <<<"$read")" || fail "the screen shows '$read', not $number"
# Rows 1 to 5 are not selected: their hits in colour, the rest grey.
read_results 5
bottom=$(($(results_value rowY) + $(results_value rowHeight)))
read_results 1
read -r coloured grey <<<"$(hit_colour "$GROUP_DIR/digits.png" "$(results_value textX)" \
    "$(results_value rowY)" "$(results_value textWidth)" $((bottom - $(results_value rowY))))"
log "rows 1 to 5: $coloured pixels in colour, $grey grey"
[ "$coloured" -ge 50 ] && [ "$grey" -ge 250 ] || fail "the hits are not drawn in their own colour"
reader_close
