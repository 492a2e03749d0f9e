# F1 and the "&About" command open the same box: the title, the picture,
# "Version 1.84a" and a link showing the publisher's address without its
# scheme. Over the link the cursor is the hand, elsewhere the arrow; a click
# on it opens the publisher's address, and "Check For &Updates" the update
# page, exactly as the shell gets them (the https handler of this prefix is
# the driver, which logs its argument). Each closing deletes the link's font.
seed_font
publisher="$(sed -n 's/^PublisherWebAddress:[A-Z]*=//p' "$E2E_ROOT/build/win/CMakeCache.txt")"
[ -n "$publisher" ] || fail "no PublisherWebAddress in the build"
addresses="$GROUP_DIR/addresses.txt"
wine reg add 'HKCR\https\shell\open\command' /ve /t REG_SZ /f \
    /d "\"$(winepath -w "$DRIVER_EXE")\" log-address \"$(winepath -w "$addresses")\" \"%1\"" \
    >/dev/null 2>&1 || fail "cannot register the https handler"

# wait_address N: the handler has logged N addresses; prints the last.
wait_address() {
    local tries=0
    while [ "$(wc -l <"$addresses" 2>/dev/null || echo 0)" -lt "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || fail "no address reached the handler"
        sleep 0.05
    done
    sed -n "$1p" "$addresses"
}
# texts OUT: the box's texts, one a line (65535: the controls without an
# identifier).
texts() { sed -n 's/^\(65535\|1025\)\.text=//p' "$GROUP_DIR/$1"; }

reader_start
drv activate >/dev/null
xdotool key F1
dialog_show "Belvane - 1-10" f1.txt
import -window root "$GROUP_DIR/about.png"
for text in "Belvane - Volume 1-10" "Version 1.84a" "${publisher#*://}"; do
    texts f1.txt | grep -qxF "$text" || fail "the About box does not show '$text'"
done
grep -q '^65535.style=0x5.00000E$' "$GROUP_DIR/f1.txt" || fail "no picture in the About box"
[ $(($(dialog_value f1.txt dialog.exStyle) & 0x80)) -ne 0 ] || fail "not a tool window"
font="$(dialog_value f1.txt 1025.font)"
[ "$(drv object-type "$font")" = objectType=6 ] || fail "the link has no font of its own"

# The hand over the link, the arrow over the version line.
read -r lx ly lw lh <<<"$(dialog_value f1.txt 1025.rect)"
read -r dx dy _ _ <<<"$(dialog_value f1.txt dialog.rect)"
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2))
expect_state cursorHand=1
xdotool mousemove $((dx + 20)) $((ly - 30))
expect_state cursorHand=0
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2)) click 1
[ "$(wait_address 1)" = "$publisher" ] || fail "the link opened '$(wait_address 1)'"

drv dialog "Belvane - 1-10" cancel >/dev/null
expect_state enabled=1
[ "$(drv object-type "$font")" = objectType=0 ] || fail "closing left the link's font behind"

# The menu's "&About" opens the same box, again with a font of its own.
xdotool key alt+f a
dialog_show "Belvane - 1-10" menu.txt
[ "$(texts menu.txt)" = "$(texts f1.txt)" ] || fail "the menu's About box differs from F1's"
font="$(dialog_value menu.txt 1025.font)"
[ "$(drv object-type "$font")" = objectType=6 ] || fail "the link has no font of its own"
drv dialog "Belvane - 1-10" cancel >/dev/null
expect_state enabled=1
[ "$(drv object-type "$font")" = objectType=0 ] || fail "closing left the link's font behind"

xdotool key alt+f u
expected="$publisher/cgi-bin/upgrade?p=windows/Quorvale/Belvane+%2D+1%2D10&v=1.84a"
[ "$(wait_address 2)" = "$expected" ] || fail "the update check opened '$(wait_address 2)'"
expect_state lastCommand=129
reader_close

# The twin book's About box (belvane_twin.exe: another publisher under the
# same short title): its long title and copyright take all 60 characters and
# hold '&', as its publisher does. No '&' is taken for a mnemonic (every text
# static has SS_NOPREFIX), and nothing is cut: the long texts wrap to two
# lines and the box grows. Tesseract reads each static's own rectangle on the
# screen back whole, every '&' in it.
TWIN_EXE="$E2E_ROOT/build/win/belvane_twin.exe"
TWIN_BOOK_DIR="$E2E_ROOT/build/win/twin-book"
[ -f "$TWIN_EXE" ] || fail "missing $TWIN_EXE: scripts/build.sh win"
twin_identity() {
    sed -n "s/^#define $1 \"\\(.*\\)\"\$/\\1/p" "$TWIN_BOOK_DIR/book_identity_generated.h"
}
twin_title="$(twin_identity BOOK_TITLE)"
twin_version="$(twin_identity BOOK_VERSION_LABEL)"
twin_copyright="$(twin_identity BOOK_COPYRIGHT)"
twin_short="$(twin_identity BOOK_SHORT_TITLE)"
twin_class="$(twin_identity BOOK_PUBLISHER)\\$twin_short"
length() { python3 -c 'import sys; print(len(sys.argv[1]))' "$1"; }
[ "$(length "$twin_title")" -eq 60 ] && [ "$(length "$twin_copyright")" -eq 60 ] &&
    [[ "$twin_title" == *"&"* ]] && [[ "$twin_copyright" == *"&"* ]] ||
    fail "the twin's title and copyright are not 60 characters with an '&'"
