#!/usr/bin/env bash
# Benchmark (not a test): time from process start to the first paint of the
# article, for belvane.exe and for a minimal Win32 window program of ours,
# under the same Wine, in a fresh prefix with a Culmus face chosen. The
# driver starts each program, polls its state until it has painted, then
# closes it. Run inside scripts/in-session.sh:
#   scripts/in-session.sh tests/e2e/bench_first_paint.sh [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export BELVANE_ROOT="${BELVANE_ROOT:-$(cd "$here/../.." && pwd)}"
# shellcheck source=lib.sh
source "$here/lib.sh"
runs="${1:-15}"

e2e_make_pristine
group_begin bench_first_paint
trap group_end EXIT
seed_font

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

reader="$(winepath -w "$READER_EXE" 2>/dev/null)"
minimal="$(winepath -w "$E2E_ROOT/build/win/belvane_minimal_window.exe" 2>/dev/null)"
# One warm-up run each, so that both find the same file and font caches.
drv time-first-paint "$reader" 1 >/dev/null
drv --class BelvaneMinimalWindow time-first-paint "$minimal" 1 >/dev/null
reader_ms="$(drv time-first-paint "$reader" "$runs" | median)"
minimal_ms="$(drv --class BelvaneMinimalWindow time-first-paint "$minimal" "$runs" | median)"
echo "first paint, median of $runs runs under $(wine --version):"
echo "  belvane.exe             ${reader_ms} ms"
echo "  minimal window program  ${minimal_ms} ms"
awk -v a="$reader_ms" -v b="$minimal_ms" 'BEGIN { printf "  ratio                   %.2f\n", a / b }'
