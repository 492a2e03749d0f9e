#!/usr/bin/env bash
# Runs every test: native unit tests under ASan and UBSan, the Windows tests
# under Wine, the end-to-end tests of the real reader, and the fuzz targets
# for a bounded time. Installs what it needs first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

step() { printf '\n=== %s\n' "$*"; }

step "packages"
scripts/install-deps.sh

step "formatting"
scripts/check-format.sh

step "native build and tests (ASan, UBSan)"
scripts/build.sh native
ctest --test-dir build/native --output-on-failure -j "$(nproc)"

step "Windows build"
scripts/build.sh win

step "reproducible belvane.exe"
scripts/check-reproducible.sh

step "Windows tests under Wine"
scripts/in-session.sh ctest --test-dir build/win --output-on-failure

if [ -x tests/e2e/run.sh ]; then
    step "end-to-end tests of belvane.exe under Wine"
    scripts/in-session.sh tests/e2e/run.sh
fi

step "fuzzing (${FUZZ_SECONDS:-30}s a target)"
scripts/fuzz.sh

step "all tests passed"
