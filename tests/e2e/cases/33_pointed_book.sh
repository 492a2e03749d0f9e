# The pointed test book (book/pointed.book) in its own reader,
# belvane_pointed.exe: Hebrew as it is written, stored in the logical form.
# Tesseract reads the unpointed article back from the screen: the Hebrew
# words, and the numbers with points and dashes, the Latin word, the address
# and the percentage the right way round inside the right-to-left lines. The
# pointed article (Genesis 1) is drawn with its marks on its letters: its
# first verse has more ink than the same letters without points, inside the
# same columns, and Tesseract still reads most of its letters. Copy hands
# the pointed article to the clipboard as Rich Text that LibreOffice reads
# back with every mark, word for word as bookc dumps it, and a screen reader
# (MSAA) is told the article's text the same way. The second section's
# title and its article's title are pointed (stored in the logical form):
# the chooser draws them, Tesseract reads their letters (and "1-5" the right
# way round) from its rows, the screen reader is told each with every mark
# (the article's as its bookmark's copy), a click on the pointed section's
# row opens it and the article's own row reads as its copy does,
# and the status bar names the section with its marks; Find All's rows name
# the article by its pointed heading. A search string with points, typed as
# a Hebrew keyboard types it and pasted, finds only the word pointed exactly
# so, and is kept across a restart.
# Both articles are then printed to a real printer (CUPS's PDF queue) and
# read back from the PDF.
POINTED_EXE="$E2E_ROOT/build/win/belvane_pointed.exe"
POINTED_BOOK_DIR="$E2E_ROOT/build/win/pointed-book"
[ -f "$POINTED_EXE" ] || fail "missing $POINTED_EXE: scripts/build.sh win"
identity() {
    sed -n "s/^#define $1 \"\\{0,1\\}\\([^\"]*\\)\"\\{0,1\\}\$/\\1/p" \
        "$POINTED_BOOK_DIR/book_identity_generated.h"
}
# The window's class is the publisher and the short title; its title and
# its dialogs' titles are the short title.
pointed_title="$(identity BOOK_SHORT_TITLE)"
pointed_class="$(identity BOOK_PUBLISHER)\\$pointed_title"
pointed_key="HKCU\\Software\\$pointed_class"
log "pointed book: '$pointed_class', key '$pointed_key'"

pointed() { drv --class "$pointed_class" "$@"; }
pointed_start() {
    timeout 120 wine "$POINTED_EXE" >"$GROUP_DIR/pointed-$1.log" 2>&1 &
    POINTED_PID=$!
    pointed wait-ready >/dev/null || fail "the pointed book's reader did not come up"
}
pointed_close() {
    pointed close >/dev/null || fail "closing the pointed book's reader"
    local status=0
    wait "$POINTED_PID" || status=$?
    [ "$status" -eq 0 ] || fail "the pointed book's reader exited with $status"
}
# ocr_view OUT LANG: the whole view, 2x and grey, read by Tesseract.
ocr_view() {
    local out="$GROUP_DIR/$1" state x y w h
    state="$(pointed state)"
    value() { sed -n "s/^$1=//p" <<<"$state"; }
    x=$(($(value clientScreenX) + $(value viewLeft)))
    y=$(($(value clientScreenY) + $(value viewTop)))
    w=$(value viewWidth)
    h=$(value viewHeight)
    import -window root "$out.png"
    convert "$out.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -resize 200% \
        "$out.crop.png"
    tesseract "$out.crop.png" - -l "$2" --psm 6 2>/dev/null | tee "$out.txt" | tr '\n' ' '
}

wine reg add "$pointed_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$pointed_key" /v FontSize /t REG_DWORD /d 16 /f >/dev/null 2>&1 ||
    fail "cannot seed the pointed book's font"
# The search string "ראשית", stored as the search box stores it (visual order).
wine reg add "$pointed_key" /v SearchString /t REG_BINARY /d 7B6A7A617900 /f >/dev/null 2>&1 ||
    fail "cannot seed the search string"

