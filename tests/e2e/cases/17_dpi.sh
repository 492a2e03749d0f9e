# The reader at 96, 144 and 192 DPI (LogPixels in the prefix, the server
# started again): the toolbar's buttons, the gutter, the chooser's rows, the
# search dialog's keyboard picture and the About picture grow with the DPI
# (within 10 % of their size at 96 DPI scaled); at 144 DPI a click on every
# letter of the keyboard picture types that letter and Tesseract reads the
# chooser's section titles. Then WM_DPICHANGED, as Windows sends it on a
# move to another monitor: new fonts, a new toolbar, the suggested
# rectangle, the same text on the top row. The stored font size stays.
seed_font
toc="$("$BOOKC" dump --records --toc "$BOOK_DIR")"
title_of() { awk -v id="$(printf '%04X' "$1")" '$1 == id { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' <<<"$toc"; }

value_in() { sed -n "s/^$2=//p" <<<"$1" | head -n 1; }
# near ACTUAL BASE DPI WHAT: ACTUAL is within 10 % of BASE at 96 DPI scaled.
near() {
    local expected=$(($2 * $3 / 96))
    log "$4 at $3 DPI: $1 (expected about $expected)"
    [ $(($1 * 100)) -ge $((expected * 90)) ] && [ $(($1 * 100)) -le $((expected * 110)) ] ||
        fail "$4 at $3 DPI is $1, not within 10 % of $expected"
}
# The picture static of the About box: its rectangle "X Y W H".
about_picture() {
    awk -F= '/^65535\.rect=/ { rect = $2 } /^65535\.style=0x5.00000E$/ { print rect; exit }' \
        "$GROUP_DIR/$1"
}

# measure DPI: one start at DPI; sets the sizes of what grows with it.
measure() {
    set_dpi "$1"
    reader_start
    drv activate >/dev/null
    local state
    state="$(drv state)"
    [ "$(value_in "$state" windowDpi)" = "$1" ] || fail "the window is at $(value_in "$state" windowDpi) DPI"
    button_w=$(value_in "$state" toolbarButtonWidth); button_h=$(value_in "$state" toolbarButtonHeight)
    view_left=$(value_in "$state" viewLeft)

    drv post-command 119 >/dev/null
    drv --chooser expect visible=1 >/dev/null
    drv --chooser state >"$GROUP_DIR/chooser-$1.txt"
    section_h=$(sed -n 's/^row0Height=//p' "$GROUP_DIR/chooser-$1.txt")
    article_h=$(sed -n 's/^row1Height=//p' "$GROUP_DIR/chooser-$1.txt")
    import -window root "$GROUP_DIR/chooser-$1.png"
    drv --chooser close

    drv post-command 116 >/dev/null
    BOX="$(drv search-box)" || fail "no search dialog"
    picture_w=$(value_in "$BOX" pictureWidth); picture_h=$(value_in "$BOX" pictureHeight)
    import -window root "$GROUP_DIR/search-$1.png"
}

# overlaps A_OFFSET A_LENGTH B_OFFSET B_LENGTH: the two stored stretches share a byte.
overlaps() { [ "$1" -lt $(($3 + $4)) ] && [ "$3" -lt $(($1 + $2)) ]; }

