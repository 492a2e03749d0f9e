#!/usr/bin/env bash
# Benchmark (not a test): time from process start to the first paint of the
# article, for belvane.exe, for a minimal Win32 window program of ours and
# for the parts window (the reader's window without its book: common
# controls, menu bar, scroll bar, toolbar), under the same Wine, in a fresh
# prefix with a Culmus face chosen. The driver starts each program, polls its
# state until it has painted, then closes it. The programs take turns run by
# run, so that all meet the same load of the machine. Then one start of the
# reader and of the minimal window is traced: the DLLs each loads, in
# milliseconds from the mapping of its executable (Wine's +loaddll).
# Run inside scripts/in-session.sh:
#   scripts/in-session.sh tests/e2e/bench_first_paint.sh [RUNS [OTHER_READER_EXE]]
# OTHER_READER_EXE, another build of belvane.exe, is timed in the same turns
# (OTHER_CLASS names its window class when it is not this build's).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export BELVANE_ROOT="${BELVANE_ROOT:-$(cd "$here/../.." && pwd)}"
# shellcheck source=lib.sh
source "$here/lib.sh"
runs="${1:-31}"
other="${2:-}"

e2e_make_pristine
group_begin bench_first_paint
trap group_end EXIT
seed_font

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# time_reader EXE / time_minimal / time_parts: one start, its milliseconds to
# the first paint.
time_reader() { drv time-first-paint "$1" 1; }
# The other build's window, by its class when that differs (OTHER_CLASS).
time_other() { drv ${OTHER_CLASS:+--class "$OTHER_CLASS"} time-first-paint "$other" 1; }
time_minimal() { drv --class BelvaneMinimalWindow time-first-paint "$minimal" 1; }
time_parts() { drv --class BelvanePartsWindow time-first-paint "$parts" 1; }
# timeline LABEL EXE_NAME TRACE: the traced start's DLL loads.
timeline() {
    echo "  $1: DLLs loaded, ms after $2 is mapped"
    python3 - "$2" "$3" <<'PY'
import re, sys
name, path = sys.argv[1], sys.argv[2]
start = None
for line in open(path, errors="replace"):
    m = re.match(r'([0-9.]+):[0-9a-f]+:trace:loaddll:\w+ Loaded L"[^"]*\\\\([^"\\]+)"', line)
    if not m:
        continue
    at, dll = float(m.group(1)), m.group(2)
    if start is None and dll.lower() != name.lower():
        continue  # the driver's own loads
    start = at if start is None else start
    print("    %6.1f  %s" % ((at - start) * 1000, dll))
PY
}

reader="$(winepath -w "$READER_EXE" 2>/dev/null)"
minimal="$(winepath -w "$E2E_ROOT/build/win/belvane_minimal_window.exe" 2>/dev/null)"
parts="$(winepath -w "$E2E_ROOT/build/win/belvane_parts_window.exe" 2>/dev/null)"
[ -z "$other" ] || other="$(winepath -w "$(realpath "$other")" 2>/dev/null)"
# One warm-up run each, so that all find the same file and font caches.
time_reader "$reader" >/dev/null
time_minimal >/dev/null
time_parts >/dev/null
[ -z "$other" ] || time_other >/dev/null
: >"$GROUP_DIR/reader.ms"
: >"$GROUP_DIR/minimal.ms"
: >"$GROUP_DIR/parts.ms"
: >"$GROUP_DIR/other.ms"
for _ in $(seq "$runs"); do
    time_reader "$reader" >>"$GROUP_DIR/reader.ms"
    time_minimal >>"$GROUP_DIR/minimal.ms"
    time_parts >>"$GROUP_DIR/parts.ms"
    [ -z "$other" ] || time_other >>"$GROUP_DIR/other.ms"
done
reader_ms="$(median <"$GROUP_DIR/reader.ms")"
minimal_ms="$(median <"$GROUP_DIR/minimal.ms")"
parts_ms="$(median <"$GROUP_DIR/parts.ms")"
echo "first paint, median of $runs runs under $(wine --version):"
echo "  belvane.exe             ${reader_ms} ms"
if [ -n "$other" ]; then
    other_ms="$(median <"$GROUP_DIR/other.ms")"
    echo "  other belvane.exe       ${other_ms} ms"
fi
echo "  parts window            ${parts_ms} ms"
echo "  minimal window program  ${minimal_ms} ms"
awk -v a="$reader_ms" -v b="$minimal_ms" 'BEGIN { printf "  ratio                   %.2f\n", a / b }'
awk -v a="$parts_ms" -v b="$minimal_ms" 'BEGIN { printf "  parts window ratio      %.2f\n", a / b }'
awk -v a="$reader_ms" -v b="$parts_ms" 'BEGIN { printf "  reader / parts window   %.2f\n", a / b }'
[ -z "$other" ] ||
    awk -v a="$other_ms" -v b="$minimal_ms" 'BEGIN { printf "  other ratio             %.2f\n", a / b }'

WINEDEBUG=+timestamp,+loaddll drv time-first-paint "$reader" 1 >"$GROUP_DIR/reader.trace" 2>&1
WINEDEBUG=+timestamp,+loaddll drv --class BelvaneMinimalWindow time-first-paint "$minimal" 1 \
    >"$GROUP_DIR/minimal.trace" 2>&1
echo "one traced start each (the trace slows both):"
timeline "belvane.exe" belvane.exe "$GROUP_DIR/reader.trace"
timeline "minimal window program" belvane_minimal_window.exe "$GROUP_DIR/minimal.trace"
