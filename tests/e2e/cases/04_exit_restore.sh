# Exit with the menu, the close box and Ctrl+Q: the registry holds the
# article, its row, the flags, the bookmarks and the placement, and the next
# start shows the same article at the same row in the same place, also after
# exiting maximized.
seed_font
reader_start
drv move 130 70 620 470                         # a place of its own
# The view follows the new size: the client area less a gutter on each side,
# the toolbar and the status bar; the frame measures are the window less the
# gutters.
expect_state frameWidth=600 frameHeight=450
cw="$(state_of clientWidth)"; ch="$(state_of clientHeight)"; bar="$(state_of toolbarHeight)"
status="$(state_of statusBarHeight)"
[ "$status" -gt 0 ] || fail "no status bar"
expect_state viewWidth=$((cw - 20)) viewHeight=$((ch - 20 - bar - status)) viewLeft=10 \
    viewTop=$((bar - 1 + 10))
for _ in 1 2 3 4; do drv command 109; done     # Next Article
drv key 0x28; drv key 0x28; drv key 0x28
drv command 123                                 # Bookmark
expect_state currentArticle=5 topRow=3 bookmarkChecked=1
drv activate >/dev/null
xdotool key alt+f x                             # File > E&xit, through the real menu
reader_wait_exit
expect_reg Lesson 0x5
expect_reg LastPosition 0x3
expect_reg Flags 0xd1140040
expect_reg Bookmarks 05000000
left="$(reg_value Left)"; top="$(reg_value Top)"
width="$(reg_value Width)"; height="$(reg_value Height)"
log "placement: left $left top $top width $width height $height"
[ $((left)) -eq 130 ] && [ $((top)) -eq 70 ] && [ $((width)) -eq 620 ] && [ $((height)) -eq 470 ] ||
    fail "the stored placement is not where the window was"

reader_start
expect_state currentArticle=5 topRow=3 bookmarkChecked=1 \
    windowLeft=$((left)) windowTop=$((top)) windowWidth=$((width)) windowHeight=$((height))
drv key 0x24
expect_heading 5 reopened
for _ in 1 2 3 4; do drv key 0x28; done
reader_close                                     # WM_CLOSE, as the close box sends it
expect_reg LastPosition 0x4

reader_start
expect_state currentArticle=5 topRow=4
drv activate >/dev/null
xdotool key ctrl+q            # Ctrl+Q exits
reader_wait_exit
expect_reg Lesson 0x5

# Maximized: the normal rectangle and show command 3 are kept.
reader_start
drv maximize
expect_state maximized=1
reader_close
expect_reg showCmd 0x3
expect_reg Width "$width"
expect_reg Height "$height"
reader_start
expect_state maximized=1 currentArticle=5 topRow=4
drv restore
expect_state maximized=0 windowLeft=$((left)) windowTop=$((top)) \
    windowWidth=$((width)) windowHeight=$((height))
reader_close
