# The font dialog on Ctrl+F opens on the current choice, with a stored size
# that is not standard at its place, and Cancel changes nothing. A face of
# the Hebrew character set switches "224" to "5D0" and the sample with it, a
# face of another set leaves the buttons; "224" and OK straight away show
# the article in the 224 letters (a face without letters there is asked
# about and kept with Yes, and said again at the next start). A stored
# Hebrew face with "224" opens with "224", and focus moves, a size and OK
# keep it. Odd stored values open, list and commit without harm.

# letters BASE: the sample the dialog shows for BASE, base + 26 down to base.
letters() {
    python3 -c 'import sys; b = int(sys.argv[1], 0); print("".join(chr(b + 26 - i) for i in range(27)))' "$1"
}
# expect_dialog OUT NAME=VALUE...: the dialog saved in OUT shows these values.
expect_dialog() {
    local out="$1" pair actual
    shift
    for pair in "$@"; do
        actual="$(dialog_value "$out" "${pair%%=*}")"
        [ "$actual" = "${pair#*=}" ] || fail "$out: ${pair%%=*} is '$actual', expected '${pair#*=}'"
    done
}
sizes_of() { sed -n 's/^1006.item=//p' "$GROUP_DIR/$1" | tr '\n' ' '; }
standard="10 11 12 14 16 18 20 22 24 26 28 32 52 72 "

seed_font "$E2E_FACE" 13
reader_start
expect_state enabled=1 fontSize=13 letterBase=$((0x5D0)) viewFace="$E2E_FACE"
drv activate >/dev/null
xdotool key ctrl+f
dialog_show "Choose Font" opened.txt
expect_dialog opened.txt 1001.selected="$E2E_FACE" 1006.selected=13 1004.checked=0 \
    1005.checked=1 1002.text="$(letters 0x5D0)"
[ "$(sizes_of opened.txt)" = "10 11 12 13 14 16 18 20 22 24 26 28 32 52 72 " ] ||
    fail "the size list is '$(sizes_of opened.txt)'"
drv dialog-select "Choose Font" 1001 "David CLM"
drv dialog-select "Choose Font" 1006 20
drv dialog "Choose Font" cancel >/dev/null
expect_state enabled=1 fontSize=13 letterBase=$((0x5D0)) viewFace="$E2E_FACE"

# "224", then a face of another character set, then a Hebrew one.
drv post-command 40006
drv dialog-click "Choose Font" 1004
dialog_show "Choose Font" clicked-224.txt
expect_dialog clicked-224.txt 1004.checked=1 1005.checked=0 1002.text="$(letters 224)"
drv dialog-select "Choose Font" 1001 "DejaVu Serif"
dialog_show "Choose Font" latin-face.txt
expect_dialog latin-face.txt 1004.checked=1 1005.checked=0 1002.text="$(letters 224)"
drv dialog-select "Choose Font" 1001 "Miriam CLM"
dialog_show "Choose Font" hebrew-face.txt
expect_dialog hebrew-face.txt 1004.checked=0 1005.checked=1 1002.text="$(letters 0x5D0)"
drv dialog-click "Choose Font" 1004
# Miriam CLM has no letters at the code page's places: OK asks, Yes keeps it.
drv dialog-post "Choose Font" 1
drv dialog "Belvane - 1-10" yes >/dev/null
expect_state enabled=1 fontSize=13 letterBase=224 viewFace="Miriam CLM"
reader_close
expect_reg FontAsciiBase 0xe0
[ "$(reg_text FontName)" = "Miriam CLM" ] || fail "FontName is '$(reg_text FontName)'"

