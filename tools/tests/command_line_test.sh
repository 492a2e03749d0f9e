#!/usr/bin/env bash
# bookc's command line: exit codes, messages as file:line: message, compile
# output equal to the golden files, and dump from a shell.
# Usage: command_line_test.sh BOOKC FIXTURES_DIR
set -uo pipefail
bookc="$1"
fixtures="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect CODE COMMAND...: the command exits with CODE.
expect() {
    local want="$1"
    shift
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$* exited $got, expected $want: $(head -3 "$work/err")"
}

expect 0 "$bookc" --help
grep -q "exit codes" "$work/out" || fail "--help does not list the exit codes"
expect 2 "$bookc"
expect 2 "$bookc" frobnicate
expect 2 "$bookc" compile only-one-path
expect 2 "$bookc" compile --articles many "$fixtures/tiny.book" "$work/x"
expect 2 "$bookc" dump --article 1 --toc "$work"
expect 3 "$bookc" compile "$work/missing.book" "$work/x"

printf '@section מדור\n@article מאמר\n\nשָׁלום \357\277\276\n' >"$work/bad.book"
expect 1 "$bookc" compile --articles 1 "$work/bad.book" "$work/bad"
grep -qx "$work/bad.book:4: noncharacter U+FFFE cannot be stored" "$work/err" ||
    fail "noncharacter message: $(cat "$work/err")"
[ ! -e "$work/bad" ] || fail "a failed compile wrote output"

expect 0 "$bookc" compile --articles 3 --texts "$fixtures/tiny.book" "$work/tiny"
for file in "$fixtures"/tiny/*; do
    cmp -s "$file" "$work/tiny/$(basename "$file")" || fail "$(basename "$file") differs from golden"
done
[ "$(ls "$work/tiny" | wc -l)" -eq "$(ls "$fixtures/tiny" | wc -l)" ] || fail "extra files written"

touch "$work/a-file"
expect 3 "$bookc" compile --articles 3 "$fixtures/tiny.book" "$work/a-file"

expect 0 "$bookc" dump --article 3 "$work/tiny"
[ "$(cat "$work/out")" = "שלום שלום שלום שלום" ] || fail "dump --article 3: $(cat "$work/out")"
expect 0 "$bookc" dump --records --toc "$work/tiny"
[ "$(sed -n 3p "$work/out")" = "BFFC 8C 1 המשך הדרך" ] || fail "dump --toc: $(cat "$work/out")"
expect 0 "$bookc" dump "$work/tiny/32767.bin"
[ "$(head -1 "$work/out")" = "פתיחה" ] || fail "dump of 32767.bin is not the table of contents"

head -c 12 "$work/tiny/1001.bin" >"$work/short.bin"
expect 5 "$bookc" dump "$work/short.bin"
expect 3 "$bookc" dump --article 7 "$work/tiny"

[ "$failures" -eq 0 ] && echo "bookc command line: all checks passed"
exit $((failures > 0))
