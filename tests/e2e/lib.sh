# The end-to-end harness, sourced by run.sh: throw-away Wine prefixes copied
# from a pristine one, the real reader and the driver, the registry of the
# prefix, screenshots and Tesseract. Runs inside scripts/in-session.sh
# (a virtual display with openbox).

E2E_ROOT="${BELVANE_ROOT:?}"
E2E_WORK="$E2E_ROOT/build/e2e"
E2E_PRISTINE="$E2E_WORK/pristine"
READER_EXE="$E2E_ROOT/build/win/belvane.exe"
DRIVER_EXE="$E2E_ROOT/build/win/belvane_driver.exe"
SCREEN_READER_EXE="$E2E_ROOT/build/win/belvane_screen_reader.exe"
SETTINGS_KEY='HKCU\Software\Quorvale\Belvane - 1-10'
PUBLISHER_KEY='HKCU\Software\Quorvale'
# A TrueType Culmus face: the font for every case that reads the screen.
E2E_FACE="${E2E_FACE:-Frank Ruehl CLM}"
E2E_SIZE="${E2E_SIZE:-16}"

log() { printf '    %s\n' "$*"; }
fail() {
    printf '    FAILED: %s\n' "$*" >&2
    return 1
}

# One prefix made with wineboot, without crash dialogs; every group copies it.
e2e_make_pristine() {
    if [ -f "$E2E_PRISTINE/.belvane-ready" ]; then
        return 0
    fi
    rm -rf "$E2E_PRISTINE"
    mkdir -p "$E2E_PRISTINE"
    (
        export WINEPREFIX="$E2E_PRISTINE"
        wineboot -i >/dev/null 2>&1 || true
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        wineserver -w
    )
    touch "$E2E_PRISTINE/.belvane-ready"
}

# group_begin NAME: a fresh prefix for the group, with its own server.
group_begin() {
    GROUP_NAME="$1"
    GROUP_DIR="$E2E_WORK/groups/$GROUP_NAME"
    rm -rf "$GROUP_DIR"
    mkdir -p "$GROUP_DIR"
    cp -a "$E2E_PRISTINE" "$GROUP_DIR/prefix"
    export WINEPREFIX="$GROUP_DIR/prefix"
    wineserver -p >/dev/null 2>&1
    # Start Wine's services away from our pipes.
    wine reg query 'HKCU\Software\Wine\WineDbg' >/dev/null 2>&1 || true
    READER_PID=""
}

