#!/usr/bin/env bash
# Builds belvane.exe and starts it under Wine: on your display when there is
# one, otherwise on a virtual display, saving a screenshot.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/build.sh win
exe="build/win/belvane.exe"

if [ -n "${DISPLAY:-}" ]; then
    echo "Starting $exe on $DISPLAY"
    BELVANE_USE_DISPLAY=1 scripts/in-session.sh wine "$exe"
    exit 0
fi

shot="$root/build/reader-screenshot.png"
echo "No display: starting $exe on a virtual display"
scripts/in-session.sh bash -c '
    wine "$1" &
    reader=$!
    sleep "${BELVANE_SHOW_SECONDS:-8}"
    import -window root "$2"
    if kill -0 "$reader" 2>/dev/null; then
        echo "The reader is running; closing it."
        kill "$reader" 2>/dev/null || true
    else
        wait "$reader" && echo "The reader started and exited with 0." \
            || { echo "The reader exited with $?"; exit 1; }
    fi
' _ "$exe" "$shot"
echo "Screenshot: $shot"
