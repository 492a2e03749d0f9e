# A second start while the first window is in front opens the chooser
# (command 119) in the first and exits 0; with another window in front it
# only brings the first forward. "Flags" 0x80 gives a left scroll bar,
# neither bit none (and then clicks do not page).
seed_font
reader_start
drv activate >/dev/null
expect_state foreground=1
run_exe second-start "$READER_EXE"
expect_state lastCommand=119 currentArticle=1
drv --chooser close

drv command 109
expect_state lastCommand=109
timeout 60 wine "$E2E_ROOT/build/win/belvane_minimal_window.exe" >"$GROUP_DIR/minimal.log" 2>&1 &
other=$!
drv --class BelvaneMinimalWindow wait-ready >/dev/null
drv --class BelvaneMinimalWindow activate >/dev/null
expect_state foreground=0
run_exe second-start-behind "$READER_EXE"
expect_state foreground=1 lastCommand=109
drv --class BelvaneMinimalWindow close >/dev/null
wait "$other" || true
reader_close

seed_number Flags $((0x80))
reader_start
expect_state vscroll=1 leftScrollBar=1 flags=$((0x80))
max="$(state_of maxTopRow)"
row="$(state_of topRow)"
drv key 0x28
expect_state topRow=$((row + 1)) scrollPos=$((row + 1)) scrollMax="$max"
reader_close

seed_number Flags 0
reader_start
expect_state vscroll=0 leftScrollBar=0 flags=0
left="$(state_of viewLeft)"; top="$(state_of viewTop)"
width="$(state_of viewWidth)"; height="$(state_of viewHeight)"
row="$(state_of topRow)"
drv click $((left + width / 2)) $((top + height * 3 / 4))
expect_state topRow="$row"
drv key 0x28
expect_state topRow=$((row + 1))
reader_close
expect_reg Flags 0x0

# "SurroundingGutter" stored as text "0": no gutter; a saved row beyond the
# article's end is corrected to its last page when the view is painted.
wine reg add "$PUBLISHER_KEY" /v SurroundingGutter /t REG_SZ /d 0 /f >/dev/null 2>&1 ||
    fail "cannot seed SurroundingGutter"
seed_number Flags $((0xD1140040))
seed_number Lesson 1
seed_number LastPosition 60000
reader_start
max="$(state_of maxTopRow)"
bar="$(state_of toolbarHeight)"
expect_state gutter=0 viewLeft=0 viewTop=$((bar - 1)) currentArticle=1 topRow="$max"
drv key 0x0d                                     # Return without a search string
expect_state topRow="$max" currentArticle=1
reader_close
