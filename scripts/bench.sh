#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (not part of the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
# calibre's C PalmDoc decoder is the UnCompress benchmark's peer (not a test package).
if [ ! -f /usr/lib/calibre/calibre/plugins/cPalmdoc.so ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends calibre-bin ||
        echo "calibre-bin could not be installed: the cPalmdoc benchmark is skipped"
fi
scripts/build.sh bench
for bench in build/bench/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.5 "$@"
done
