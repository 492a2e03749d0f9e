# Printing to a real printer, for the groups that print: a CUPS scheduler of
# the group's own (its own configuration, spool and socket; Wine reaches it
# through CUPS_SERVER) with Debian's cups-pdf queue as the default printer.
# Each job becomes a PDF in the group's folder. A group sources this file
# and traps print_cleanup on exit. PRINT_JOB_NAME is the start of the file
# names cups-pdf gives the reader's jobs (the book's title).
PRINT_JOB_NAME="${PRINT_JOB_NAME:-Belvane_-_Volume_1-10}"
PRINT_CUPS="$GROUP_DIR/cups"
PRINT_OUT="$GROUP_DIR/pdf"
PRINT_PID=""
export CUPS_SERVER="$PRINT_CUPS/cups.sock"

ROOT_PREFIX=()
if [ "$(id -u)" -ne 0 ]; then ROOT_PREFIX=(sudo -n); fi
as_root() { "${ROOT_PREFIX[@]}" "$@"; }

# cups-pdf writes where /etc/cups/cups-pdf.conf says, ${HOME} and ${USER}
# being those of the user who printed.
print_out_dir() {
    local out user home
    user="$(id -un)"
    home="$(getent passwd "$user" | cut -d: -f6)"
    out="$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)"
    [ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
    printf '%s\n' "$out" | sed -e "s|\${HOME}|$home|g" -e "s|\${USER}|$user|g"
}

PRINT_START="$GROUP_DIR/print-start"
print_cups_start() {
    touch "$PRINT_START"
    PRINT_OUT_DIR="$(print_out_dir)"
    PRINT_OUT_DIR_EXISTED=0
    if as_root test -d "$PRINT_OUT_DIR"; then PRINT_OUT_DIR_EXISTED=1; fi
    mkdir -p "$PRINT_CUPS"/{ppd,spool,cache,state,log} "$PRINT_OUT"
    # The filters run as an unprivileged user.
    mkdir -m 1777 "$PRINT_CUPS/tmp"
    cat >"$PRINT_CUPS/cupsd.conf" <<CONF
Listen $CUPS_SERVER
LogLevel info
Browsing No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$PRINT_CUPS/cups-files.conf" <<CONF
ServerRoot $PRINT_CUPS
RequestRoot $PRINT_CUPS/spool
CacheDir $PRINT_CUPS/cache
StateDir $PRINT_CUPS/state
TempDir $PRINT_CUPS/tmp
AccessLog $PRINT_CUPS/log/access_log
ErrorLog $PRINT_CUPS/log/error_log
PageLog $PRINT_CUPS/log/page_log
Printcap $PRINT_CUPS/printcap
SystemGroup root $(id -gn)
CONF
    chmod 755 "$GROUP_DIR" "$PRINT_CUPS"
    # Where AppArmor confines /usr/sbin/cupsd to the system's own folders, a
    # copy of the program is not confined and can read the group's ones.
    local cupsd=/usr/sbin/cupsd
    if [ "$(cat /sys/module/apparmor/parameters/enabled 2>/dev/null)" = Y ]; then
        cp /usr/sbin/cupsd "$PRINT_CUPS/cupsd"
        cupsd="$PRINT_CUPS/cupsd"
    fi
    # Not through a function: the process started here is the scheduler (or
    # sudo, which hands it the signal), so that it can be stopped.
    "${ROOT_PREFIX[@]}" "$cupsd" -f -c "$PRINT_CUPS/cupsd.conf" -s "$PRINT_CUPS/cups-files.conf" \
        >"$PRINT_CUPS/log/cupsd.out" 2>&1 &
    PRINT_PID=$!
    local tries=0
    until lpstat -r 2>/dev/null | grep -q "is running"; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || fail "the CUPS scheduler did not start (see $PRINT_CUPS/log)"
        sleep 0.1
    done
}

print_add_pdf_printer() {
    lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
        fail "cannot add the cups-pdf queue"
    lpadmin -d PDF || fail "cannot make PDF the default printer"
}

# The group's PDFs go away with the scheduler; the machine keeps nothing.
print_cleanup() {
    if [ -n "$PRINT_PID" ]; then
        as_root kill "$PRINT_PID" 2>/dev/null || true
        wait "$PRINT_PID" 2>/dev/null || true
    fi
    # A job of this group that was not taken (the group failed first).
    if [ -f "$PRINT_START" ]; then
        as_root find "$PRINT_OUT_DIR" -maxdepth 1 -name "$PRINT_JOB_NAME*.pdf" \
            -newer "$PRINT_START" -delete 2>/dev/null || true
    fi
    # cups-pdf made its folder for this group's jobs: it goes when empty.
    if [ "${PRINT_OUT_DIR_EXISTED:-1}" = 0 ]; then
        as_root rmdir "$PRINT_OUT_DIR" 2>/dev/null || true
    fi
    return 0
}

# print_take NAME: waits for the job that was printed last and moves its PDF
# out of cups-pdf's folder to NAME.pdf in the group's folder.
PRINT_MARK="$GROUP_DIR/print-mark"
print_mark() { touch "$PRINT_MARK"; sleep 1; }
print_take() {
    local out="$PRINT_OUT_DIR" tries=0 pdf=""
    while [ -z "$pdf" ]; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || fail "no PDF came out of the printer (see $PRINT_CUPS/log)"
        if ! lpstat -o 2>/dev/null | grep -q .; then
            pdf="$(as_root find "$out" -maxdepth 1 -name '*.pdf' -newer "$PRINT_MARK" 2>/dev/null |
                head -n 1)" || true
        fi
        [ -n "$pdf" ] || sleep 0.1
    done
    as_root cat "$pdf" >"$PRINT_OUT/$1.pdf"
    as_root rm -f "$pdf"
}

# setup_dialog KEY...: presses the keys in the page set-up dialog.
setup_dialog() {
    local window
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Setup Page$' | head -n 1)"
    [ -n "$window" ] || fail "the page set-up dialog did not open"
    # Focus the dialog, then press the keys as a person would.
    xdotool windowactivate "$window" 2>/dev/null || true
    xdotool windowfocus --sync "$window"
    xdotool key --delay 50 "$@"
}

jobs_done() { lpstat -W all -o 2>/dev/null | wc -l; }