pointed_start 1
pointed expect currentArticle=1
read="$(ocr_view numbers heb+eng)"
log "article 1 read: $read"
for word in 1948-1950 3.14 iPhone www.example.org 50%; do
    grep -qF -- "$word" "$GROUP_DIR/numbers.txt" || fail "'$word' is not read the right way round"
done
for wrong in 1950-1948 14.3 enohPi; do
    ! grep -qF -- "$wrong" "$GROUP_DIR/numbers.txt" || fail "'$wrong' read: in visual order"
done
expected="$("$BOOKC" dump --article 1 "$POINTED_BOOK_DIR" | tr '\n' ' ')"
similar "$read" "$expected" 0.8 || fail "the Hebrew words of article 1 are not on the screen"

# Search Again finds the unpointed string in the pointed heading of article 2
# (בְּרֵאשִׁית: from its resh, byte 10, to the end of its tav), highlighted
# in yellow, then in the first verse, whose word also has cantillation.
pointed command 117
pointed expect currentArticle=2 highlightStart=10 highlightEnd=26
import -window root "$GROUP_DIR/hit.png"
yellow="$(convert "$GROUP_DIR/hit.png" -fill black +opaque '#FFFF00' -fill white -opaque '#FFFF00' \
    -format '%[fx:int(mean*w*h)]' info:)"
log "the hit's highlight: $yellow yellow pixels"
[ "$yellow" -gt 100 ] || fail "the hit is not highlighted"
pointed command 117
first="$(pointed state | sed -n 's/^highlightStart=//p')"
pointed expect currentArticle=2
[ "$first" -gt 26 ] || fail "Search Again did not go on to the first verse ($first)"
pointed key 0x24 >/dev/null

# Genesis 1: its heading and verses, with their points.
pointed expect currentArticle=2
read="$(ocr_view genesis heb)"
log "article 2 read: $read"
unpointed="$("$BOOKC" dump --article 2 "$POINTED_BOOK_DIR" |
    python3 -c 'import sys, unicodedata; print("".join(c for c in sys.stdin.read() if not unicodedata.combining(c)))')"
similar "$read" "$unpointed" 0.6 || fail "the letters of Genesis 1 are not on the screen"

CLIP_DIR="$GROUP_DIR/clip"
mkdir -p "$CLIP_DIR"
pointed command 40007 >/dev/null
pointed expect lastCommand=40007
clip_out text/rtf "$CLIP_DIR/copy.rtf"
grep -q '\\u1468' "$CLIP_DIR/copy.rtf" || fail "no dagesh (\\u1468) in the Rich Text"
rtf_text "$CLIP_DIR/copy.rtf" | tr -d '\r' | grep . >"$CLIP_DIR/copy.txt" || true
# The rule's hyphens and the paragraphs, marks and all.
"$BOOKC" dump --records --article 2 "$POINTED_BOOK_DIR" | python3 -c '
import sys
for line in sys.stdin:
    fields = line.rstrip("\n").split(" ")
    if int(fields[0], 16) & 0x1F == 0x1F:
        print(" ".join(fields[4:]))
    elif int(fields[0], 16) & 7 == 7:
        print("-" * ((int(fields[1], 16) - 160) * 2))
    else:
        print(" ".join(fields[2:]))' >"$CLIP_DIR/copy.expected"
python3 - "$CLIP_DIR/copy.txt" "$CLIP_DIR/copy.expected" <<'PY' || fail "LibreOffice does not read Genesis 1 as bookc dumps it"
import sys
def lines(path):
    return [" ".join(l.split()) for l in open(path, encoding="utf-8-sig").read().splitlines() if l.strip()]
read, expected = lines(sys.argv[1]), lines(sys.argv[2])
if read != expected:
    print(f"    read     {read}\n    expected {expected}")
    sys.exit(1)
PY
log "LibreOffice read Genesis 1 with its marks: $(wc -l <"$CLIP_DIR/copy.txt") lines"