# WM_DPICHANGED to 144 DPI and back, in the middle of an article: the
# toolbar, the gutter and the text take the new size, the window takes the
# suggested rectangle, and the top row keeps showing the same text. The
# chooser takes its new fonts too.
dpi_changed() {
    drv move 40 30 600 450 >/dev/null
    drv key 0x22 >/dev/null
    drv key 0x22 >/dev/null
    local before after offset length
    before="$(drv state)"
    offset=$(value_in "$before" topLineOffset); length=$(value_in "$before" topLineLength)
    [ "$(value_in "$before" topRow)" -gt 0 ] || fail "Page Down did not scroll"
    # Without a rectangle, or with one on no monitor, the message is no move:
    # the window, its toolbar and its fonts stay as they are.
    local ignored
    drv dpi-changed-null 144 >/dev/null || fail "WM_DPICHANGED without a rectangle was not answered"
    ignored="$(drv state)"
    drv dpi-changed 144 -30000 -30000 700 600 >/dev/null ||
        fail "WM_DPICHANGED off every monitor was not answered"
    ignored="$ignored"$'\n'"$(drv state)"
    for field in windowLeft windowTop windowWidth windowHeight toolbarButtonWidth line0Height \
        viewLeft topRow topLineOffset; do
        for seen in $(sed -n "s/^$field=//p" <<<"$ignored"); do
            [ "$seen" = "$(value_in "$before" "$field")" ] ||
                fail "an unusable WM_DPICHANGED changed $field: $(value_in "$before" "$field") to $seen"
        done
    done
    log "WM_DPICHANGED without a rectangle and off every monitor: ignored"
    drv dpi-changed 144 50 40 700 600 >/dev/null || fail "WM_DPICHANGED was not answered"
    drv expect windowLeft=50 windowTop=40 windowWidth=700 windowHeight=600 >/dev/null ||
        fail "the window did not take the suggested rectangle"
    after="$(drv state)"
    near "$(value_in "$after" toolbarButtonWidth)" "$(value_in "$before" toolbarButtonWidth)" 144 \
        "toolbar button width after WM_DPICHANGED"
    near "$(value_in "$after" viewLeft)" "$(value_in "$before" viewLeft)" 144 \
        "gutter after WM_DPICHANGED"
    near "$(value_in "$after" line0Height)" "$(value_in "$before" line0Height)" 144 \
        "line height after WM_DPICHANGED"
    log "top line: stored $offset+$length before, $(value_in "$after" topLineOffset)+$(value_in "$after" topLineLength) after"
    overlaps "$offset" "$length" "$(value_in "$after" topLineOffset)" "$(value_in "$after" topLineLength)" ||
        fail "the top row shows other text after WM_DPICHANGED"
    [ "$(value_in "$after" topRow)" -gt 0 ] || fail "the view went back to its first row"

    drv post-command 119 >/dev/null
    drv --chooser expect visible=1 >/dev/null
    local chooser_before
    chooser_before="$(drv --chooser state | grep -E '^(windowLeft|windowWidth|row0Height)=')"
    drv --chooser dpi-changed-null 144 >/dev/null || fail "the chooser did not answer a bare WM_DPICHANGED"
    [ "$(drv --chooser state | grep -E '^(windowLeft|windowWidth|row0Height)=')" = "$chooser_before" ] ||
        fail "a WM_DPICHANGED without a rectangle changed the chooser"
    drv --chooser dpi-changed 144 60 50 600 500 >/dev/null || fail "the chooser did not answer"
    drv --chooser expect windowLeft=60 windowTop=50 windowWidth=600 windowHeight=500 >/dev/null
    near "$(drv --chooser state | sed -n 's/^row0Height=//p')" "$section_h" 144 \
        "chooser section row after WM_DPICHANGED"
    drv --chooser close

    drv dpi-changed 96 40 30 600 450 >/dev/null
    after="$(drv state)"
    [ "$(value_in "$after" toolbarButtonWidth)" = "$(value_in "$before" toolbarButtonWidth)" ] &&
        [ "$(value_in "$after" line0Height)" = "$(value_in "$before" line0Height)" ] &&
        [ "$(value_in "$after" viewLeft)" = "$(value_in "$before" viewLeft)" ] ||
        fail "back at 96 DPI the sizes differ from the first ones"
    overlaps "$offset" "$length" "$(value_in "$after" topLineOffset)" "$(value_in "$after" topLineLength)" ||
        fail "the top row shows other text back at 96 DPI"
}

