# Reverse: the check mark follows, the view is redrawn at once reversed (the
# OCR no longer reads the heading, but reads it backwards), and back.
seed_font
reader_start
expect_state reverseChecked=0 flags=$((0xD1140040))
expect_heading 1 normal
drv command 122
expect_state reverseChecked=1 flags=$((0xD1140840))
read="$(ocr_heading reversed)"
log "reversed: read '$read'"
similar "$read" "$(heading_of 1)" 0.8 --reversed || fail "the reversed view still reads forwards"
drv command 122
expect_state reverseChecked=0 flags=$((0xD1140040))
expect_heading 1 normal-again
drv command 122
reader_close
expect_reg Flags 0xd1140840
reader_start
expect_state reverseChecked=1 flags=$((0xD1140840))
reader_close
