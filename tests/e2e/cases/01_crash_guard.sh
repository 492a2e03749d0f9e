# A crash ends the process at once (the crash dialog is off in every
# prefix) and is recognised in the output even when Wine's debugger ends the
# process with status 0, so a crashing reader fails its case instead of
# hanging the run or passing.
status=0
out="$GROUP_DIR/crash.out"   # not *.log: this crash is expected
timeout 60 wine "$E2E_ROOT/build/win/belvane_crash.exe" >"$out" 2>&1 || status=$?
log "a crashing program ended with status $status"
[ "$status" -ne 124 ] || fail "the crash hung until the timeout"
crashed "$out" || fail "the crash was not recognised"
