# Two books in one prefix: the sample book's reader and belvane_scale.exe, a
# generated book of another publisher with 16,383 articles (about 27 MB of
# stored text). Each has its own window, settings key, bookmarks and
# position, and a second start of each hands over to its own window; the
# About box of the second shows its own title, version and copyright. The
# large book wraps at its own last article, finds a word in its last article
# but one, opens its chooser with every entry, keeps a bookmark above 292 across a
# restart and searches the whole book for a word it does not hold.
# Then belvane_twin.exe, a small book of a third publisher under the sample
# book's own short title, runs beside the sample book's reader: the window
# class holds the publisher, so each keeps its own window and a second start
# of each hands over to its own.
SCALE_EXE="$E2E_ROOT/build/win/belvane_scale.exe"
SCALE_BOOK_DIR="$E2E_ROOT/build/win/scale-book"
TWIN_EXE="$E2E_ROOT/build/win/belvane_twin.exe"
TWIN_BOOK_DIR="$E2E_ROOT/build/win/twin-book"
[ -f "$SCALE_EXE" ] || fail "missing $SCALE_EXE: scripts/build.sh win"
[ -f "$TWIN_EXE" ] || fail "missing $TWIN_EXE: scripts/build.sh win"
# identity NAME [DIR]: a macro of the book's generated identity header.
identity() {
    sed -n "s/^#define $1 \"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p" \
        "${2:-$SCALE_BOOK_DIR}/book_identity_generated.h"
}
scale_title="$(identity BOOK_SHORT_TITLE)"
scale_class="$(identity BOOK_PUBLISHER)\\$scale_title"
scale_articles="$(identity BOOK_ARTICLE_COUNT)"
scale_key="HKCU\\Software\\$scale_class"
[ "$scale_articles" -gt 292 ] && [ "$scale_title" != "Belvane - 1-10" ] ||
    fail "the scale book is not another, larger book: '$scale_title', $scale_articles articles"
# The one article that holds "QXJZV", as the generated source has it.
marked="$(awk '/^@article /{ n++ } /QXJZV/{ print n; exit }' "$E2E_ROOT/build/win/book-source/scale.book")"
[ "${marked:-0}" -gt 292 ] || fail "no article of the scale book holds QXJZV ($marked)"
sections="$("$BOOKC" dump --records --toc "$SCALE_BOOK_DIR" | awk '$3 == 1' | wc -l)"
log "scale book: '$scale_class', $scale_articles articles in $sections sections, QXJZV in $marked, key '$scale_key'"

scale() { drv --class "$scale_class" "$@"; }
scale_value() {
    wine reg query "$scale_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { print $3 }'
}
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

seed_font
wine reg add "$scale_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$scale_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1
# "QXJZV" (capitals keep their order in stored text) is only in article $marked.
wine reg add "$scale_key" /v SearchString /t REG_BINARY /d 51584A5A5600 /f >/dev/null 2>&1 ||
    fail "cannot seed the scale book's settings"

reader_start
scale_start 1
expect_state currentArticle=1
scale expect currentArticle=1

# Stepping wraps at each book's own last article.
scale key 0x25
scale expect currentArticle="$scale_articles"
scale key 0x27
scale expect currentArticle=1
drv key 0x25
expect_state currentArticle=292

# A whole-book search from article 1 finds the word in article $marked.
scale command 117
scale expect currentArticle="$marked"
start="$(scale state | sed -n 's/^highlightStart=//p')"
scale expect highlightEnd=$((start + 5))
scale command 123
scale expect bookmarkChecked=1 bookmarkCount=1
expect_state bookmarkCount=0

# Its About box names it (command 40004), under its own title.
scale post-command 40004
scale dialog-show "$scale_title" >"$GROUP_DIR/about.txt" || fail "no About box under '$scale_title'"
for text in "$(identity BOOK_TITLE)" "$(identity BOOK_VERSION_LABEL)" "$(identity BOOK_COPYRIGHT)"; do
    grep -qxF "65535.text=$text" "$GROUP_DIR/about.txt" || fail "the About box does not show '$text'"
done
scale dialog "$scale_title" cancel >/dev/null

# The chooser lays out every article and section (and the bookmark).
scale post-command 119
rows="$(drv --chooser state | sed -n 's/^tableRows=//p')"
log "chooser: $rows rows"
[ "${rows:-0}" -ge $((scale_articles + sections + 2)) ] || fail "the chooser has $rows rows"
drv --chooser close

# A second start of each book hands over to its own window.
drv activate >/dev/null
run_exe second-start "$READER_EXE"
expect_state lastCommand=119
drv --chooser close
drv command 109
scale activate >/dev/null
run_exe second-start-scale "$SCALE_EXE"
scale expect lastCommand=119
expect_state lastCommand=109 currentArticle=1
drv --chooser close

