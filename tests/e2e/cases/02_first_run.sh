# First run without any settings: article 1 at row 0 with the default flags
# and a right-hand scroll bar; the exit stores the described values.
reader_start
expect_state currentArticle=1 topRow=0 flags=$((0xD1140040)) vscroll=1 leftScrollBar=0 \
    reverseChecked=0 bookmarkChecked=0 scrollMin=0 scrollPos=0 gutter=10
max="$(state_of maxTopRow)"
expect_state scrollMax="$max"
expect_heading 1 no-settings          # in the font Wine picks for an empty face
reader_close
expect_reg Lesson 0x1
expect_reg LastPosition 0x0
expect_reg Flags 0xd1140040
expect_reg Bookmarks 0000
expect_reg showCmd 0x1
for value in Top Left Width Height; do
    [ -n "$(reg_value "$value")" ] || fail "no $value stored"
done
[ -z "$(reg_value FontName)" ] || fail "an empty face name was stored"

# With a Culmus face chosen the screen reads as article 1's heading.
seed_font
reader_start
expect_state currentArticle=1 topRow=0 fontSize="$E2E_SIZE"
expect_heading 1 first-run
reader_close
