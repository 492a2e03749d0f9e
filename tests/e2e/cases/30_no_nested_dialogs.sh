# No dialog inside a dialog: while each of the reader's dialogs is open,
# every command that opens a dialog is posted to the main window, twice, with
# WM_HELP (what F1 inside a dialog turns into for its owner), and F1 is
# pressed in the font dialog. The open dialog stays the only one and ends
# normally: the font dialog's OK commits its choice, the chooser still draws
# its rows, About and the search close.

openers="40004 119 40006 116 40008 117 123"

# only_dialog TITLE: the reader shows exactly one dialog, TITLE.
only_dialog() {
    drv dialogs >"$GROUP_DIR/dialogs.txt"
    [ "$(cat "$GROUP_DIR/dialogs.txt")" = "dialog=$1" ] ||
        fail "open dialogs: $(tr '\n' ' ' <"$GROUP_DIR/dialogs.txt")"
}
# post_openers TITLE: every opener and WM_HELP, twice, then Reverse twice as
# a marker: once the reader has run the marker it has taken them all.
post_openers() {
    local round command
    for round in 1 2; do
        for command in $openers; do
            drv post-command "$command"
        done
        drv help
    done
    drv post-command 122
    drv post-command 122
    expect_state lastCommand=122
    only_dialog "$1"
}

seed_font
seed_number FontSize 16
reader_start

# The font dialog, and F1 pressed in it (the key's help goes to the owner).
drv post-command 40006
dialog_show "Choose Font" font.txt
post_openers "Choose Font"
xdotool search --sync --name '^Choose Font$' windowactivate --sync key F1
for tries in $(seq 10); do
    only_dialog "Choose Font"
    sleep 0.1
done
drv dialog-select "Choose Font" 1006 20
drv dialog "Choose Font" ok >/dev/null
expect_state enabled=1 fontSize=20

# The chooser keeps its tree.
drv post-command 119
drv --chooser state >"$GROUP_DIR/chooser-before.txt"
rows="$(sed -n 's/^rowsDrawn=//p' "$GROUP_DIR/chooser-before.txt")"
[ "${rows:-0}" -gt 0 ] || fail "the chooser draws no rows"
post_openers "Choose Section"
drv --chooser expect "rowsDrawn=$rows" >/dev/null || fail "the chooser lost its rows"
drv --chooser close
expect_state enabled=1

# About and the search (both titled like the main window).
for opener in 40004 116; do
    drv post-command "$opener"
    dialog_show "Belvane - 1-10" "opened-$opener.txt"
    post_openers "Belvane - 1-10"
    drv dialog "Belvane - 1-10" cancel >/dev/null
    expect_state enabled=1
done

# With no dialog open the commands still open theirs.
drv help
dialog_show "Belvane - 1-10" help.txt
grep -q '^1025\.class=Button' "$GROUP_DIR/help.txt" || fail "WM_HELP did not open About"
drv dialog "Belvane - 1-10" ok >/dev/null
expect_state enabled=1
reader_close