# Each keeps its own position, article and bookmarks under its own key.
drv move 40 30 600 420
scale move 260 200 640 460
reader_close
scale_close
expect_reg Lesson 0x1
expect_reg Width 0x258
expect_reg Bookmarks 0000
[ "$(scale_value Lesson)" = "$(printf '0x%x' "$marked")" ] || fail "scale Lesson is '$(scale_value Lesson)'"
[ "$(scale_value Width)" = 0x280 ] || fail "scale Width is '$(scale_value Width)'"
[ "$(scale_value Bookmarks)" = "$(printf '%02X%02X0000' $((marked & 255)) $((marked >> 8)))" ] ||
    fail "scale Bookmarks '$(scale_value Bookmarks)'"

# The bookmark above 292 and the article come back after a restart. Four
# tavs in a row are nowhere in the book: the search goes through all of it
# and says so under the book's own title.
wine reg add "$scale_key" /v SearchString /t REG_BINARY /d 7B7B7B7B00 /f >/dev/null 2>&1
scale_start 2
scale expect currentArticle="$marked" bookmarkChecked=1 bookmarkCount=1
scale post-command 117
answer="$(scale dialog "$scale_title" ok)" || fail "no message under '$scale_title'"
grep -qx 'text=Not Found!' <<<"$answer" || fail "the message box says: $answer"
scale expect currentArticle="$marked"
scale_close

# The twin: the sample book's short title, another publisher, seven articles.
twin_title="$(identity BOOK_SHORT_TITLE "$TWIN_BOOK_DIR")"
twin_publisher="$(identity BOOK_PUBLISHER "$TWIN_BOOK_DIR")"
twin_class="$twin_publisher\\$twin_title"
twin_articles="$(identity BOOK_ARTICLE_COUNT "$TWIN_BOOK_DIR")"
twin_key="HKCU\\Software\\$twin_class"
[ "$twin_title" = "Belvane - 1-10" ] && [ "$twin_publisher" != Quorvale ] &&
    [ "$twin_articles" -lt 292 ] ||
    fail "the twin is not another publisher's book of the same short title: '$twin_class'"
log "twin book: '$twin_class', $twin_articles articles, key '$twin_key'"
twin() { drv --class "$twin_class" "$@"; }
twin_value() {
    wine reg query "$twin_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { print $3 }'
}
twin_start() {
    timeout 180 wine "$TWIN_EXE" >"$GROUP_DIR/twin-$1.log" 2>&1 &
    TWIN_PID=$!
    twin wait-ready >/dev/null || fail "the twin reader's window did not come up"
    kill -0 "$TWIN_PID" 2>/dev/null || fail "the twin reader handed over instead of starting"
}
twin_close() {
    twin close >/dev/null || fail "closing the twin reader"
    local status=0
    wait "$TWIN_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the twin reader exited with $status"
}
wine reg add "$twin_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$twin_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1 ||
    fail "cannot seed the twin book's settings"

# Started while the sample book's reader runs, the twin comes up in a window
# of its own with the same title: two windows named "Belvane - 1-10".
reader_start
drv key 0x27
expect_state currentArticle=2
twin_start 1
twin expect currentArticle=1
windows="$(xdotool search --onlyvisible --name '^Belvane - 1-10$' | wc -l)"
[ "$windows" -eq 2 ] || fail "$windows windows named 'Belvane - 1-10', expected 2"
# Each steps and wraps in its own book.
twin key 0x25
twin expect currentArticle="$twin_articles"
expect_state currentArticle=2
drv key 0x25
expect_state currentArticle=1
twin expect currentArticle="$twin_articles"

# A second start of each hands over to its own window only.
twin_last="$(twin state | sed -n 's/^lastCommand=//p')"
drv activate >/dev/null
run_exe second-start-sample "$READER_EXE"
expect_state lastCommand=119
twin expect lastCommand="$twin_last"
drv --chooser close
drv command 109
twin activate >/dev/null
run_exe second-start-twin "$TWIN_EXE"
twin expect lastCommand=119
expect_state lastCommand=109 currentArticle=2
drv --chooser close
twin command 109
twin expect lastCommand=109 currentArticle=1

# Each keeps its own article and window size under its own key.
drv move 40 30 600 420
twin move 300 220 560 400
reader_close
twin_close
expect_reg Width 0x258
[ "$(twin_value Width)" = 0x230 ] || fail "twin Width is '$(twin_value Width)'"
[ "$(twin_value Lesson)" = 0x1 ] || fail "twin Lesson is '$(twin_value Lesson)'"
