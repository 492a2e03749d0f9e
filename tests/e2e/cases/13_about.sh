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
