#!/usr/bin/env bash
# Runs every fuzz target for a bounded time (FUZZ_SECONDS each, default 30),
# starting from its stored corpus, as many at once as the machine has cores
# (each target is one process on one core, so each still gets its time).
# New findings stay in build/fuzz/corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-30}"
# At most 8 at once: each may take up to 2 GB.
jobs="${FUZZ_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"
"$root/scripts/build.sh" fuzz
mkdir -p build/fuzz/artifacts

# fuzz_one TARGET: runs it; its output goes to build/fuzz/NAME.log.
fuzz_one() {
    local target="$1" name work
    name="$(basename "$target")"
    work="build/fuzz/corpus/$name"
    mkdir -p "$work"
    # Targets that take a whole article text reach its 16-bit limit.
    local max_len=()
    case "$name" in
        text_view_fuzz) max_len=(-max_len=$((12 + 65535))) ;;
        load_article_fuzz) max_len=(-max_len=$((10 + 65535))) ;;
    esac
    "$target" "${max_len[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/artifacts/$name-" -print_final_stats=0 \
        "$work" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1
}

status=0
declare -A running=()
# reap: waits for one running target and reports it.
reap() {
    local pid code=0
    wait -n -p pid || code=$?
    local name="${running[$pid]}"
    unset "running[$pid]"
    if [ "$code" -ne 0 ]; then
        echo "FAILED: $name (see build/fuzz/$name.log)"
        tail -40 "build/fuzz/$name.log"
        status=1
    fi
}
for target in build/fuzz/fuzz/*_fuzz; do
    while [ "${#running[@]}" -ge "$jobs" ]; do
        reap
    done
    echo "fuzzing $(basename "$target") for ${seconds}s"
    fuzz_one "$target" &
    running[$!]="$(basename "$target")"
done
while [ "${#running[@]}" -gt 0 ]; do
    reap
done
exit $status