# wait_dialog_focus ID OUT: the font dialog's keyboard focus reaches ID;
# the dialog as it is then is saved in OUT.
wait_dialog_focus() {
    local tries
    for tries in $(seq 50); do
        dialog_show "Choose Font" "$2"
        [ "$(dialog_value "$2" dialog.focus)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the focus did not reach $1 (it is on '$(dialog_value "$2" dialog.focus)')"
}
# Only a change of the face selection may switch the base: the stored Hebrew
# face opens with "224" on (the opening and the list's focus do not switch),
# and moving the focus with Tab, choosing a size and OK keep 224.
reader_start
drv dialog "Belvane - 1-10" ok >/dev/null  # the start says it cannot show the letters
expect_state enabled=1 letterBase=224 viewFace="Miriam CLM"
drv activate >/dev/null
xdotool key ctrl+f
wait_dialog_focus 1001 reopened.txt
expect_dialog reopened.txt 1001.selected="Miriam CLM" 1004.checked=1 1005.checked=0 \
    1002.text="$(letters 224)" 1002.fontFace="Miriam CLM"
xdotool key Tab
wait_dialog_focus 1006 tabbed.txt
xdotool key shift+Tab
wait_dialog_focus 1001 tabbed-back.txt
drv dialog-select "Choose Font" 1006 13
dialog_show "Choose Font" refocused.txt
expect_dialog refocused.txt 1001.selected="Miriam CLM" 1006.selected=13 1004.checked=1 \
    1005.checked=0 1002.text="$(letters 224)"
drv dialog-post "Choose Font" 1
drv dialog "Belvane - 1-10" yes >/dev/null
expect_state enabled=1 fontSize=13 letterBase=224 viewFace="Miriam CLM"

# "DejaVu Sans" is listed once, and counts as Hebrew: one of its reports
# has the Hebrew set, though not the first. With Latin-1 letters too and
# "224" it shows the article's letters at the code page's places, which the
# OCR reads as Latin letters.
drv post-command 40006
drv dialog-select "Choose Font" 1001 "DejaVu Sans"
dialog_show "Choose Font" dejavu.txt
expect_dialog dejavu.txt 1004.checked=0 1005.checked=1
[ "$(grep -cxF '1001.item=DejaVu Sans' "$GROUP_DIR/dejavu.txt")" = 1 ] ||
    fail "DejaVu Sans is not listed once"
drv dialog-click "Choose Font" 1004
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 letterBase=224 viewFace="DejaVu Sans"
drv command 109                   # article 2: a longer heading
expect_state currentArticle=2
read="$(ocr_heading base-224 eng)"
log "with 224: read '$read'"
python3 "$E2E_ROOT/tests/e2e/similar.py" --code-page "$read" "$(heading_of 2)" ||
    fail "the article is not shown in the 224 letters"
# The matcher tells headings apart: the article shown before does not match.
! python3 "$E2E_ROOT/tests/e2e/similar.py" --code-page "$read" "$(heading_of 1)" ||
    fail "article 1's heading matches as well"
reader_close
expect_reg FontAsciiBase 0xe0

# A size above 72 is not listed nor selected; a base of 97 turns on neither
# button and the sample starts at 0x61; OK keeps both.
seed_font "DejaVu Sans" 100
seed_number FontAsciiBase 97
reader_start
drv post-command 40006
dialog_show "Choose Font" odd.txt
expect_dialog odd.txt 1006.selected= 1004.checked=0 1005.checked=0 1002.text="$(letters 0x61)"
[ "$(sizes_of odd.txt)" = "$standard" ] || fail "the size list is '$(sizes_of odd.txt)'"
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 fontSize=100 letterBase=97
reader_close
expect_reg FontSize 0x64
expect_reg FontAsciiBase 0x61

# A huge size (0xFFFFFFFF) and a face name that fills its field: the view
# still lays out, the dialog opens, selects neither and OK keeps both.
wine reg add "$SETTINGS_KEY" /v FontName /t REG_SZ /d "$(printf 'Z%.0s' $(seq 40))" /f >/dev/null 2>&1
seed_number FontSize 4294967295
reader_start
[ "$(state_of lineCount)" -gt 0 ] || fail "no lines laid out with a huge size"
drv post-command 40006
dialog_show "Choose Font" huge.txt
expect_dialog huge.txt 1001.selected= 1006.selected=
[ "$(sizes_of huge.txt)" = "$standard" ] || fail "the size list is '$(sizes_of huge.txt)'"
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 fontSize=-1 letterBase=97
reader_close
expect_reg FontSize 0xffffffff
