# A book at the format's limit: belvane_scale.exe holds 16,383 articles,
# whose table of contents (about 0.5 MB) takes several resources. It starts
# and paints its first article; its chooser lays out every entry across the
# resources, and every section opens (clicked from the bottom of the tree
# up); the last article is the tree's last row and a click on it opens it;
# a bookmark of article 16,383 survives a restart and leads the chooser's
# tree; stepping wraps at both ends; Find All of a common word stops at its
# cap of 10,000 rows.
SCALE_EXE="$E2E_ROOT/build/win/belvane_scale.exe"
SCALE_BOOK_DIR="$E2E_ROOT/build/win/scale-book"
[ -f "$SCALE_EXE" ] || fail "missing $SCALE_EXE: scripts/build.sh win"
identity() {
    sed -n "s/^#define $1 \"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p" \
        "$SCALE_BOOK_DIR/book_identity_generated.h"
}
scale_title="$(identity BOOK_SHORT_TITLE)"
scale_class="$(identity BOOK_PUBLISHER)\\$scale_title"
scale_articles="$(identity BOOK_ARTICLE_COUNT)"
scale_key="HKCU\\Software\\$scale_class"
[ "$scale_articles" = 16383 ] || fail "the scale book has $scale_articles articles, not 16,383"
last_id=$((0x4000 + scale_articles))

scale() { drv --class "$scale_class" "$@"; }
value_of() { sed -n "s/^$1=//p" <<<"$2" | head -n 1; }
scale_start() {
    timeout 180 wine "$SCALE_EXE" >"$GROUP_DIR/scale-$1.log" 2>&1 &
    SCALE_PID=$!
    scale wait-ready >/dev/null || fail "the scale reader's window did not come up"
}
scale_close() {
    scale close >/dev/null || fail "closing the scale reader"
    local status=0
    wait "$SCALE_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the scale reader exited with $status"
}
scale_value() {
    wine reg query "$scale_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$1 == n { print $3 }'
}

# The table of contents as bookc joins its resources: "ID STYLE LEVEL TITLE".
toc="$("$BOOKC" dump --records --toc "$SCALE_BOOK_DIR")" || fail "bookc cannot dump the table"
parts="$(ls "$SCALE_BOOK_DIR" | grep -c '^327[0-9][0-9]\.bin$')"
entries="$(wc -l <<<"$toc")"
sections="$(awk '$3 == 1' <<<"$toc" | wc -l)"
log "table of contents: $entries entries, $sections sections, in $parts resources"
[ "$parts" -ge 2 ] || fail "the table of contents is in $parts resource"
[ "$entries" -eq $((scale_articles + sections)) ] || fail "$entries entries"
[ "$(tail -1 <<<"$toc" | cut -d' ' -f1)" = "$(printf '%04X' "$last_id")" ] ||
    fail "the table's last entry is not article $scale_articles"

wine reg delete "$scale_key" /f >/dev/null 2>&1 || true
wine reg add "$scale_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$scale_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1 ||
    fail "cannot seed the scale book's settings"

# Start-up to the first paint (timed as a benchmark does it, not judged).
painted="$(scale time-first-paint "$SCALE_EXE" 1)" || fail "the scale reader did not paint"
log "first paint of the scale book: $painted ms"

scale_start 1
scale expect currentArticle=1
# A tall window makes a tall chooser: fewer pages to open.
scale move 0 0 1000 760 >/dev/null

# One read of the chooser's state; cv NAME gives a value of it.
chooser_read() { drv --chooser state >"$GROUP_DIR/chooser.txt" || fail "no chooser state"; }
cv() { sed -n "s/^$1=//p" "$GROUP_DIR/chooser.txt"; }
open_chooser() {
    local from
    from="$(date +%s%N)"
    scale post-command 119 >/dev/null
    drv --chooser expect visible=1 >/dev/null || fail "the chooser did not open"
    log "the chooser opened in $((($(date +%s%N) - from) / 1000000)) ms"
}

# pick_row I: a real click in the middle of drawn row I's text (a pick
# closes the chooser, so it is not a message the driver could wait on).
pick_row() {
    xdotool mousemove $(($(cv clientScreenX) + $(cv "row$1X") + $(cv "row$1Width") / 2)) \
        $(($(cv clientScreenY) + $(cv "row$1Y") + $(cv "row$1Height") / 2)) click 1
}

