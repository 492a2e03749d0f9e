#!/usr/bin/env bash
# Builds belvane.exe and starts it under Wine: on your display when there is
# one, otherwise on a virtual display, saving a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh win
exe="build/win/belvane.exe"
# A prefix of its own: the tests clear the settings in theirs, the reader's
# settings (position, bookmarks, window) stay from one start to the next.
export WINEPREFIX="$root/build/reader-prefix"

if [ -n "${DISPLAY:-}" ]; then
    echo "Starting $exe on $DISPLAY"
    BELVANE_USE_DISPLAY=1 scripts/in-session.sh wine "$exe"
    exit 0
fi

shot="$root/build/reader-screenshot.png"
driver="build/win/belvane_driver.exe"
echo "No display: starting $exe on a virtual display"
# The driver waits for the window instead of a fixed time, and closes the
# reader the ordinary way (WM_CLOSE), so that its settings are saved.
scripts/in-session.sh bash -c '
    wine "$1" &
    reader=$!
    if ! timeout 60 wine "$2" wait-ready >/dev/null; then
        echo "The reader did not show its window."
        kill "$reader" 2>/dev/null || true
        exit 1
    fi
    import -window root "$3"
    # Without a face chosen yet the first start asks for one (a modal dialog
    # disables the window): the screenshot shows the question, Cancel answers
    # it, and the next start asks again.
    if timeout 60 wine "$2" state | tr -d "\r" | grep -qx "enabled=0"; then
        timeout 60 wine "$2" dialog-show "Choose Font" >/dev/null
        import -window root "$3"
        timeout 60 wine "$2" dialog "Choose Font" cancel >/dev/null || true
    fi
    echo "The reader is running; closing it."
    timeout 60 wine "$2" close >/dev/null || true
    wait "$reader" || { echo "The reader exited with $?"; exit 1; }
' _ "$exe" "$driver" "$shot"
echo "Screenshot: $shot"
