# Printing to a real printer: a CUPS scheduler of the group's own (its own
# configuration, spool and socket; Wine reaches it through CUPS_SERVER) with
# Debian's cups-pdf queue as the default printer. Each job becomes a PDF that
# pdftoppm and Tesseract read back. The page set-up dialog is answered with
# real keys.
# shellcheck source=../print_lib.sh
source "$E2E_ROOT/tests/e2e/print_lib.sh"
trap 'status=$?; print_cleanup; (exit $status); group_end' EXIT

# print_error TEXT: the reader's own message after the dialog.
print_error() {
    drv dialog "Error Printing" ok >"$GROUP_DIR/error.txt" || fail "no 'Error Printing' message"
    grep -qx "text=$1" "$GROUP_DIR/error.txt" || fail "error message: $(cat "$GROUP_DIR/error.txt")"
}

expect_absent() {
    ! wine reg query "$SETTINGS_KEY" /v "$1" >/dev/null 2>&1 || fail "registry holds $1"
}

# print_article NAME KEY...: Print, the keys in the dialog, the PDF as NAME.pdf.
print_article() {
    local name="$1"
    shift
    print_mark
    drv post-command 40008
    setup_dialog "$@"
    print_take "$name"
}

# expect_pages NAME ARTICLE PAGES: the PDF reads as the article (print_pdf_check.py).
expect_pages() {
    "$BOOKC" dump --article "$2" "$BOOK_DIR" >"$PRINT_OUT/$1.expected.txt"
    python3 "$E2E_ROOT/tests/e2e/print_pdf_check.py" "$PRINT_OUT/$1.pdf" \
        "$PRINT_OUT/$1.expected.txt" "$3" >"$PRINT_OUT/$1.check.txt" 2>&1 ||
        fail "$1.pdf: $(grep FAIL "$PRINT_OUT/$1.check.txt" | tr '\n' ' ')"
    log "$1: $(grep -c '^page .* words' "$PRINT_OUT/$1.check.txt") pages read back"
}

seed_font
seed_number Lesson 11
print_cups_start

# No printer at all: the reader's own message is the only one (the dialog's
# own warning is off); nothing is stored.
reader_start
drv post-command 40008
print_error "No Default Printer"
drv dialogs >"$GROUP_DIR/no-printer-after.txt"
[ ! -s "$GROUP_DIR/no-printer-after.txt" ] ||
    fail "another message after ours: $(tr '\n' ' ' <"$GROUP_DIR/no-printer-after.txt")"
reader_close
expect_absent DevMode
expect_absent PrintTop

# A printer. Cancel prints nothing and stores nothing; the first print opens
# with one-inch margins and the default printer: a long article on several
# pages, numbered, none blank.
print_add_pdf_printer
reader_start
drv post-command 40008
setup_dialog Escape
print_error "Unknown Error"
[ "$(jobs_done)" -eq 0 ] || fail "Cancel printed"
print_article long Return
expect_pages long 11 3+
reader_close
[ "$(jobs_done)" -eq 1 ] || fail "one print gave $(jobs_done) jobs"
devmode="$(reg_value DevMode)"
[ "${devmode:0:12}" = 500044004600 ] || fail "DevMode does not name the printer: '${devmode:0:80}'"
for margin in PrintTop PrintBottom PrintLeft PrintRight; do expect_reg "$margin" 0x3e8; done

# A corrupt stored device mode (104 bytes that claim dmSize and
# dmDriverExtra 0xFFFF, a device name without its end) is ignored; margins
# changed in the dialog are stored and open it the next time. A short article
# in a small size fits one page.
corrupt="$(python3 -c 'print("50" * 64 + "0104" + "0000" + "ffff" + "ffff" + "00" * 32)')"
wine reg add "$SETTINGS_KEY" /v DevMode /t REG_BINARY /d "$corrupt" /f >/dev/null 2>&1 ||
    fail "cannot seed DevMode"
seed_number Lesson 1
seed_number FontSize 10
reader_start
print_article short alt+o 0 period 5 Return
expect_pages short 1 1
expect_reg PrintTop 0x1f4
print_article again Return
[ "$(pdfinfo "$PRINT_OUT/again.pdf" | awk '/^Pages:/ { print $2 }')" = 1 ] ||
    fail "the second short print is not one page"
reader_close
expect_reg PrintTop 0x1f4
expect_reg PrintLeft 0x3e8
devmode="$(reg_value DevMode)"
[ "${devmode:0:12}" = 500044004600 ] || fail "the corrupt DevMode was kept: '${devmode:0:80}'"
