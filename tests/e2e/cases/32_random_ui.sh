# Seeded random events over the whole reader (tests/e2e/driver/random_ui_win.cpp):
# commands, keys, characters, clicks, the wheel, the scroll bar, resizes, and
# every dialog's buttons, lists and boxes, with commands posted behind them.
# The reader must answer after every event and end normally at the close.
# The same seed gives the same events; tests/e2e/random_ui_long.sh runs many
# more of them. Before the reader kept to one dialog at a time and its search
# box to what it can show, this seed crashed it within 40 events.
RANDOM_UI_SEED="${RANDOM_UI_SEED:-3}"
RANDOM_UI_EVENTS="${RANDOM_UI_EVENTS:-600}"

seed_font
reader_start
status=0
timeout 600 wine "$E2E_ROOT/build/win/belvane_random_ui.exe" "$RANDOM_UI_SEED" \
    "$RANDOM_UI_EVENTS" >"$GROUP_DIR/random-ui.log" 2>&1 || status=$?
tail -n 3 "$GROUP_DIR/random-ui.log" | tr -d '\r' | while IFS= read -r line; do log "$line"; done
[ "$status" -eq 0 ] ||
    fail "seed $RANDOM_UI_SEED: the random events failed with $status (see $GROUP_DIR/random-ui.log)"
reader_wait_exit
