# Themes of the page: Windows' dark app mode (AppsUseLightTheme 0 in the
# prefix) gives a dark page that Tesseract still reads once inverted; the
# chooser, Find All's list, the search hit and the title box are dark too;
# Sepia and Dark are stored at once and kept over a restart; Light is the
# page as it was; Automatic follows a change of the app mode announced by
# WM_SETTINGCHANGE "ImmersiveColorSet"; an unknown stored theme falls back
# to Automatic and is written again. A heading highlighted with the caret
# (F7, Shift+End) is filled with each theme's own yellow and Tesseract still
# reads it: Dark's dark tint, Sepia's deeper one, Light's as it was.
seed_font
PERSONALIZE='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
app_mode() {
    wine reg add "$PERSONALIZE" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "cannot set AppsUseLightTheme"
}
# The page's colours (Rgb of view/page_theme.cpp) as ImageMagick names them.
LIGHT_PAGE='#FFFFFF'
SEPIA_PAGE='#F4ECD8'
DARK_PAGE='#1E1E1E'

# shot_view OUT: a screenshot and the crop of the view's area in OUT.view.png.
shot_view() {
    local state
    state="$(drv state)"
    value() { sed -n "s/^$1=//p" <<<"$state"; }
    import -window root "$GROUP_DIR/$1.png"
    convert "$GROUP_DIR/$1.png" \
        -crop "$(value viewWidth)x$(value viewHeight)+$(($(value clientScreenX) + $(value viewLeft)))+$(($(value clientScreenY) + $(value viewTop)))" \
        +repage "$GROUP_DIR/$1.view.png"
}
# dominant IMAGE: the colour most of the image's pixels have (#RRGGBB).
dominant() {
    convert "$1" -depth 8 -format %c histogram:info:- | sort -rn | head -n 1 |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}
# brightness IMAGE: the mean grey level, 0 to 1.
brightness() { convert "$1" -colorspace Gray -format '%[fx:mean]' info:; }
# has_colour IMAGE #RRGGBB: some pixel of the image has exactly that colour.
has_colour() {
    convert "$1" -depth 8 -format %c histogram:info:- | grep -q " $2 "
}
# expect_page OUT COLOUR: the view's area is mostly the page's COLOUR.
expect_page() {
    local seen
    shot_view "$1"
    seen="$(dominant "$GROUP_DIR/$1.view.png")"
    log "$1: page $seen, brightness $(brightness "$GROUP_DIR/$1.view.png")"
    [ "$seen" = "$2" ] || fail "$1: the page is $seen, expected $2"
}
# expect_inverted_heading N OUT: the first line, inverted, reads article N's heading.
expect_inverted_heading() {
    local state read expected
    state="$(drv state)"
    value() { sed -n "s/^$1=//p" <<<"$state"; }
    import -window root "$GROUP_DIR/$2.png"
    convert "$GROUP_DIR/$2.png" \
        -crop "$(value viewWidth)x$(value line0Height)+$(($(value clientScreenX) + $(value viewLeft)))+$(($(value clientScreenY) + $(value viewTop)))" \
        +repage -negate -colorspace Gray -resize 200% "$GROUP_DIR/$2.crop.png"
    read="$(tesseract "$GROUP_DIR/$2.crop.png" - -l heb --psm 6 2>/dev/null | tr '\n' ' ')"
    expected="$(heading_of "$1")"
    log "article $1 inverted: expected '$expected', read '$read'"
    similar "$read" "$expected" || fail "the inverted dark page does not read article $1's heading"
}

# Windows in dark app mode, nothing chosen: Automatic gives the dark page.
app_mode 0
reader_start
expect_page dark-mode "$DARK_PAGE"
mean="$(brightness "$GROUP_DIR/dark-mode.view.png")"
python3 -c "import sys; sys.exit(0 if float('$mean') < 0.25 else 1)" ||
    fail "the dark page's mean brightness is $mean"
