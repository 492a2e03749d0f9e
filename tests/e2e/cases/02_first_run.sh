# First run without any settings: article 1 at row 0 with the default flags
# and a right-hand scroll bar, and over the visible window the modal "Choose
# Font" dialog, listing the Culmus faces, each face once, with the first
# Culmus face selected and drawn in the sample. Cancel applies the empty face
# anyway and stores no face name, so the next start asks again; there a
# Culmus face and a size chosen with OK redraw the article in that face and
# are stored at exit. Without a stored face OK straight away stores the
# first Culmus face.
reader_start
expect_state enabled=0
dialog_show "Choose Font" first-dialog.txt
import -window root "$GROUP_DIR/first-dialog.png"
[ "$(dialog_value first-dialog.txt dialog.ownerIsReader)" = 1 ] &&
    [ "$(dialog_value first-dialog.txt dialog.readerVisible)" = 1 ] ||
    fail "the font dialog is not over the visible main window"
for face in "David CLM" "Frank Ruehl CLM" "Miriam CLM" "Nachlieli CLM" "Simple CLM"; do
    grep -qxF "1001.item=$face" "$GROUP_DIR/first-dialog.txt" || fail "the dialog does not list $face"
done
# expect_first_start_face OUT: the dialog saved in OUT lists each face once
# and has selected the first Culmus face, drawn in the sample, with "5D0".
first_face="David CLM"
expect_first_start_face() {
    local repeated name value
    repeated="$(sed -n 's/^1001.item=//p' "$GROUP_DIR/$1" | LC_ALL=C sort | uniq -d)"
    [ -z "$repeated" ] || fail "$1: the typeface list repeats $(tr '\n' ',' <<<"$repeated")"
    for name in 1001.selected 1002.fontFace; do
        value="$(dialog_value "$1" "$name")"
        [ "$value" = "$first_face" ] || fail "$1: $name is '$value', expected '$first_face'"
    done
    [ "$(dialog_value "$1" 1005.checked)" = 1 ] || fail "$1: \"5D0\" is off"
}
expect_first_start_face first-dialog.txt
expect_state currentArticle=1 topRow=0 flags=$((0xD1140040)) vscroll=1 leftScrollBar=0 \
    reverseChecked=0 bookmarkChecked=0 scrollMin=0 scrollPos=0 gutter=10
max="$(state_of maxTopRow)"
expect_state scrollMax="$max"
drv dialog "Choose Font" cancel >/dev/null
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

# The next start asks again; a Culmus face chosen with OK is drawn at once.
reader_start
dialog_show "Choose Font" second-dialog.txt
expect_first_start_face second-dialog.txt
drv dialog-select "Choose Font" 1001 "$E2E_FACE"
drv dialog-select "Choose Font" 1006 "$E2E_SIZE"
drv dialog "Choose Font" ok >/dev/null
expect_state currentArticle=1 topRow=0 fontSize="$E2E_SIZE" viewFace="$E2E_FACE"
expect_heading 1 first-run
reader_close
[ "$(reg_text FontName)" = "$E2E_FACE" ] || fail "FontName is '$(reg_text FontName)'"
expect_reg FontSize "$(printf '0x%x' "$E2E_SIZE")"

# With the face stored no dialog holds the window (a modal one disables it).
reader_start
expect_state enabled=1 fontSize="$E2E_SIZE" viewFace="$E2E_FACE"
reader_close

# The stored face gone, the dialog opens on the first Culmus face again and
# OK without a choice stores it (the size stays).
wine reg delete "$SETTINGS_KEY" /v FontName /f >/dev/null 2>&1 || fail "cannot delete FontName"
reader_start
dialog_show "Choose Font" third-dialog.txt
expect_first_start_face third-dialog.txt
[ "$(dialog_value third-dialog.txt 1006.selected)" = "$E2E_SIZE" ] || fail "the size is not selected"
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 fontSize="$E2E_SIZE" letterBase=$((0x5D0)) viewFace="$first_face"
reader_close
[ "$(reg_text FontName)" = "$first_face" ] || fail "FontName is '$(reg_text FontName)'"