# A screen reader is told the same text (MSAA), marks and all.
timeout 60 wine "$SCREEN_READER_EXE" --class "$pointed_class" main | tr -d '\r' \
    >"$GROUP_DIR/screen-reader.txt" || fail "the screen reader got no object"
python3 - "$GROUP_DIR/screen-reader.txt" <("$BOOKC" dump --article 2 "$POINTED_BOOK_DIR") <<'PY' ||
import sys
told = [l.split("=", 1)[1] for l in open(sys.argv[1], encoding="utf-8")
        if l.startswith("value") and not l.startswith("valueLines=")]
if " ".join(told).split() != open(sys.argv[2], encoding="utf-8").read().split():
    print(f"    told {told}")
    sys.exit(1)
PY
    fail "the screen reader is not told Genesis 1 as bookc dumps it"

# A pointed search string: bet with dagesh and qamats, typed character by
# character (a Hebrew layout's keys give the letter and each point), finds
# the first verse's בָּרָ֣א and not the heading's or the verse's בְּ, which
# the letter alone finds first. Search Again comes back to it: the book has
# no other.
pointed_search_window() {
    xdotool search --sync --onlyvisible --name "^$pointed_title\$" | tail -1
}
open_pointed_search() {
    xdotool windowactivate --sync "$(pointed_search_window)" >/dev/null 2>&1 || true
    xdotool key ctrl+w
    pointed search-box >/dev/null || fail "no search dialog in the pointed book's reader"
}
text_bytes="$POINTED_BOOK_DIR/1002.txt"
pointed_hit() { # the hit's bytes of the article text, as UTF-8
    local state hs he
    state="$(pointed state)"
    hs="$(sed -n 's/^highlightStart=//p' <<<"$state")"
    he="$(sed -n 's/^highlightEnd=//p' <<<"$state")"
    python3 -c 'import sys; print(open(sys.argv[1], "rb").read()[int(sys.argv[2]):int(sys.argv[3])].decode("utf-8", "replace"))' \
        "$text_bytes" "$hs" "$he"
}
open_pointed_search
xdotool windowactivate --sync "$(pointed_search_window)" >/dev/null 2>&1 || true
xdotool type --delay 150 "בָּ"
box="$(pointed search-box | sed -n 's/^text=//p')"
[ "$box" = "בָּ" ] || fail "the box holds '$box' after typing, not the pointed letter"
xdotool key Return
pointed search-box-closed || fail "the pointed string found nothing"
pointed expect currentArticle=2
hit="$(pointed_hit)"
log "the pointed string's hit: '$hit'"
[ "$hit" = "בָּ" ] || fail "the hit is '$hit', not the bet with dagesh and qamats"
first="$(pointed state | sed -n 's/^highlightStart=//p')"
python3 - "$text_bytes" "$first" <<'PY' || fail "the hit is not in the first verse's second word"
import sys
text = open(sys.argv[1], "rb").read()
at = int(sys.argv[2])
word = "בָּרָ֣א".encode()
sys.exit(0 if text[at:at + len(word)] == word and text.find("בְּ".encode()) < at else 1)
PY
pointed command 117
[ "$(pointed state | sed -n 's/^highlightStart=//p')" = "$first" ] ||
    fail "Search Again found another word for the pointed string"