expect_inverted_heading 1 dark-heading
[ -z "$(reg_value PageTheme)" ] || fail "Automatic was stored without a choice"

# A word selected with a double click shows in the dark theme's selection.
line="$(drv line 0)"
lv() { sed -n "s/^$1=//p" <<<"$line"; }
drv activate >/dev/null
xdotool mousemove $(($(state_of clientScreenX) + $(lv x) + $(lv width) - 4)) \
    $(($(state_of clientScreenY) + $(state_of viewTop) + $(lv height) / 2)) click --repeat 2 --delay 80 1
for _ in $(seq 50); do
    [ "$(state_of selectionFirst)" = -1 ] || break
    sleep 0.1
done
[ "$(state_of selectionFirst)" != -1 ] || fail "the double click selected nothing"
shot_view selected
has_colour "$GROUP_DIR/selected.view.png" '#264F78' || fail "no selection in the dark theme's blue"
drv key 0x1B >/dev/null
expect_state selectionFirst=-1 >/dev/null

# The chooser is dark too.
drv post-command 119 >/dev/null
drv --chooser expect visible=1 >/dev/null
chooser="$(drv --chooser state)"
cvalue() { sed -n "s/^$1=//p" <<<"$chooser"; }
import -window root "$GROUP_DIR/chooser.png"
convert "$GROUP_DIR/chooser.png" \
    -crop "$(cvalue viewWidth)x$(cvalue viewHeight)+$(cvalue clientScreenX)+$(cvalue clientScreenY)" \
    +repage "$GROUP_DIR/chooser.view.png"
seen="$(dominant "$GROUP_DIR/chooser.view.png")"
[ "$seen" = "$DARK_PAGE" ] || fail "the chooser is $seen"
drv --chooser close >/dev/null
drv --chooser wait-closed

# Find All's list, then the hit and its title box in the dark theme's colours.
phrase="זאב כתב"
drv activate >/dev/null
xdotool key ctrl+w
drv search-box >/dev/null || fail "the search dialog is not open"
type_keys "$(keys_for "$phrase") ctrl+Return"
drv search-box-closed || fail "the dialog stays open after Find All"
results="$(drv results 0)" || fail "no results window"
rvalue() { sed -n "s/^$1=//p" <<<"$results"; }
[ "$(rvalue listBackground)" = 1E1E1E ] && [ "$(rvalue listText)" = DEDEDE ] ||
    fail "the list's colours are $(rvalue listBackground) and $(rvalue listText)"
import -window root "$GROUP_DIR/results.png"
convert "$GROUP_DIR/results.png" \
    -crop "$(rvalue listWidth)x$(rvalue listHeight)+$(rvalue listX)+$(rvalue listY)" +repage \
    "$GROUP_DIR/results.list.png"
seen="$(dominant "$GROUP_DIR/results.list.png")"
[ "$seen" = "$DARK_PAGE" ] || fail "the results list is $seen"
# Its second row (not selected) is light text on the dark page: some of
# its pixels are light.
row="$(drv results 1)" || fail "no results window"
rowv() { sed -n "s/^$1=//p" <<<"$row"; }
light="$(convert "$GROUP_DIR/results.png" \
    -crop "$(rowv rowWidth)x$(rowv rowHeight)+$(rowv rowX)+$(rowv rowY)" +repage \
    -colorspace Gray -threshold 50% -format '%[fx:mean]' info:)"
log "the second row's light pixels: $light"
python3 -c "import sys; sys.exit(0 if 0.005 < float('$light') < 0.5 else 1)" ||
    fail "the second row is not light text on the dark page ($light light)"
xdotool windowactivate --sync "$(xdotool search --sync --onlyvisible --name '^Search Results$' |
    tail -1)" >/dev/null 2>&1 || true