twin() { drv --class "$twin_class" "$@"; }
twin_key="HKCU\\Software\\$twin_class"
wine reg add "$twin_key" /v FontName /t REG_SZ /d "$E2E_FACE" /f >/dev/null 2>&1
wine reg add "$twin_key" /v FontSize /t REG_DWORD /d "$E2E_SIZE" /f >/dev/null 2>&1 ||
    fail "cannot seed the twin's font"
timeout 120 wine "$TWIN_EXE" >"$GROUP_DIR/twin.log" 2>&1 &
twin_pid=$!
twin wait-ready >/dev/null || fail "the twin's window did not come up"
twin post-command 40004
twin dialog-show "$twin_short" >"$GROUP_DIR/twin.txt" || fail "no About box in the twin"
import -window root "$GROUP_DIR/twin-about.png"

# One line a text static (not the picture, SS_BITMAP): style, rectangle on
# the screen and text.
statics() {
    local style rect text
    awk -F= '
        /^65535\.class=/ { static = ($2 == "Static") }
        /^65535\.text=/ { text = substr($0, index($0, "=") + 1) }
        /^65535\.rect=/ { rect = $2 }
        /^65535\.style=/ { if (static) print $2 "|" rect "|" text }
    ' "$GROUP_DIR/twin.txt" | while IFS='|' read -r style rect text; do
        [ $((style & 0x1F)) -eq 14 ] || printf '%s|%s|%s\n' "$style" "$rect" "$text"
    done
}
[ "$(statics | wc -l)" -eq 3 ] || fail "the twin's About box has $(statics | wc -l) texts, not 3"
read -r _ _ sample_w sample_h <<<"$(dialog_value f1.txt dialog.rect)"
read -r twin_x twin_y twin_w twin_h <<<"$(dialog_value twin.txt dialog.rect)"
log "About box: sample ${sample_w}x$sample_h, twin ${twin_w}x$twin_h"
[ "$twin_h" -gt "$sample_h" ] || fail "the twin's About box did not grow"
ocr_ok=1
while IFS='|' read -r style rect text; do
    [ $((style & 0x80)) -ne 0 ] || fail "no SS_NOPREFIX on the static of '$text'"
    read -r x y w h <<<"$rect"
    [ "$x" -ge "$twin_x" ] && [ $((x + w)) -le $((twin_x + twin_w)) ] &&
        [ "$y" -ge "$twin_y" ] && [ $((y + h)) -le $((twin_y + twin_h)) ] ||
        fail "the static of '$text' ($rect) is not inside the box"
    crop="$GROUP_DIR/twin-static-$y"
    convert "$GROUP_DIR/twin-about.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray \
        -bordercolor white -border 8 -resize 400% "$crop.png"
    read_text="$(tesseract "$crop.png" - -l eng --psm 6 2>/dev/null | tr '\n' ' ')"
    log "static ${w}x$h: expected '$text', read '$read_text'"
    python3 - "$read_text" "$text" <<'PY' || ocr_ok=0
import difflib, sys
read, expected = sys.argv[1], sys.argv[2]
# Words compared without blanks and case; the copyright sign is not asked of
# the OCR. Every '&' must be read, and the last word, which a cut would lose.
def plain(text):
    return "".join(c for c in text.lower().replace("\u00a9", "") if not c.isspace())
ratio = difflib.SequenceMatcher(None, plain(read), plain(expected)).ratio()
last = plain(expected.split()[-1]).strip(".")
print(f"    similarity {ratio:.2f}, '&' read {read.count('&')} of {expected.count('&')}")
sys.exit(0 if ratio >= 0.85 and read.count("&") == expected.count("&") and
         last in plain(read) else 1)
PY
done < <(statics)
[ "$ocr_ok" -eq 1 ] || fail "the OCR did not read every text of the twin's About box whole"
for text in "$twin_title" "$twin_version" "$twin_copyright"; do
    statics | cut -d'|' -f3 | grep -qxF "$text" || fail "the twin's About box does not show '$text'"
done
twin dialog "$twin_short" cancel >/dev/null
twin close >/dev/null
wait "$twin_pid" || fail "the twin exited with $?"
