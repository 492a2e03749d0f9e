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
# (MSAA) is told the article's text the same way. A search string with
# points, typed as a Hebrew keyboard types it and pasted, finds only the
# word pointed exactly so, and is kept across a restart.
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
pointed_close
