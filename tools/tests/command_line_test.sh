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

expect 2 "$bookc" dump --all --toc "$work/tiny"
expect 0 "$bookc" dump --records --all "$work/tiny"
for n in 1 2 3; do "$bookc" dump --records --article "$n" "$work/tiny"; done >"$work/each"
cmp -s "$work/out" "$work/each" || fail "dump --all is not every article's dump in turn"

# A table of contents past 65,535 bytes: 32767.bin and its parts, dumped as one.
{
    printf '@title t\n@short-title s\n@publisher p\n@version 1\n@copyright c\n'
    for s in $(seq 1 40); do
        printf '@section מדור\n'
        for a in $(seq 1 50); do
            printf '@article מאמר ארוך מאוד עם שם של שבע עשרה מילים שכולן כתובות כאן כדי למלא את המקום\nא\n'
        done
    done
} >"$work/long.book"
expect 0 "$bookc" compile --articles 2000 "$work/long.book" "$work/long"
[ -e "$work/long/32766.bin" ] && [ ! -e "$work/long/32764.bin" ] ||
    fail "the long table of contents is not in two or three parts: $(ls "$work/long" | grep 327)"
grep -q '^32766 RCDATA "32766.bin"$' "$work/long/book.rc" || fail "book.rc does not embed 32766"
expect 0 "$bookc" dump --records --toc "$work/long"
[ "$(wc -l <"$work/out")" -eq 2040 ] || fail "dump --toc of the parts: $(wc -l <"$work/out") entries"
[ "$(tail -1 "$work/out" | cut -d' ' -f1)" = 47D0 ] || fail "the last entry is $(tail -1 "$work/out")"
expect 0 "$bookc" dump "$work/long/32766.bin"
[ "$(wc -l <"$work/out")" -lt 2040 ] || fail "dump of 32766.bin is not one part"
mv "$work/long/32766.bin" "$work/long/32766.moved"
expect 5 "$bookc" dump --toc "$work/long"
grep -q "error 1" "$work/err" || fail "a missing part: $(cat "$work/err")"

head -c 12 "$work/tiny/1001.bin" >"$work/short.bin"
expect 5 "$bookc" dump "$work/short.bin"
expect 3 "$bookc" dump --article 7 "$work/tiny"

[ "$failures" -eq 0 ] && echo "bookc command line: all checks passed"
exit $((failures > 0))