# Every section opened: from the end of the tree up, the drawn closed
# sections clicked (real clicks) from the bottom row to the top one (opening a section
# moves only the rows below it), then the tree scrolled up by as many
# section rows as the area holds less one (the scroll bar's thumb moved).
open_chooser
chooser_read
rows="$(cv tableRows)"
log "chooser: $rows rows, $(cv visibleRows) shown"
[ "$rows" -ge "$entries" ] || fail "the chooser laid out $rows rows for $entries entries"
drv --chooser key 0x23 >/dev/null
chooser_read
section_height="$(cv row0Height)"
step=$(($(cv viewHeight) / section_height - 1))
[ "$step" -ge 1 ] || fail "the chooser's area holds no two section rows"
clicks=0
while :; do
    chooser_read
    # Real clicks are input in the chooser's queue, and the probe may be
    # answered before it: the page's clicks must all be taken first.
    if [ "$(cv openSections)" != "$clicks" ]; then
        drv --chooser expect openSections="$clicks" >/dev/null || fail "the clicked sections did not open"
        chooser_read
    fi
    last_clicked=0
    for ((i = $(cv rowsDrawn) - 1; i >= 0; i--)); do
        id="$(cv "row${i}Id")"
        style="$(cv "row${i}Style")"
        if [ "$id" -ge $((0x8000)) ] && [ "$((style & 0x40))" -eq 0 ] && [ "$id" != "$last_clicked" ]; then
            pick_row "$i"
            last_clicked="$id"
            clicks=$((clicks + 1))
        fi
    done
    top="$(cv topRow)"
    [ "$top" -eq 0 ] && break
    drv --chooser vscroll 4 $((top > step ? top - step : 0)) >/dev/null  # SB_THUMBPOSITION
done
drv --chooser expect openSections="$clicks" >/dev/null || fail "the clicked sections did not open"
chooser_read
log "opened $clicks sections: $(cv visibleRows) of $(cv tableRows) rows shown, $(cv openSections) open"
[ "$clicks" -eq "$sections" ] || fail "$clicks sections clicked, $sections in the book"
[ "$(cv visibleRows)" -eq "$(cv tableRows)" ] || fail "not every row is shown"
[ "$(cv openSections)" -ge "$sections" ] || fail "$(cv openSections) sections open"

# The last article is the tree's last row; a click on it opens it.
drv --chooser key 0x23 >/dev/null
chooser_read
[ "$(cv topRow)" -eq "$(cv maxTopRow)" ] || fail "End did not reach the end"
i=$(($(cv rowsDrawn) - 1))
[ "$(cv "row${i}Id")" -eq "$last_id" ] || fail "the last row is entry $(cv "row${i}Id")"
pick_row "$i"
drv --timeout 20000 --chooser wait-closed >/dev/null || fail "the chooser stays open after the pick"
scale expect currentArticle="$scale_articles"

# Stepping wraps at both ends.
scale key 0x27
scale expect currentArticle=1
scale key 0x25
scale expect currentArticle="$scale_articles"

# A bookmark of article 16,383, kept over a restart.
scale command 123
scale expect bookmarkChecked=1 bookmarkCount=1
scale_close
[ "$(scale_value Bookmarks)" = "$(printf '%02X%02X0000' $((scale_articles & 255)) $((scale_articles >> 8)))" ] ||
    fail "Bookmarks '$(scale_value Bookmarks)'"
[ "$(scale_value Lesson)" = "$(printf '0x%x' "$scale_articles")" ] || fail "Lesson '$(scale_value Lesson)'"
scale_start 2
scale expect currentArticle="$scale_articles" bookmarkChecked=1 bookmarkCount=1
# The bookmarks section leads the tree, with the copy of article 16,383.
open_chooser
chooser_read
[ "$(cv row0Id)" -eq $((0x8877)) ] && [ "$(cv row1Id)" -eq "$last_id" ] ||
    fail "the tree starts with $(cv row0Id), $(cv row1Id)"
pick_row 1
drv --timeout 20000 --chooser wait-closed >/dev/null || fail "the chooser stays open after the pick"
scale expect currentArticle="$scale_articles" bookmarkChecked=1

# Find All of a word in nearly every article stops at its cap.
scale key 0x27
scale expect currentArticle=1
scale post-command 116
scale search-box >/dev/null || fail "the search dialog is not open"
scale dialog-chars "$scale_title" 1013 05E9 05DC >/dev/null || fail "cannot type into the box"
scale dialog-post-click "$scale_title" 1014 >/dev/null
scale search-box-closed || fail "the dialog stays open after Find All"
results="$(scale results)" || fail "no results window"
log "$(tr '\n' ' ' <<<"$results" | cut -c1-300)"
[ "$(value_of count "$results")" = 10000 ] || fail "$(value_of count "$results") rows"
case "$(value_of status "$results")" in
    "10000 hits in "*" articles; the search stopped after the first 10000") ;;
    *) fail "status '$(value_of status "$results")'" ;;
esac
scale_close
