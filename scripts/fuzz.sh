#!/usr/bin/env bash
# Runs every fuzz target for a bounded time (FUZZ_SECONDS each, default 30),
# starting from its stored corpus. New findings stay in build/fuzz/corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-30}"
"$root/scripts/build.sh" fuzz
status=0
for target in build/fuzz/fuzz/*_fuzz; do
    name="$(basename "$target")"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work" build/fuzz/artifacts
    echo "fuzzing $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=0 \
            "$work" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
        echo "FAILED: $name (see build/fuzz/$name.log)"
        tail -40 "build/fuzz/$name.log"
        status=1
    fi
done
exit $status
