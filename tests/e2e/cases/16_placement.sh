# The window always opens where the user can see it: a placement stored on
# another screen arrangement opens on the screen with its title bar reachable
# (Windows' geometry and the X server's) and the next exit stores that place;
# a second start while the first window is minimized restores it; a stored
# show command 0 still opens a visible window; maximized exits with a padded
# frame border keep the normal place.
read -r screen_width screen_height < <(xwininfo -root |
    awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')

# The reader's X window as the window manager frames it: "left top right
# bottom" of the frame, title bar included, in root coordinates.
x_frame() {
    local id="" info="" extents=""
    # The window manager maps and frames the window a moment after Wine shows it.
    for _ in $(seq 50); do
        id="$(xdotool search --name '^Belvane - 1-10$' | head -n 1)"
        if [ -n "$id" ]; then
            info="$(xwininfo -id "$id")"
            extents="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')"
        fi
        if grep -q 'Map State: IsViewable' <<<"$info" && [ -n "$extents" ]; then
            break
        fi
        sleep 0.1
    done
    [ -n "$id" ] || fail "no X window for the reader"
    grep -q 'Map State: IsViewable' <<<"$info" || fail "the reader's X window is not viewable"
    [ -n "$extents" ] || fail "the window manager does not frame the reader's X window"
    awk -v extents="$extents" '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { split(extents, e, " "); print x - e[1], y - e[3], x + w + e[2], y + h + e[4] }' \
        <<<"$info"
}

# The whole window inside the screen, by Windows' geometry and by the X
# server's frame around it (the title bar is the frame's top).
expect_on_screen() {
    local left top width height frame_left frame_top frame_right frame_bottom
    left="$(state_of windowLeft)"; top="$(state_of windowTop)"
    width="$(state_of windowWidth)"; height="$(state_of windowHeight)"
    read -r frame_left frame_top frame_right frame_bottom < <(x_frame)
    log "window $left,$top ${width}x$height; X frame $frame_left,$frame_top to" \
        "$frame_right,$frame_bottom on ${screen_width}x$screen_height"
    [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_width" ] &&
        [ $((top + height)) -le "$screen_height" ] || fail "the window is not on the screen"
    [ "$frame_left" -ge 0 ] && [ "$frame_top" -ge 0 ] && [ "$frame_right" -le "$screen_width" ] &&
        [ "$frame_bottom" -le "$screen_height" ] || fail "the X frame is not on the screen"
}

seed_font
# Stored on a monitor far to the left that is gone.
seed_number Left $((-30000 & 0xFFFFFFFF))
seed_number Top 5000
seed_number Width 700
seed_number Height 500
reader_start
expect_state visible=1 minimized=0 windowWidth=700 windowHeight=500
expect_on_screen
left="$(state_of windowLeft)"; top="$(state_of windowTop)"
frame_width="$(state_of frameWidth)"; frame_height="$(state_of frameHeight)"

# A second start while the window is an icon brings it back as it was.
drv minimize
expect_state minimized=1
run_exe second-start-minimized "$READER_EXE"
expect_state minimized=0 visible=1 foreground=1 windowLeft="$left" windowTop="$top" \
    windowWidth=700 windowHeight=500 frameWidth="$frame_width" frameHeight="$frame_height"
reader_close
# The exit stores the corrected place, which the next start keeps.
[ $(($(reg_value Left))) -eq "$left" ] && [ $(($(reg_value Top))) -eq "$top" ] ||
    fail "the stored place is not where the window was"
expect_reg Width 0x2bc
expect_reg Height 0x1f4
expect_reg showCmd 0x1

# A stored show command 0 (hidden) opens a visible window, in its place.
seed_number showCmd 0
reader_start
expect_state visible=1 minimized=0 windowLeft="$left" windowTop="$top" windowWidth=700 \
    windowHeight=500
expect_on_screen
reader_close
expect_reg showCmd 0x1

# A padded frame border, as current Windows has (Wine reads it when the
# reader starts): the maximized frame lies further outside the work area.
# A normal place the user moved to, then maximized exits, run after run:
# the stored place never moves, and restoring returns there.
wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v PaddedBorderWidth /t REG_SZ \
    /d -120 /f >/dev/null 2>&1 || fail "cannot set PaddedBorderWidth"
reader_start
drv move 100 120 700 500 >/dev/null
drv maximize >/dev/null
expect_state maximized=1
[ "$(state_of windowLeft)" -lt -4 ] || fail "no padded border around the maximized window"
reader_close
for run in 1 2 3; do
    expect_reg Left 0x64
    expect_reg Top 0x78
    expect_reg Width 0x2bc
    expect_reg Height 0x1f4
    expect_reg showCmd 0x3
    reader_start
    expect_state maximized=1
    [ "$run" -lt 3 ] || break
    reader_close
done
drv restore >/dev/null
expect_state maximized=0 windowLeft=100 windowTop=120 windowWidth=700 windowHeight=500
expect_on_screen
reader_close
expect_reg showCmd 0x1
