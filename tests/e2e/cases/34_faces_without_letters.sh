# A face without the book's letters. In "Choose Font" a face without Hebrew
# ("Nimbus Sans Narrow") is said under the sample (read back by Tesseract),
# and not with "224", whose places it has; OK asks whether to keep it: No
# stays in the dialog with nothing changed, Yes keeps it. At the next start
# the stored face is kept and reported once, with the way to the dialog; a
# Culmus face chosen there is taken without a question and not reported.
note="This face cannot show the book's letters."
latin_face="Nimbus Sans Narrow"
title="Belvane - 1-10"

# expect_note OUT TEXT: the dialog saved in OUT says TEXT under the sample.
expect_note() {
    local actual
    actual="$(dialog_value "$1" 1007.text)"
    [ "$actual" = "$2" ] || fail "$1: under the sample '$actual', expected '$2'"
}
# no_dialogs: no dialog or message box of the reader is open.
no_dialogs() {
    local open
    open="$(drv dialogs)"
    [ -z "$open" ] || fail "open: $(tr '\n' ' ' <<<"$open")"
    expect_state enabled=1 >/dev/null
}
# question_text ANSWER OUT: answers the reader's message box, its text in OUT.
answer_box() { drv dialog "$title" "$1" >"$GROUP_DIR/$2" || fail "no message box to answer $1"; }

seed_font
reader_start
no_dialogs
drv post-command 40006
dialog_show "Choose Font" culmus.txt
expect_note culmus.txt ""

drv dialog-select "Choose Font" 1001 "$latin_face"
dialog_show "Choose Font" latin.txt
expect_note latin.txt "$note"
# The note as drawn: Tesseract reads it off the screen.
read -r x y w h <<<"$(dialog_value latin.txt 1007.rect)"
import -window root "$GROUP_DIR/latin.png"
convert "$GROUP_DIR/latin.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -resize 300% \
    "$GROUP_DIR/note.png"
read_note="$(tesseract "$GROUP_DIR/note.png" - -l eng --psm 6 2>/dev/null | tr '\n' ' ')"
log "under the sample: '$read_note'"
grep -qi "cannot show" <<<"$read_note" && grep -qi "letters" <<<"$read_note" ||
    fail "Tesseract reads '$read_note' under the sample"
drv dialog-click "Choose Font" 1004
dialog_show "Choose Font" latin-224.txt
expect_note latin-224.txt ""
drv dialog-click "Choose Font" 1005
dialog_show "Choose Font" latin-5d0.txt
expect_note latin-5d0.txt "$note"

# OK asks; No returns to the dialog, which still shows the choice.
drv dialog-post "Choose Font" 1
answer_box no question-no.txt
grep -qF "text=The face \"$latin_face\" cannot show the book's letters" "$GROUP_DIR/question-no.txt" &&
    grep -qF "Keep this face?" "$GROUP_DIR/question-no.txt" ||
    fail "the question is: $(cat "$GROUP_DIR/question-no.txt")"
dialog_show "Choose Font" after-no.txt
[ "$(dialog_value after-no.txt 1001.selected)" = "$latin_face" ] || fail "No did not return to the choice"
expect_note after-no.txt "$note"
expect_state enabled=0 viewFace="$E2E_FACE" letterBase=$((0x5D0)) >/dev/null
# Yes keeps it, after one question.
drv dialog-post "Choose Font" 1
answer_box yes question-yes.txt
expect_state enabled=1 viewFace="$latin_face" >/dev/null
no_dialogs
reader_close
[ "$(reg_text FontName)" = "$latin_face" ] || fail "FontName is '$(reg_text FontName)'"

# The stored face is kept and reported once at the start.
reader_start
answer_box ok report.txt
grep -qF "text=The face \"$latin_face\" chosen for the text cannot show the book's letters" \
    "$GROUP_DIR/report.txt" && grep -qF "Font on the File menu (Ctrl+F)" "$GROUP_DIR/report.txt" ||
    fail "the report is: $(cat "$GROUP_DIR/report.txt")"
expect_state viewFace="$latin_face" >/dev/null
no_dialogs
# A Culmus face is taken without a question (the dialog closes on OK).
drv post-command 40006
drv dialog-select "Choose Font" 1001 "David CLM"
dialog_show "Choose Font" david.txt
expect_note david.txt ""
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 viewFace="David CLM" >/dev/null
no_dialogs
reader_close
reader_start
no_dialogs
expect_state viewFace="David CLM" >/dev/null
reader_close
