#!/usr/bin/env bash
# End-to-end tests of the real belvane.exe under Wine, driven from outside
# (tests/e2e/driver), read back through screenshots, Tesseract and the
# prefix's registry. Run inside scripts/in-session.sh; scripts/test.sh does.
# Each group of cases (tests/e2e/cases/*.sh) gets a fresh prefix.
#   tests/e2e/run.sh [GROUP...]   only the named groups
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export BELVANE_ROOT="${BELVANE_ROOT:-$(cd "$here/../.." && pwd)}"
# shellcheck source=lib.sh
source "$here/lib.sh"

[ -n "${DISPLAY:-}" ] || { echo "run.sh needs a display: use scripts/in-session.sh" >&2; exit 2; }
for exe in "$READER_EXE" "$DRIVER_EXE"; do
    [ -f "$exe" ] || { echo "missing $exe: scripts/build.sh win" >&2; exit 2; }
done
BOOKC="${BOOKC:-$BELVANE_ROOT/build/host/tools/bookc}"
BOOK_DIR="${BOOK_DIR:-$BELVANE_ROOT/build/win/book}"
[ -x "$BOOKC" ] && [ -d "$BOOK_DIR" ] ||
    { echo "missing bookc or the compiled book: scripts/build.sh win" >&2; exit 2; }
export BOOKC BOOK_DIR

e2e_make_pristine

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then
    for file in "$here"/cases/*.sh; do
        groups+=("$(basename "$file" .sh)")
    done
fi

# Runs one group in a subshell: the first failing step ends it, and a step
# that fails without saying why is named with its line.
run_group() {
    (
        set -eE
        # Only the group's own shell: a command substitution's failures are
        # the step's business.
        group_shell=$BASHPID
        trap '[ "$BASHPID" = "$group_shell" ] &&
              printf "    FAILED at %s near line %s: %s\n" "${BASH_SOURCE[0]##*/}" "$LINENO" "$BASH_COMMAND" >&2' ERR
        group_begin "$1"
        trap group_end EXIT
        # shellcheck disable=SC1090
        source "$here/cases/$1.sh"
    )
}

failed=()
for group in "${groups[@]}"; do
    printf '== %s\n' "$group"
    start=$SECONDS
    # Called on its own, never as a condition: bash ignores set -e inside
    # anything that is tested, and every step would seem to pass.
    run_group "$group"
    status=$?
    if [ $status -eq 0 ]; then
        printf '   passed (%ss)\n' $((SECONDS - start))
        continue
    fi
    # Wine and the X server now and then drop an event; a group that fails
    # once is run again, and fails only when it fails twice. The first run's
    # files stay beside the second's.
    first="$E2E_WORK/groups/$group.first-run"
    rm -rf "$first"
    mv "$E2E_WORK/groups/$group" "$first"
    printf '   failed once (%ss), files in build/e2e/groups/%s.first-run; again:\n' \
        $((SECONDS - start)) "$group"
    start=$SECONDS
    run_group "$group"
    status=$?
    if [ $status -eq 0 ]; then
        printf '   passed the second time (%ss)\n' $((SECONDS - start))
    else
        printf '   FAILED (%ss), files in build/e2e/groups/%s\n' $((SECONDS - start)) "$group"
        failed+=("$group")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "end-to-end groups failed: ${failed[*]}"
    exit 1
fi
echo "all end-to-end groups passed"