xdotool key Escape
drv results-closed || fail "Escape did not close the results window"
drv command 117 >/dev/null
expect_state highlightEnd=$(($(state_of highlightStart) + 7))
shot_view hit
has_colour "$GROUP_DIR/hit.view.png" '#F0C850' || fail "no hit in the dark theme's amber"
has_colour "$GROUP_DIR/hit.view.png" '#3C3010' || fail "no title box in the dark theme's colours"
! has_colour "$GROUP_DIR/hit.view.png" '#FFFF00' || fail "Light's yellow on the dark page"

# Sepia and Dark: stored at once, shown at once.
drv command 40042 >/dev/null
expect_reg PageTheme 0x2
expect_page sepia "$SEPIA_PAGE"
drv command 40043 >/dev/null
expect_reg PageTheme 0x3
expect_page dark "$DARK_PAGE"
reader_close
expect_reg PageTheme 0x3

# Dark was chosen: it stays over a restart even in a light app mode.
app_mode 1
reader_start
expect_page dark-again "$DARK_PAGE"

# Light is the page as it was: white, and the heading read as ever (the
# article of the hit, from its top).
drv command 40041 >/dev/null
expect_reg PageTheme 0x1
drv key 0x24 >/dev/null
expect_state topRow=0 >/dev/null
expect_page light "$LIGHT_PAGE"
expect_heading "$(state_of currentArticle)" light-heading

# Automatic follows the app mode as it changes.
drv command 40040 >/dev/null
expect_reg PageTheme 0x0
expect_page automatic-light "$LIGHT_PAGE"
app_mode 0
drv setting-change ImmersiveColorSet
expect_page automatic-dark "$DARK_PAGE"
app_mode 1
drv setting-change ImmersiveColorSet
expect_page automatic-light-again "$LIGHT_PAGE"
reader_close

# A stored theme that is none: Automatic, written back at once.
seed_number PageTheme 9
reader_start
expect_reg PageTheme 0x0
expect_page unknown-stored "$LIGHT_PAGE"
reader_close

# Highlighted text in each theme: article 1's first line, selected with the
# caret and highlighted yellow, lies on the theme's own yellow and reads.
seed_number PageTheme 3
seed_number Lesson 1
seed_number LastPosition 0
reader_start
expect_state currentArticle=1 topRow=0 >/dev/null
expect_page dark-before-highlight "$DARK_PAGE"
drv activate >/dev/null
xdotool key F7
for _ in $(seq 50); do
    [ "$(drv caret | sed -n 's/^caretOwned=//p')" = 1 ] && break
    sleep 0.1
done
xdotool key shift+End
for _ in $(seq 50); do
    [ "$(state_of selectionFirst)" = -1 ] || break
    sleep 0.1
done
[ "$(state_of selectionFirst)" != -1 ] || fail "Shift+End selected nothing"
drv post-command 40061 >/dev/null
expect_state selectionFirst=-1 >/dev/null
xdotool key Escape  # the caret hidden: nothing over the heading
for _ in $(seq 50); do
    [ "$(drv caret | sed -n 's/^caretOwned=//p')" = 0 ] && break
    sleep 0.1
done
shot_view dark-highlight
has_colour "$GROUP_DIR/dark-highlight.view.png" '#463A00' || fail "no highlight in Dark's yellow"
! has_colour "$GROUP_DIR/dark-highlight.view.png" '#FFEC6E' || fail "Light's yellow on the dark page"
expect_inverted_heading 1 dark-highlight-heading
drv command 40042 >/dev/null
shot_view sepia-highlight
has_colour "$GROUP_DIR/sepia-highlight.view.png" '#F6D23C' || fail "no highlight in Sepia's yellow"
expect_heading 1 sepia-highlight-heading
drv command 40041 >/dev/null
shot_view light-highlight
has_colour "$GROUP_DIR/light-highlight.view.png" '#FFEC6E' || fail "no highlight in Light's yellow"
expect_heading 1 light-highlight-heading
reader_close
