#!/usr/bin/env bash
# A longer run of the random UI events (not a test; the group 32_random_ui
# runs a short one): RUNS runs of EVENTS events, the first with SEED and
# each next one with the next seed, every run on a fresh start of the reader
# in one prefix. Stops at the first crash or hang and names its seed; the
# events of each run are in build/e2e/groups/random_ui_long/seed-N.log.
# Run inside scripts/in-session.sh:
#   scripts/in-session.sh tests/e2e/random_ui_long.sh [SEED] [RUNS] [EVENTS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export BELVANE_ROOT="${BELVANE_ROOT:-$(cd "$here/../.." && pwd)}"
# shellcheck source=lib.sh
source "$here/lib.sh"
seed="${1:-1}"
runs="${2:-20}"
events="${3:-500}"

e2e_make_pristine
group_begin random_ui_long
trap group_end EXIT
seed_font

for ((run = 0; run < runs; run++)); do
    current=$((seed + run))
    reader_start
    status=0
    timeout 600 wine "$E2E_ROOT/build/win/belvane_random_ui.exe" "$current" "$events" \
        >"$GROUP_DIR/seed-$current.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || crashed "$GROUP_DIR/reader.log"; then
        tail -n 5 "$GROUP_DIR/seed-$current.log"
        echo "seed $current failed (status $status): see $GROUP_DIR/seed-$current.log and reader.log"
        exit 1
    fi
    reader_wait_exit
    echo "seed $current: $events events, no crash, no hang"
done
echo "$runs runs of $events events passed"
