#!/usr/bin/env bash
# Seeds the reader's settings with Wine's reg.exe (values of unexpected types
# and sizes), lets the settings store read them and save, and checks with
# reg.exe what was written. Usage: registry_reg_add_test.sh WIN_TESTS_EXE
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
exe="${1:?usage: registry_reg_add_test.sh WIN_TESTS_EXE}"
key='HKCU\Software\Quorvale\Belvane - 1-10'
publisher='HKCU\Software\Quorvale'

cleanup() {
    wine reg delete "$key" /f >/dev/null 2>&1 || true
    wine reg delete "$publisher" /v SurroundingGutter /f >/dev/null 2>&1 || true
}
trap cleanup EXIT
cleanup

add() { wine reg add "$key" /v "$1" /t "$2" /d "$3" /f >/dev/null; }
add Lesson REG_SZ 25
add FontSize REG_EXPAND_SZ 12
add FontAsciiBase REG_MULTI_SZ 224
add LastPosition REG_BINARY 3300
add Flags REG_SZ 128
add FontName REG_SZ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn
add SearchString REG_BINARY "$(printf '61%.0s' $(seq 40))"
add Bookmarks REG_BINARY 0900080007
wine reg add "$publisher" /v SurroundingGutter /t REG_SZ /d 0 /f >/dev/null

BELVANE_SEEDED_BY_REG_ADD=1 wine "$exe" --gtest_filter='SeededByRegAdd.*' | tr -d '\r' |
    tee /dev/stderr | grep -q '^\[  PASSED  \] 1 test'

# What the store wrote, as reg.exe sees it: type and data of each value.
expect() {
    local name="$1" type="$2" data="$3"
    local line
    line="$(wine reg query "$key" /v "$name" | tr -d '\r' | grep -E "^ +$name +REG_" || true)"
    local got
    got="$(echo "$line" | awk '{print $2, $3}')"
    if [ "$got" != "$type $data" ]; then
        echo "FAIL: $name is '$got', expected '$type $data'" >&2
        exit 1
    fi
}
expect Lesson REG_DWORD 0x19
expect FontSize REG_DWORD 0xc
expect FontAsciiBase REG_DWORD 0xe0
expect Flags REG_DWORD 0x80
expect FontName REG_SZ ABCDEFGHIJKLMNOPQRSTUVWXYZabcde
expect SearchString REG_BINARY "$(printf '61%.0s' $(seq 33))00"
expect Bookmarks REG_BINARY 090008000000
# No screen view, so the first row is not written: the seeded value stays.
expect LastPosition REG_BINARY 3300
echo "registry values seeded with reg add: read and written back as expected"
