# The end of a Windows session (WM_ENDSESSION, then the process is ended
# without WM_DESTROY) saves the settings and bookmarks as an exit does.
seed_font
reader_start
for _ in 1 2 3 4 5 6; do drv command 109; done
drv key 0x28; drv key 0x28
drv command 123
drv command 122
expect_state currentArticle=7 topRow=2 bookmarkChecked=1 reverseChecked=1
drv end-session >/dev/null
wait "$READER_PID" || true
READER_PID=""
expect_reg Lesson 0x7
expect_reg LastPosition 0x2
expect_reg Bookmarks 07000000
expect_reg Flags 0xd1140840