for dpi in 96 144 192; do
    measure "$dpi"
    if [ "$dpi" = 144 ]; then
        # Every letter key, clicked in the middle of its cell as shown.
        px=$(value_in "$BOX" pictureX); py=$(value_in "$BOX" pictureY)
        for key in $(seq 1 27); do
            row=$(((key - 1) / 9)); column=$(((row + 1) * 9 - key))
            xdotool mousemove $((px + (column * 17 + 8) * picture_w / 154)) \
                $((py + (row * 25 + 12) * picture_h / 95)) click 1
        done
        BOX="$(drv search-box)"
        expected="$(python3 -c '
codes = "abcdefghijlkmonqprsutwvxyz{"
print("".join(chr(0x5D0 + ord(c) - 0x61) for c in codes))')"
        [ "$(value_in "$BOX" text)" = "$expected" ] ||
            fail "the clicks typed '$(value_in "$BOX" text)', expected '$expected'"
        log "27 clicks typed '$expected'"
    fi
    xdotool key Escape
    drv search-box-closed

    drv post-command 40004 >/dev/null
    dialog_show "Belvane - 1-10" about-$dpi.txt
    import -window root "$GROUP_DIR/about-$dpi.png"
    read -r _ _ about_w about_h <<<"$(about_picture about-$dpi.txt)"
    drv dialog "Belvane - 1-10" cancel >/dev/null
    expect_state enabled=1 >/dev/null
    [ "$dpi" != 96 ] || dpi_changed
    reader_close
    expect_reg FontSize "$(printf '0x%x' "$E2E_SIZE")"  # the stored size is the user's, at any DPI

    if [ "$dpi" = 96 ]; then
        base=("$button_w" "$button_h" "$view_left" "$section_h" "$article_h" "$picture_w" "$picture_h"
              "$about_w" "$about_h")
        for size in "${base[@]}"; do
            [ "$size" -gt 0 ] 2>/dev/null || fail "a size at 96 DPI is missing: ${base[*]}"
        done
        [ "${picture_w}x${picture_h}" = 154x95 ] || fail "the keyboard picture is ${picture_w}x${picture_h}"
        [ "${about_w}x${about_h}" = 70x32 ] || fail "the About picture is ${about_w}x${about_h}"
        continue
    fi
    near "$button_w" "${base[0]}" "$dpi" "toolbar button width"
    near "$button_h" "${base[1]}" "$dpi" "toolbar button height"
    near "$view_left" "${base[2]}" "$dpi" "gutter"
    near "$section_h" "${base[3]}" "$dpi" "chooser section row"
    near "$article_h" "${base[4]}" "$dpi" "chooser article row"
    near "$picture_w" "${base[5]}" "$dpi" "keyboard picture width"
    near "$picture_h" "${base[6]}" "$dpi" "keyboard picture height"
    near "$about_w" "${base[7]}" "$dpi" "About picture width"
    near "$about_h" "${base[8]}" "$dpi" "About picture height"
done

# Tesseract reads the section titles of the chooser shown at 144 DPI.
chooser="$GROUP_DIR/chooser-144.txt"
cv() { sed -n "s/^$1=//p" "$chooser"; }
read_titles=0
for i in $(seq 0 $(($(cv rowsDrawn) - 1))); do
    id=$(cv "row${i}Id")
    [ $((id & 0x8000)) -ne 0 ] || continue
    x=$(($(cv clientScreenX) + $(cv "row${i}X"))); y=$(($(cv clientScreenY) + $(cv "row${i}Y")))
    convert "$GROUP_DIR/chooser-144.png" -crop "$(($(cv "row${i}Width") + 4))x$(cv "row${i}Height")+$((x - 2))+$y" \
        +repage -colorspace Gray -resize 200% "$GROUP_DIR/chooser-144.row$i.png"
    read="$(tesseract "$GROUP_DIR/chooser-144.row$i.png" - -l heb --psm 7 2>/dev/null | tr '\n' ' ')"
    log "row $i: expected '$(title_of "$id")', read '$read'"
    similar "$read" "$(title_of "$id")" || fail "row $i does not show entry $id"
    read_titles=$((read_titles + 1))
done
[ "$read_titles" -ge 3 ] || fail "only $read_titles section titles read"
