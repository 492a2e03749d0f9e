# The Bookmark check mark follows the article on every change; removing asks,
# No keeps the mark, Yes removes it, Cancel removes it and stops the asking
# until the next start.
seed_font
reader_start
drv command 123
expect_state currentArticle=1 bookmarkChecked=1 bookmarkCount=1
drv command 109
expect_state currentArticle=2 bookmarkChecked=0
drv key 0x25
expect_state currentArticle=1 bookmarkChecked=1

question() {
    drv post-command 123
    drv dialog Bookmark "$1" >"$GROUP_DIR/dialog.txt"
    grep -q "Remove Bookmark?" "$GROUP_DIR/dialog.txt" || fail "unexpected question"
}
question no
expect_state bookmarkChecked=1 bookmarkCount=1
question yes
expect_state bookmarkChecked=0 bookmarkCount=0
drv command 123
expect_state bookmarkChecked=1
question cancel
expect_state bookmarkChecked=0 bookmarkCount=0 skipRemoveQuestion=1
drv command 123
expect_state bookmarkChecked=1
drv --timeout 5000 command 123 || fail "the question was asked again"
expect_state bookmarkChecked=0 bookmarkCount=0
drv command 109
drv command 123
drv key 0x26
reader_close
expect_reg Bookmarks 02000000

# After a restart the question is asked again.
reader_start
expect_state currentArticle=2 bookmarkChecked=1 skipRemoveQuestion=0
question yes
expect_state bookmarkChecked=0
reader_close
expect_reg Bookmarks 0000
