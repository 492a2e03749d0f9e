set -x
# Printing to a real printer: a CUPS scheduler of the group's own (its own
# configuration, spool and socket; Wine reaches it through CUPS_SERVER) with
# Debian's cups-pdf queue as the default printer. Each job becomes a PDF that
# pdftoppm and Tesseract read back. The page set-up dialog is answered with
# real keys.
PRINT_CUPS="$GROUP_DIR/cups"
PRINT_OUT="$GROUP_DIR/pdf"
PRINT_PID=""
export CUPS_SERVER="$PRINT_CUPS/cups.sock"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}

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

print_cups_start() {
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
    as_root /usr/sbin/cupsd -f -c "$PRINT_CUPS/cupsd.conf" -s "$PRINT_CUPS/cups-files.conf" \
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
    local pdf
    for pdf in "$PRINT_OUT"/*.from; do
        [ -f "$pdf" ] && as_root rm -f "$(cat "$pdf")"
    done
    return 0
}
trap 'status=$?; print_cleanup; (exit $status); group_end' EXIT

# print_take NAME: waits for the job that was printed last and moves its PDF
# out of cups-pdf's folder to NAME.pdf in the group's folder.
PRINT_MARK="$GROUP_DIR/print-mark"
print_mark() { touch "$PRINT_MARK"; sleep 1; }
print_take() {
    local out tries=0 pdf=""
    out="$(print_out_dir)"
    while [ -z "$pdf" ]; do
        tries=$((tries + 1))
        [ $tries -lt 300 ] || fail "no PDF came out of the printer (see $PRINT_CUPS/log)"
        if ! lpstat -o 2>/dev/null | grep -q .; then
            pdf="$(as_root find "$out" -maxdepth 1 -name '*.pdf' -newer "$PRINT_MARK" 2>/dev/null |
                head -n 1)" || true
        fi
        [ -n "$pdf" ] || sleep 0.1
    done
    printf '%s\n' "$pdf" >"$PRINT_OUT/$1.from"
    as_root cat "$pdf" >"$PRINT_OUT/$1.pdf"
    as_root rm -f "$pdf"
    rm -f "$PRINT_OUT/$1.from"
}

setup_dialog() {
    local window
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Setup Page$' | head -n 1)"
    [ -n "$window" ] || fail "the page set-up dialog did not open"
    # Focus the dialog, then press the key as a person would.
    xdotool windowactivate "$window" 2>/dev/null || true
    xdotool windowfocus --sync "$window"
    xdotool key "$1"
}

seed_font
print_cups_start

# No printer at all: the dialog's own error.
reader_start
drv post-command 40008
# Wine's page set-up dialog says so first, in a box of its own.
drv dialog Error ok >"$GROUP_DIR/no-printer-wine.txt" || fail "the dialog did not report it"
drv dialog "Error Printing" ok >"$GROUP_DIR/no-printer.txt" || fail "no error shown"
grep -qx "text=No Default Printer" "$GROUP_DIR/no-printer.txt" ||
    fail "no printer: $(cat "$GROUP_DIR/no-printer.txt")"
reader_close

print_add_pdf_printer
reader_start
print_mark
drv post-command 40008
sleep 3; import -window root "$GROUP_DIR/debug.png"
{ xdotool search --name 'Setup'; echo "rc $?"; xdotool search --onlyvisible --name '^Setup Page$'; echo "rc $?"; for w in $(xdotool search --name Setup); do xdotool getwindowname $w; done; } > "$GROUP_DIR/debug-xdo.txt" 2>&1 || true
setup_dialog Return
print_take first
reader_close
