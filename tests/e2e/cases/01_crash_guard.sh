# A crash ends the process at once (the crash dialog is off in every
# prefix), so a crashing reader fails its case instead of hanging the run.
status=0
timeout 60 wine "$E2E_ROOT/build/win/belvane_crash.exe" >"$GROUP_DIR/crash.log" 2>&1 || status=$?
log "a crashing program ended with status $status"
[ "$status" -ne 0 ] || fail "the crash was reported as success"
[ "$status" -ne 124 ] || fail "the crash hung until the timeout"
