#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (not part of the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh bench
for bench in build/bench/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.5 "$@"
done