# Pasted over the box's text (selected as the dialog opens): the letter
# alone finds the next bet whatever its points, the pointed letter only
# that word again.
open_pointed_search
box="$(pointed search-box | sed -n 's/^text=//p')"
[ "$box" = "בָּ" ] || fail "the dialog opens with '$box', not the pointed string"
printf '%s' "ב" | xclip -selection clipboard -i
xdotool windowactivate --sync "$(pointed_search_window)" >/dev/null 2>&1 || true
xdotool key ctrl+v
box="$(pointed search-box | sed -n 's/^text=//p')"
[ "$box" = "ב" ] || fail "the box holds '$box' after the paste"
xdotool key Return
pointed search-box-closed || fail "the bet alone found nothing"
hit="$(pointed_hit)"
log "the bet alone, after it: '$hit'"
[ "${hit:0:1}" = "ב" ] && [ "$hit" != "בָּ" ] || fail "the bet alone found '$hit', not the next bet"
open_pointed_search
printf '%s' "בָּ" | xclip -selection clipboard -i
xdotool windowactivate --sync "$(pointed_search_window)" >/dev/null 2>&1 || true
xdotool key ctrl+v
box="$(pointed search-box | sed -n 's/^text=//p')"
[ "$box" = "בָּ" ] || fail "the box holds '$box' after pasting the pointed letter"
xdotool key Return
pointed search-box-closed || fail "the pasted pointed string found nothing"
[ "$(pointed_hit)" = "בָּ" ] || fail "the pasted string found '$(pointed_hit)'"
pointed_close
# Kept across the restart: the string without its marks as ever, a byte
# after its zero, and the marks beside it.
stored="$(wine reg query "$pointed_key" /v SearchString 2>/dev/null | tr -d '\r' | awk '/SearchString/ {print $3}')"
[ "$stored" = "620001" ] || fail "SearchString is '$stored', expected 620001"
pointed_start 2
open_pointed_search
box="$(pointed search-box | sed -n 's/^text=//p')"
[ "$box" = "בָּ" ] || fail "after the restart the box holds '$box'"
xdotool key Escape
pointed search-box-closed || fail "Escape did not close the search dialog"

# The table of contents as bookc wrote it: the first section's titles in the
# visual-order form, the second section's (pointed) in the logical form.
toc="$("$BOOKC" dump --records --toc "$POINTED_BOOK_DIR")"
log "table of contents: $(tr '\n' '|' <<<"$toc")"
form_of() { awk -v id="$1" '$1 == id { print $2 }' <<<"$toc"; }
[ "$(form_of BFFE)" = 8C ] && [ "$(form_of 4001)" = 01 ] || fail "the plain titles are not in visual order"
[ "$(form_of BFFC)" = 9F ] && [ "$(form_of 4002)" = 1F ] || fail "the pointed titles are not in the logical form"
title_of() { "$BOOKC" dump --toc "$POINTED_BOOK_DIR" | sed -n "$1p"; }
section_title="$(title_of 3)"
article_title="$(title_of 4)"
strip_marks() {
    python3 -c 'import sys, unicodedata; print("".join(c for c in sys.argv[1] if not unicodedata.combining(c)))' "$1"
}

# The status bar names article 2's section with every mark.
bar="$(pointed status-bar)"
part="$(sed -n 's/^statusPart1=//p' <<<"$bar" | head -n 1)"
[ "$part" = "$section_title" ] || fail "the status bar's section is '$part', not '$section_title'"

# The chooser: article 2 bookmarked (its title copied into the bookmarks
# section in front) and revealed under its section.
pointed command 123 >/dev/null
pointed expect bookmarkChecked=1 bookmarkCount=1 >/dev/null || fail "article 2 is not bookmarked"
pointed post-command 119 >/dev/null
pointed --chooser expect visible=1 >/dev/null || fail "the chooser did not open"
chooser="$(pointed --chooser state)" || fail "no chooser state"
cv() { sed -n "s/^$1=//p" <<<"$chooser"; }
row_of() {
    local i
    for i in $(seq 0 $(($(cv rowsDrawn) - 1))); do
        [ "$(cv "row${i}Id")" -eq "$1" ] && { echo "$i"; return 0; }
    done
    return 1
}
section_row="$(row_of $((0xBFFC)))" || fail "the pointed section has no row drawn"
article_row="$(row_of $((0x4002)))" || fail "the pointed article has no row drawn"
import -window root "$GROUP_DIR/chooser.png"
# ocr_row I: Tesseract on drawn row I, grey and 3x.
ocr_row() {
    local x=$(($(cv clientScreenX) + $(cv "row$1X"))) y=$(($(cv clientScreenY) + $(cv "row$1Y")))
    convert "$GROUP_DIR/chooser.png" -crop "$(($(cv "row$1Width") + 8))x$(($(cv "row$1Height") + 4))+$((x - 4))+$((y - 2))" \
        +repage -colorspace Gray -resize 300% "$GROUP_DIR/chooser.row$1.png"
    tesseract "$GROUP_DIR/chooser.row$1.png" - -l heb --psm 7 2>/dev/null | tr '\n' ' '
}
for row in "$section_row" "$article_row"; do
    read="$(ocr_row "$row")"
    if [ "$row" = "$section_row" ]; then expected="$section_title"; else expected="$article_title"; fi
    bare_title="$(strip_marks "$expected")"
    log "chooser row $row: read '$read', its letters '$bare_title'"
    similar "$read" "$bare_title" 0.6 || fail "chooser row $row does not show '$bare_title'"
