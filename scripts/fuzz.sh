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
    # Targets that take a whole article text reach its 16-bit limit.
    max_len=()
    case "$name" in
        text_view_fuzz) max_len=(-max_len=$((12 + 65535))) ;;
        load_article_fuzz) max_len=(-max_len=$((10 + 65535))) ;;
    esac
    echo "fuzzing $name for ${seconds}s"
    if ! "$target" "${max_len[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=0 \
            "$work" "fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1; then
        echo "FAILED: $name (see build/fuzz/$name.log)"
        tail -40 "build/fuzz/$name.log"
        status=1
    fi
done
exit $status
