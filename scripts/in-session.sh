#!/usr/bin/env bash
# Runs a command in a Wine session: on a virtual X display with a window
# manager (or on the user's display with BELVANE_USE_DISPLAY=1), with the
# project's Wine prefix ready and its server running. Exit code: the command's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if [ "${BELVANE_IN_SESSION:-}" != 1 ]; then
    export BELVANE_IN_SESSION=1
    if [ "${BELVANE_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
        exec "$0" "$@"
    fi
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

# shellcheck source=wine-env.sh
source "$here/wine-env.sh"
wm_pid=""
if [ "${BELVANE_USE_DISPLAY:-0}" != 1 ]; then
    # Without a window manager every hide or destroy of a top-level window
    # waits two seconds and keyboard focus is lost.
    openbox >/dev/null 2>&1 &
    wm_pid=$!
fi
cleanup() {
    wine_prefix_stop
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT
wine_prefix_init
set +e
"$@"
status=$?
set -e
exit $status
