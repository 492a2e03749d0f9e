# Every installed face with every key (the driver's every-face-every-key):
# each face of the font dialog's list selected, with both samples, and
# every printable key, combining marks, Hebrew points and two letters of
# base 224 typed into the sample box, which stays as it was (read-only);
# then each face made the reading face and the same keys typed, one by one
# into an empty box and then all together, into the search box, with the
# key mapping on and with it off (Scroll Lock). Under Wine some faces crash
# an edit control that shows a run starting with one of their marks; none of
# this may crash the reader.
units="$(seq 32 126 | xargs printf '%x ') 300 301 308 5b0 5b4 5bc e0 fa"

letters_224="$(python3 -c 'print("".join(chr(224 + 26 - i) for i in range(27)))')"
# One reader for each round, so that each run stays short; each starts on
# the usual face (a round of the search leaves the last face listed as the
# reading face, which may have no Hebrew and would be reported at start-up).
for round in sample search search-unmapped; do
    seed_font
    reader_start
    # A round is long (in the search rounds each face without the book's
    # letters is also asked about): the driver's own 10 s per step find a
    # reader that stopped answering, the whole round may take minutes on a
    # loaded machine.
    began=$SECONDS
    # shellcheck disable=SC2086
    timeout 300 wine "$DRIVER_EXE" --timeout 10000 every-face-every-key "$round" $units |
        tr -d '\r' >"$GROUP_DIR/$round.txt" ||
        fail "$round: the reader stopped answering (see $GROUP_DIR/reader.log)"
    count="$(sed -n 's/^faces=//p' "$GROUP_DIR/$round.txt")"
    log "$round: $count faces in $((SECONDS - began)) s"
    [ "$count" -gt 10 ] || fail "only $count faces listed"
    [ "$round" = search-unmapped ] || reader_close
done
log "faces: $(sed -n 's/^face=//p' "$GROUP_DIR/sample.txt" | tr '\n' ',')"

# The sample box shows the sample and took none of the keys.
drv post-command 40006
drv dialog-click "Choose Font" 1004
drv dialog-chars "Choose Font" 1002 66 7b 300
dialog_show "Choose Font" sample-box.txt
[ "$(dialog_value sample-box.txt 1002.text)" = "$letters_224" ] ||
    fail "the sample box took typed keys: '$(dialog_value sample-box.txt 1002.text)'"
drv dialog "Choose Font" cancel >/dev/null
expect_state enabled=1
reader_close
