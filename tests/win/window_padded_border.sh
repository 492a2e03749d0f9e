#!/usr/bin/env bash
# The maximized placement with a padded border around sizable frames, as
# current Windows has: "PaddedBorderWidth" (twips, negative) is set in the
# prefix, which Wine reads when a process starts, and the placement test runs
# with it. Usage: window_padded_border.sh WIN_TESTS_EXE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
exe="${1:?usage: window_padded_border.sh WIN_TESTS_EXE}"
key='HKCU\Control Panel\Desktop\WindowMetrics'
padded=8

cleanup() { wine reg delete "$key" /v PaddedBorderWidth /f >/dev/null 2>&1 || true; }
trap cleanup EXIT
wine reg add "$key" /v PaddedBorderWidth /t REG_SZ /d "$((-15 * padded))" /f >/dev/null

BELVANE_PADDED_BORDER=$padded wine "$exe" --gtest_filter='WindowPlacementTest.Maximized*' |
    tr -d '\r' | tee /dev/stderr | grep -q '^\[  PASSED  \] 1 test'
echo "maximized exits with a padded border of $padded pixels keep the normal place"
