# Find All: a phrase typed in the search dialog, Ctrl+Return, and the
# "Search Results" window lists every occurrence that bookc's dump of the
# book holds (its list read from outside with LVM_GETITEMCOUNT); End and
# Return go to the last one, F3 goes on from there, a double click takes a
# row, Escape closes the window; a string found nowhere says "Not Found!"; a single letter stops
# at 10,000 rows and says so.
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
grep -qF "«$phrase»" <<<"$(plain "$(results_value text)")" || fail "row 0 does not mark the phrase"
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
reader_close