done
read="$(ocr_row "$article_row")"
grep -qF -- "1-5" <<<"$read" || fail "'1-5' of the article's title is not read the right way round"
# The screen reader is told each row's title with every mark.
timeout 60 wine "$SCREEN_READER_EXE" --class "$pointed_class" chooser | tr -d '\r' \
    >"$GROUP_DIR/chooser-reader.txt" || fail "the screen reader got no chooser object"
names="$(sed -n 's/^child[0-9]*\.name=//p' "$GROUP_DIR/chooser-reader.txt")"
log "the chooser's items: $(tr '\n' '|' <<<"$names")"
grep -qxF -- "$section_title" <<<"$names" || fail "no item is named '$section_title'"
# The bookmarks section comes first; its one copy is article 2's.
[ "$(sed -n 2p <<<"$names")" = "$article_title" ] ||
    fail "the bookmark's copy is not named '$article_title'"
# Opened, the pointed section shows the article's own entry under it, drawn
# and read as its copy is.
before="$(cv openSections)"
xdotool mousemove $(($(cv clientScreenX) + $(cv "row${section_row}X") + $(cv "row${section_row}Width") / 2)) \
    $(($(cv clientScreenY) + $(cv "row${section_row}Y") + $(cv "row${section_row}Height") / 2)) click 1
pointed --chooser expect openSections=$((before + 1)) >/dev/null || fail "the click did not open the pointed section"
chooser="$(pointed --chooser state)" || fail "no chooser state"
entry_row=""
for i in $(seq $((section_row + 1)) $(($(cv rowsDrawn) - 1))); do
    [ "$(cv "row${i}Id")" -eq $((0x4002)) ] && { entry_row="$i"; break; }
done
[ -n "$entry_row" ] || fail "the article's entry is not drawn under its section"
import -window root "$GROUP_DIR/chooser.png"
read="$(ocr_row "$entry_row")"
log "chooser row $entry_row (the entry): read '$read'"
similar "$read" "$(strip_marks "$article_title")" 0.6 || fail "the article's entry does not show its title"
grep -qF -- "1-5" <<<"$read" || fail "'1-5' of the entry's title is not read the right way round"
pointed --chooser close >/dev/null

# Find All: every row names article 2 by its pointed heading.
pointed activate >/dev/null
xdotool key ctrl+w
pointed search-box >/dev/null || fail "the search dialog is not open"
xdotool key ctrl+Return
pointed search-box-closed || fail "the dialog stays open after Find All"
results="$(pointed results 0)" || fail "no results window"
heading="$("$BOOKC" dump --records --article 2 "$POINTED_BOOK_DIR" | sed -n 's/^DF D1 [0-9A-F]* [0-9A-F]* //p' | head -n 1)"
found="$(sed -n 's/^title=//p' <<<"$results" | sed 's/\xe2\x80\x8f//g')"
log "Find All's first row: title '$found'"
[ "$found" = "$heading" ] || fail "the first row's title is '$found', article 2's heading '$heading'"
xdotool key Escape
pointed_close