# The groups' EXIT trap: ends the group's Wine processes; a crash in any of
# them (a *.log of the group reporting one) fails the group.
group_end() {
    local status=$? log
    for log in "$GROUP_DIR"/*.log; do
        if [ -f "$log" ] && crashed "$log"; then
            printf '    FAILED: a crash, see %s\n' "$log" >&2
            status=1
        fi
    done
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    # A prefix is some 700 MB: a passed group's goes, a failed one's stays
    # for a look.
    if [ "$status" -eq 0 ]; then
        rm -rf "$GROUP_DIR/prefix"
    fi
    exit "$status"
}

# The driver, bounded in time like every Wine process here.
drv() { timeout 60 wine "$DRIVER_EXE" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }

expect_state() { drv expect "$@"; }

# state_of NAME: one value of the reader's state.
state_of() {
    local value
    value="$(drv state | sed -n "s/^$1=//p")"
    [ -n "$value" ] || fail "no state value $1"
    printf '%s\n' "$value"
}

seed_number() {
    wine reg add "$SETTINGS_KEY" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1 ||
        fail "cannot seed $1"
}
seed_font() {
    wine reg add "$SETTINGS_KEY" /v FontName /t REG_SZ /d "${1:-$E2E_FACE}" /f >/dev/null 2>&1 ||
        fail "cannot seed FontName"
    seed_number FontSize "${2:-$E2E_SIZE}"
}

# reg_value NAME: the data of a settings value as `reg query` shows it
# (0x... for numbers, hex digits for binary data); empty when absent.
reg_value() {
    wine reg query "$SETTINGS_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { print $3 }'
}

expect_reg() {
    local actual
    # An absent value reads as empty, so the failure says which one it was.
    actual="$(reg_value "$1")" || actual=""
    [ "$actual" = "$2" ] || fail "registry $1 is '$actual', expected '$2'"
}

# set_dpi DPI: Wine's system DPI, read when its server starts.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set LogPixels"
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    wineserver -p >/dev/null 2>&1
}

# crashed LOG: the Wine process that wrote LOG crashed. Under Wine a crash's
# exit status is not reliable (the debugger may end the process with 0), but
# the loader always reports the unhandled exception.
crashed() { grep -q -e '^wine: Unhandled' -e '^Unhandled exception' "$1"; }

# run_exe NAME EXE: runs a program to its end, bounded in time; fails on a
# crash or a non-zero exit. Its output goes to NAME.log.
run_exe() {
    local log="$GROUP_DIR/$1.log" status=0
    timeout 60 wine "$2" >"$log" 2>&1 || status=$?
    ! crashed "$log" || fail "$2 crashed (see $log)"
    [ "$status" -eq 0 ] || fail "$2 exited with $status (see $log)"
}

# Starts the reader in the background and waits for its window.
reader_start() {
    READER_RUNS=$((${READER_RUNS:-0} + 1))
    # Each run's log is kept; reader.log is the latest.
    ln -sf "reader-$READER_RUNS.log" "$GROUP_DIR/reader.log"
    timeout 120 wine "$READER_EXE" >"$GROUP_DIR/reader-$READER_RUNS.log" 2>&1 &
    READER_PID=$!
    drv wait-ready >/dev/null || fail "the reader's window did not come up"
    kill -0 "$READER_PID" 2>/dev/null || fail "the reader is not running"
}

# Waits for the reader started last to end; it must end with code 0.
reader_wait_exit() {
    local status=0
    wait "$READER_PID" || status=$?
    READER_PID=""
    ! crashed "$GROUP_DIR/reader.log" || fail "the reader crashed (see $GROUP_DIR/reader.log)"
    [ "$status" -eq 0 ] || fail "the reader exited with $status (see $GROUP_DIR/reader.log)"
}

reader_close() {
    drv close >/dev/null || fail "closing the reader"
    reader_wait_exit
}

# ocr_heading OUT [LANG]: screenshot, then Tesseract (LANG, default Hebrew)
# on the view's first line (2x, grey); prints what it read.
ocr_heading() {
    local out="$GROUP_DIR/$1" state x y w h
    state="$(drv state)"
    value() { sed -n "s/^$1=//p" <<<"$state"; }
    x=$(($(value clientScreenX) + $(value viewLeft)))
    y=$(($(value clientScreenY) + $(value viewTop)))
    w=$(value viewWidth)
    h=$(value line0Height)
    [ "$h" -gt 0 ] || fail "no first line on screen"
    import -window root "$out.png"
    convert "$out.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -resize 200% \
        "$out.crop.png"
    tesseract "$out.crop.png" - -l "${2:-heb}" --psm 6 2>/dev/null | tr '\n' ' '
}

# heading_of N: the first text record of article N as bookc dumps it.
heading_of() {
    # sed reads the whole dump: an early close would end bookc with SIGPIPE.
    "$BOOKC" dump --article "$1" "$BOOK_DIR" | sed -n 1p
}

# similar OCR EXPECTED [MIN]: Hebrew letters of both alike to MIN (0.8).
similar() { python3 "$E2E_ROOT/tests/e2e/similar.py" "$@"; }

# expect_heading N SHOT: the OCR reads article N's heading on screen.
expect_heading() {
    local read expected
    read="$(ocr_heading "$2")"
    expected="$(heading_of "$1")"
    log "article $1: expected '$expected', read '$read'"
    similar "$read" "$expected" || fail "the screen does not show article $1's heading"
}

# reg_text NAME: the whole data of a text value (reg_value stops at a blank).
reg_text() {
    wine reg query "$SETTINGS_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# dialog_show TITLE OUT: the reader's dialog TITLE, every control as
# ID.NAME=VALUE lines (the driver's dialog-show), saved in the group's OUT.
dialog_show() { drv dialog-show "$1" >"$GROUP_DIR/$2" || fail "no dialog '$1'"; }
# dialog_value OUT NAME: the first value of NAME in OUT.
dialog_value() { sed -n "s/^$2=//p" "$GROUP_DIR/$1" | head -n 1; }

# keys_for WORD: the Latin keys that type WORD through the Israeli layout.
keys_for() {
    python3 - "$1" <<'PY'
import sys
layout = dict(zip("שנבגקכעיןחלךצמםפ/רדאוה'סטז ףץת.,",
                  "abcdefghijklmnopqrstuvwxyz ;.,/'"))
names = {";": "semicolon", ".": "period", ",": "comma", "/": "slash", "'": "apostrophe",
         " ": "space"}
print(" ".join(names.get(layout[c], layout[c]) for c in sys.argv[1]))
PY
}

# search_window: the search dialog (the newest window with the reader's title).
search_window() { xdotool search --sync --onlyvisible --name '^Belvane - 1-10$' | tail -1; }
# type_keys KEYS: xdotool key names typed into the search dialog.
type_keys() {
    xdotool windowactivate --sync "$(search_window)" >/dev/null 2>&1 || true
    # shellcheck disable=SC2086
    xdotool key --delay 60 $1
}

# The clipboard as X sees it, and LibreOffice reading it; the group sets
# CLIP_DIR.

# clip_out TARGET FILE: the X clipboard's data of that target, up to the
# zero that ends it (Wine hands over the whole block, zero and spare bytes).
clip_out() {
    timeout 20 xclip -o -selection clipboard -t "$1" >"$2.raw" || fail "no $1 on the clipboard"
    python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); open(sys.argv[2], "wb").write(d.split(b"\0")[0])' \
        "$2.raw" "$2"
}

# rtf_text RTF: LibreOffice's plain text of a Rich Text file.
rtf_text() {
    local out="$CLIP_DIR/lo-$(basename "$1" .rtf)"
    timeout 120 soffice -env:UserInstallation="file://$CLIP_DIR/lo-profile" --headless \
        --convert-to txt:Text --outdir "$out" "$1" >"$out.log" 2>&1 ||
        fail "LibreOffice could not read $1 (see $out.log)"
    cat "$out/$(basename "$1" .rtf).txt"
}

# expected_lines [--no-rules] N...: the paragraphs of the articles as bookc
# dumps them, a rule as its hyphens (or, with --no-rules, nothing: the HTML
# has them as <hr>), and the separator line between two articles.
expected_lines() {
    local n first=1 rules=1
    if [ "$1" = --no-rules ]; then
        rules=0
        shift
    fi
    for n in "$@"; do
        [ $first -eq 1 ] || echo '*  *  *  *  *'
        first=0
        "$BOOKC" dump --records --article "$n" "$BOOK_DIR" | python3 -c '
import sys
rules = sys.argv[1] == "1"
for line in sys.stdin:
    style, layout, text = (line.rstrip("\n").split(" ", 2) + [""])[:3]
    if int(style, 16) & 7 == 7:
        value = int(layout, 16)
        if rules:
            print("-" * (value if value <= 160 else (value - 160) * 2))
    else:
        print(text)' "$rules"
    done
}

# same_words ACTUAL EXPECTED: the non-empty lines of both agree word for word.
same_words() {
    python3 - "$1" "$2" <<'PY'
import sys
def lines(path):
    text = open(path, encoding="utf-8-sig").read()
    return [" ".join(l.split()) for l in text.splitlines() if l.strip()]
actual, expected = lines(sys.argv[1]), lines(sys.argv[2])
if actual != expected:
    for i, (a, e) in enumerate(zip(actual + [""] * len(expected), expected + [""] * len(actual))):
        if a != e:
            print(f"    line {i + 1}: read     '{a}'\n    line {i + 1}: expected '{e}'")
            break
    print(f"    {len(actual)} lines read, {len(expected)} expected")
    sys.exit(1)
PY
}

# html_page FRAGMENT PAGE: the HTML that X programs get from the clipboard
# (Wine hands them the fragment) in a UTF-8 page, as an editor pastes it.
html_page() {
    { printf '<html><head><meta charset="utf-8"></head><body>\n'; cat "$1"
      printf '\n</body></html>\n'; } >"$2"
}

# html_text PAGE: LibreOffice's plain text of an HTML page.
html_text() {
    local out="$CLIP_DIR/lo-$(basename "$1" .html)"
    timeout 120 soffice -env:UserInstallation="file://$CLIP_DIR/lo-profile" --headless \
        --infilter="HTML (StarWriter)" --convert-to txt:Text --outdir "$out" "$1" \
        >"$out.log" 2>&1 || fail "LibreOffice could not read $1 (see $out.log)"
    cat "$out/$(basename "$1" .html).txt"
}

# html_reread PAGE: the same page as LibreOffice writes it back after reading
# it (each paragraph's direction, alignment and fonts as it took them).
html_reread() {
    local out="$CLIP_DIR/lo-reread-$(basename "$1" .html)"
    timeout 120 soffice -env:UserInstallation="file://$CLIP_DIR/lo-profile" --headless \
        --infilter="HTML (StarWriter)" --convert-to 'html:HTML (StarWriter)' --outdir "$out" \
        "$1" >"$out.log" 2>&1 || fail "LibreOffice could not read $1 (see $out.log)"
    cat "$out/$(basename "$1" .html).html"
}
