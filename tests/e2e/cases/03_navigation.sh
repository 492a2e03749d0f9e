# Stepping through the book with the keys (wrapping at both ends), paging,
# scrolling, clicks, the wheel and the scroll bar; the scroll bar follows.
seed_font
reader_start
expect_state currentArticle=1 topRow=0

drv key 0x25                       # Left on article 1
expect_state currentArticle=292 topRow=0
expect_heading 292 left-wraps
drv key 0x27                       # Right on article 292
expect_state currentArticle=1 topRow=0
expect_heading 1 right-wraps

rows="$(state_of rowsDrawn)"
max="$(state_of maxTopRow)"
log "article 1: $rows rows on screen, last top row $max"
[ "$rows" -gt 2 ] && [ "$max" -ge $((2 * rows)) ] || fail "article 1 is too short to page"

# at TOP: the view and the scroll bar both show row TOP.
at() { expect_state topRow="$1" scrollPos="$1" scrollMax="$max"; }
# moves FORMULA ACTION...: after the driver's ACTION the top row is FORMULA,
# worked out from t (topRow) and r (rowsDrawn, the rows painted last) before it,
# kept between the first row and the last top row (a page back from a row
# less than a page down stops at the top).
moves() {
    local formula="$1" state t r row
    shift
    state="$(drv state)"
    t="$(sed -n 's/^topRow=//p' <<<"$state")"
    r="$(sed -n 's/^rowsDrawn=//p' <<<"$state")"
    drv "$@"
    row=$((formula))
    [ "$row" -ge 0 ] || row=0
    [ "$row" -le "$max" ] || row=$max
    at "$row"
}
moves 't + r - 1' key 0x22          # Page Down: a view less one row
moves 't + r - 1' key 0x22
moves 't - (r - 1)' key 0x21        # Page Up
moves 0 key 0x24                    # Home
moves "$max" key 0x23               # End from the top: the last page
moves "$max" key 0x22               # Page Down at the last page does nothing
moves 0 key 0x24
moves 1 key 0x28                    # Down
moves 2 key 0x28
moves 1 key 0x26                    # Up

# Clicks: the lower half pages forward, the upper half back; the gutter
# beside the text still counts, beyond it nothing happens.
left="$(state_of viewLeft)"; top="$(state_of viewTop)"
width="$(state_of viewWidth)"; height="$(state_of viewHeight)"
cx=$((left + width / 2))
moves 't + r - 1' click "$cx" $((top + height * 3 / 4))
moves 't - (r - 1)' click "$cx" $((top + height / 4))
moves 't + r - 1' click "$cx" $((top + height + 5))
moves 't' click "$cx" $((top + height + 40))
moves 't' click $((left - 30)) $((top + height / 4))

# The wheel: one row per notch, away from the user scrolls up.
moves 't + 1' wheel -1
moves 't + 2' wheel -2
moves 't - 3' wheel 3

# The scroll bar's codes.
moves 't + 1' vscroll 1             # line down
moves 't - 1' vscroll 0             # line up
moves 't + r - 1' vscroll 3         # page down
moves 't - (r - 1)' vscroll 2       # page up
moves 7 vscroll 5 7                 # thumb track
moves 3 vscroll 4 3                 # thumb position
moves 0 vscroll 6                   # top
moves 1 vscroll 7                   # bottom: one row, not to the end

# Real input through the message loop: Ctrl+N (accelerator) and a mouse
# click in the lower half of the text.
drv activate >/dev/null
xdotool key ctrl+n
expect_state currentArticle=2 topRow=0
expect_heading 2 ctrl-n
sx="$(state_of clientScreenX)"; sy="$(state_of clientScreenY)"
# The toolbar's buttons (23 pixels apart): next, then previous.
bar="$(state_of toolbarHeight)"
xdotool mousemove $((sx + 8 + 2 * 23)) $((sy + bar / 2)) click 1
expect_state currentArticle=3 topRow=0
xdotool mousemove $((sx + 8)) $((sy + bar / 2)) click 1
expect_state currentArticle=2 topRow=0 lastCommand=110
# The other four send the chooser's, the font dialog's and the search's commands.
for button in 1:119 3:40006 4:116 5:117; do
    xdotool mousemove $((sx + 8 + ${button%%:*} * 23)) $((sy + bar / 2)) click 1
    expect_state lastCommand="${button##*:}" currentArticle=2
    if [ "${button##*:}" = 119 ]; then
        drv --chooser close
    fi
    if [ "${button##*:}" = 40006 ]; then
        drv dialog "Choose Font" cancel >/dev/null   # the font dialog is modal
    fi
    if [ "${button##*:}" = 116 ]; then
        drv dialog 'Belvane - 1-10' cancel >/dev/null  # the search dialog is modal
    fi
done
rows="$(state_of rowsDrawn)"
xdotool mousemove $((sx + left + width / 2)) $((sy + top + height * 3 / 4)) click 1
expect_state topRow=$((rows - 1))
reader_close