# Printing the pointed book to a real printer (tests/e2e/print_lib.sh: a
# CUPS scheduler of the group's own, cups-pdf as the default printer), each
# article on one page. Tesseract reads the printed numbers article back from
# the PDF's page the right way round; the printed Genesis 1 carries its
# marks: the PDF's text holds every word with its points as bookc dumps it.
PRINT_JOB_NAME="$(identity BOOK_TITLE | tr ' ' _)"
# shellcheck source=../print_lib.sh
source "$E2E_ROOT/tests/e2e/print_lib.sh"
trap 'status=$?; print_cleanup; (exit $status); group_end' EXIT
print_cups_start
print_add_pdf_printer
# pointed_print NAME: Print, the set-up dialog's OK, the PDF as NAME.pdf.
pointed_print() {
    print_mark
    pointed post-command 40008
    setup_dialog Return
    print_take "$1"
    [ "$(pdfinfo "$PRINT_OUT/$1.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] ||
        fail "$1.pdf is not one page"
}
# ocr_page NAME LANG: the PDF's page at 300 dpi, grey, read by Tesseract.
ocr_page() {
    pdftoppm -r 300 -gray -png -singlefile "$PRINT_OUT/$1.pdf" "$PRINT_OUT/$1"
    tesseract "$PRINT_OUT/$1.png" - -l "$2" --psm 6 2>/dev/null | tee "$PRINT_OUT/$1.txt" |
        tr '\n' ' '
}
wine reg add "$pointed_key" /v Lesson /t REG_DWORD /d 1 /f >/dev/null 2>&1 ||
    fail "cannot seed the article"
pointed_start print
pointed expect currentArticle=1
pointed_print numbers
read="$(ocr_page numbers heb+eng)"
log "printed article 1 read: $read"
for word in 1948-1950 3.14 iPhone www.example.org 50%; do
    grep -qF -- "$word" "$PRINT_OUT/numbers.txt" || fail "'$word' is not printed the right way round"
done
for wrong in 1950-1948 14.3 enohPi; do
    ! grep -qF -- "$wrong" "$PRINT_OUT/numbers.txt" || fail "'$wrong' printed: in visual order"
done
expected="$("$BOOKC" dump --article 1 "$POINTED_BOOK_DIR" | tr '\n' ' ')"
similar "$read" "$expected" 0.8 || fail "the Hebrew words of article 1 are not on the page"

pointed key 0x27 >/dev/null
pointed expect currentArticle=2
pointed_print genesis
read="$(ocr_page genesis heb)"
log "printed article 2 read: $read"
similar "$read" "$unpointed" 0.6 || fail "the letters of Genesis 1 are not on the page"
# The PDF's text names the glyphs drawn, in the page's order; a mark set as
# a glyph of its own comes out beside its letter, a letter drawn with its
# mark as one glyph as its presentation form (U+FB4B is vav with holam).
pdftotext -layout "$PRINT_OUT/genesis.pdf" "$PRINT_OUT/genesis.pdftext"
python3 - "$PRINT_OUT/genesis.pdftext" <("$BOOKC" dump --article 2 "$POINTED_BOOK_DIR") <<'PY' ||
import collections, sys, unicodedata
def marks(text):
    return collections.Counter(c for c in unicodedata.normalize("NFKD", text)
                               if unicodedata.combining(c))
printed = open(sys.argv[1], encoding="utf-8").read()
# Frank Ruehl CLM draws final kaf with sheva as one glyph of its own (in the
# private use area): the PDF names it by no mark.
expected = open(sys.argv[2], encoding="utf-8").read().replace("\u05DA\u05B0", "\u05DA")
if marks(printed) != marks(expected):
    print("    printed  %s\n    expected %s" % (sorted(marks(printed).items()),
                                                 sorted(marks(expected).items())))
    sys.exit(1)
print("    %d marks printed, each as often as in the article" % sum(marks(printed).values()))
PY
    fail "the printed Genesis 1 does not carry the article's marks"
pointed_close
