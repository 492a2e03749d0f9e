# The whole-book search on the scale book (belvane_scale.exe, 16,383
# articles) walks the articles on worker threads, and the window keeps
# answering during Search Again from article 1 to a word only in its last
# article but one while the driver asks it with WM_NULL one call after another (the
# longest wait printed); Find All of a phrase lists as many rows as bookc's
# dumps hold it. On a slow machine (the reader on one core, which six busy
# loops share with it) the window still answers, and the walk shows its
# progress: Esc stops Find All and leaves the rows found so far, saying so;
# "Stop" ends a search from the dialog and leaves the place and the dialog
# as they were; another search asked for and the reader closed during a
# walk end it cleanly, its settings kept.
SCALE_EXE="$E2E_ROOT/build/win/belvane_scale.exe"
SCALE_BOOK_DIR="$E2E_ROOT/build/win/scale-book"
[ -f "$SCALE_EXE" ] || fail "missing $SCALE_EXE: scripts/build.sh win"
identity() {
    sed -n "s/^#define $1 \"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p" \
        "$SCALE_BOOK_DIR/book_identity_generated.h"
}
# The window's class is the publisher and the short title.
scale_title="$(identity BOOK_SHORT_TITLE)"
scale_class="$(identity BOOK_PUBLISHER)\\$scale_title"
scale_articles="$(identity BOOK_ARTICLE_COUNT)"
scale_key="HKCU\\Software\\$scale_class"
[ "$scale_articles" -gt 292 ] || fail "the scale book has $scale_articles articles"

scale() { drv --class "$scale_class" "$@"; }
value_of() { sed -n "s/^$1=//p" <<<"$2" | head -n 1; }
# scale_start NAME [PREFIX...]: the scale reader, started through PREFIX.
scale_start() {
    local name="$1"
    shift
    timeout 180 "$@" wine "$SCALE_EXE" >"$GROUP_DIR/scale-$name.log" 2>&1 &
    SCALE_PID=$!
    scale wait-ready >/dev/null || fail "the scale reader's window did not come up"
}
scale_close() {
    scale close >/dev/null || fail "closing the scale reader"
    local status=0
    wait "$SCALE_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the scale reader exited with $status"
}
# Unicode Hebrew letters in hexadecimal, as the driver types them into the box.
phrase="קערה יחד"
phrase_units="05E7 05E2 05E8 05D4 0020 05D9 05D7 05D3"
missing_units="05EA 05EA 05EA 05EA"  # four tavs: nowhere in the book
open_search() {
    scale post-command 116
    scale search-box >/dev/null || fail "the search dialog is not open"
}
type_box() {
    # shellcheck disable=SC2086
    scale dialog-chars "$scale_title" 1013 $1 >/dev/null || fail "cannot type into the box"
}
read_results() { RESULTS="$(scale results)" || fail "no results window"; }

total="$("$BOOKC" dump --all "$SCALE_BOOK_DIR" | grep -o "$phrase" | wc -l)"
# The articles that hold it, and the one article that holds "QXJZV", as the
# generated source has them (a paragraph is one line of it).
source_book="$E2E_ROOT/build/win/book-source/scale.book"
holding="$(awk -v p="$phrase" '/^@article /{ n++ } index($0, p) { seen[n] = 1 } END { print length(seen) }' "$source_book")"
marked="$(awk '/^@article /{ n++ } /QXJZV/{ print n; exit }' "$source_book")"
log "'$phrase': $total times in $holding articles of the scale book; QXJZV in article $marked"
[ "$total" -ge 10 ] && [ "$total" -lt 10000 ] || fail "'$phrase' is not where the test needs it"
[ "${marked:-0}" -gt 3 ] || fail "no article of the scale book holds QXJZV"

seed_font
wine reg add "$scale_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$scale_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1
# "QXJZV" (capitals keep their order in stored text) is only in article $marked.
wine reg add "$scale_key" /v SearchString /t REG_BINARY /d 51584A5A5600 /f >/dev/null 2>&1 ||
    fail "cannot seed the scale book's settings"

