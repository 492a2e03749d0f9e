# Sourced by the scripts that run Windows programs: a throw-away Wine prefix
# under build/, quiet, without crash dialogs, with a persistent wineserver.
BELVANE_ROOT="${BELVANE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$BELVANE_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts in a fresh prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# Creates the prefix once; a crash then prints a backtrace and exits instead
# of opening a dialog that would hang a run forever.
wine_prefix_init() {
    if [ ! -f "$WINEPREFIX/.belvane-ready" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        touch "$WINEPREFIX/.belvane-ready"
    fi
    # One persistent server: every Wine process then starts in a fraction of a second.
    wineserver -p >/dev/null 2>&1 || true
    # The first Wine process of a session starts Wine's background services,
    # which inherit its output; start them here, away from any caller's pipe
    # (ctest would otherwise wait for them to close it).
    wine reg query 'HKCU\Software\Wine\WineDbg' >/dev/null 2>&1 || true
}

wine_prefix_stop() {
    wineserver -k >/dev/null 2>&1 || true
}
