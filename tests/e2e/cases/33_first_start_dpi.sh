# A first start at 96 and at 192 DPI, the "Choose Font" dialog answered with
# OK without touching its lists: the size it shows selected is stored, every
# style is drawn at its size in points (at 192 DPI each kind of line is
# twice as high as at 96, the body text and the headings too, and the body
# text stays higher than the smaller numbered paragraphs), and the first
# window grows with the DPI within the work area.
read -r screen_width screen_height < <(xwininfo -root |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

value_in() { sed -n "s/^$2=//p" <<<"$1" | head -n 1; }
# first_extent SIZE_AT_96 DPI ROOM: the first window's size along one
# dimension: the size at the DPI, at least 2/3 and at most 9/10 of the room.
first_extent() {
    local size=$((($1 * $2 + 48) / 96)) low=$(($3 * 2 / 3)) high=$(($3 * 9 / 10))
    [ "$size" -ge "$low" ] || size=$low
    [ "$size" -le "$high" ] || size=$high
    echo "$size"
}

# first_start DPI: a first start at DPI answered with OK; sets heights (the
# height of the first line of each style, "STYLE=HEIGHT" words).
first_start() {
    wine reg delete "$SETTINGS_KEY" /f >/dev/null 2>&1 || true
    set_dpi "$1"
    reader_start
    dialog_show "Choose Font" dialog-$1.txt
    [ "$(dialog_value dialog-$1.txt 1006.selected)" = 16 ] ||
        fail "at $1 DPI the size list opens on '$(dialog_value dialog-$1.txt 1006.selected)'"
    drv dialog "Choose Font" ok >/dev/null
    expect_state enabled=1 fontSize=16 windowDpi="$1" >/dev/null
    local state width height line i
    state="$(drv state)"
    width=$(value_in "$state" windowWidth); height=$(value_in "$state" windowHeight)
    log "window at $1 DPI: ${width}x$height on ${screen_width}x$screen_height"
    [ "$width" = "$(first_extent 760 "$1" "$screen_width")" ] &&
        [ "$height" = "$(first_extent 550 "$1" "$screen_height")" ] ||
        fail "the first window at $1 DPI is ${width}x$height"
    heights=""
    for i in $(seq 0 15); do
        line="$(drv line "$i")"
        style=$(($(value_in "$line" style) & 0x7F))  # a paragraph's last line has 0x80 too
        [ "$(value_in "$line" height)" -gt 0 ] || continue
        grep -qw "$style=[0-9]*" <<<"$heights" || heights="$heights $style=$(value_in "$line" height)"
    done
    log "line heights at $1 DPI (style=height):$heights"
    expect_heading 1 "first-start-$1"
    reader_close
    expect_reg FontSize 0x10
}
height_of() { tr ' ' '\n' <<<"$2" | sed -n "s/^$1=//p"; }

first_start 96
at96="$heights"
first_start 192
at192="$heights"

# Each style: twice its height at 96 DPI, within 10 %.
compared=0
for pair in $at96; do
    style="${pair%%=*}"; base="${pair#*=}"
    high="$(height_of "$style" "$at192")"
    [ -n "$high" ] || continue
    log "style $style: $base px at 96 DPI, $high px at 192"
    [ $((high * 100)) -ge $((base * 2 * 90)) ] && [ $((high * 100)) -le $((base * 2 * 110)) ] ||
        fail "lines of style $style are $high px high at 192 DPI, $base px at 96"
    compared=$((compared + 1))
done
[ "$compared" -ge 3 ] || fail "only $compared styles on both screens"
# The body text (0xB1, the size itself) above the numbered paragraphs (0xB2,
# three quarters of it).
body="$(height_of $((0x31)) "$at192")"; numbered="$(height_of $((0x32)) "$at192")"
[ -n "$body" ] && [ -n "$numbered" ] && [ "$body" -gt "$numbered" ] ||
    fail "at 192 DPI the body text is '$body' px high, the numbered paragraphs '$numbered'"