# Every core: Search Again from article 1 to article $marked, the window asked
# with WM_NULL meanwhile; Find All of the phrase lists every row that the
# dumps hold.
scale_start all
pinged="$(scale ping-during-command 117 article="$marked")" || fail "the window did not answer"
log "every core, Search Again to article $marked, asked with WM_NULL: $(tr '\n' ' ' <<<"$pinged")"
open_search
type_box "$phrase_units"
scale dialog-post-click "$scale_title" 1014 >/dev/null
scale search-box-closed || fail "the dialog stays open after Find All"
read_results
log "$(tr '\n' ' ' <<<"$RESULTS")"
[ "$(value_of count "$RESULTS")" = "$total" ] || fail "$(value_of count "$RESULTS") rows, $total expected"
[ "$(value_of status "$RESULTS")" = "$total hits in $holding articles" ] ||
    fail "status '$(value_of status "$RESULTS")'"
scale_close

# A slow machine: one core, shared with six busy loops (each ends by
# itself after ninety seconds, should the group fail before it ends them).
hogs=()
for _ in 1 2 3 4 5 6; do
    taskset -c 0 timeout 90 sh -c 'while :; do :; done' &
    hogs+=($!)
done
wine reg add "$scale_key" /v SearchString /t REG_BINARY /d 51584A5A5600 /f >/dev/null 2>&1
wine reg add "$scale_key" /v Lesson /t REG_DWORD /d 1 /f >/dev/null 2>&1
scale_start slow taskset -c 0
scale expect currentArticle=1
pinged="$(scale ping-during-command 117 article="$marked")" || fail "the window did not answer"
log "slow, Search Again to article $marked, asked with WM_NULL: $(tr '\n' ' ' <<<"$pinged")"
[ "$(value_of progressShown "$pinged")" = 1 ] || fail "the slow walk showed no progress"
[ "$(value_of pings "$pinged")" -ge 3 ] || fail "the window did not answer during the walk"
scale command 110
scale command 110
scale expect currentArticle=$((marked - 2))

# Esc stops Find All: the rows found so far, and a note.
open_search
type_box "$phrase_units"
scale dialog-post-click "$scale_title" 1014 >/dev/null
stopped="$(scale stop-walk esc)" || fail "Find All showed no progress or did not stop"
log "slow Find All, Esc: $(tr '\n' ' ' <<<"$stopped")"
scale search-box-closed || fail "the dialog stays open after a stopped Find All"
read_results
log "$(tr '\n' ' ' <<<"$RESULTS")"
status="$(value_of status "$RESULTS")"
count="$(value_of count "$RESULTS")"
[[ "$status" == "$count hits in "*"; the search was stopped" ]] || fail "status '$status'"
[ "$count" -lt "$total" ] || fail "a stopped Find All lists all $count rows"

# "Stop" ends a search from the dialog: no message, the dialog and the place stay.
open_search
type_box "$missing_units"
scale dialog-post-click "$scale_title" 1 >/dev/null
stopped="$(scale stop-walk stop)" || fail "the search showed no progress or did not stop"
log "slow search from the dialog, Stop: $(tr '\n' ' ' <<<"$stopped")"
[ "$(value_of button "$stopped")" = Stop ] || fail "the button says '$(value_of button "$stopped")'"
scale search-box >/dev/null || fail "the dialog closed after a stopped search"
dialogs="$(scale dialogs)"
[ "$(grep -c '^dialog=' <<<"$dialogs")" = 1 ] || fail "after Stop the reader shows: $dialogs"
scale expect currentArticle=$((marked - 2))
scale dialog "$scale_title" cancel >/dev/null || fail "the search dialog does not answer"
scale search-box-closed || fail "the dialog does not close"

# Search Again asked again and the reader closed during a walk: a clean end.
closed="$(scale close-during-walk 117)" || fail "the reader did not end"
[ "$(value_of exit "$closed")" = 0 ] || fail "the reader ended with $closed"
wait "$SCALE_PID" || fail "the scale reader exited badly"
lesson="$(wine reg query "$scale_key" /v Lesson 2>/dev/null | tr -d '\r' |
    awk '$1 == "Lesson" { print $3 }')"
[ "$lesson" = "$(printf '0x%x' $((marked - 2)))" ] || fail "Lesson is '$lesson' after closing during a walk"
kill "${hogs[@]}" 2>/dev/null || true
