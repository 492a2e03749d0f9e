seed_font
reader_start
drv activate >/dev/null
xdotool key ctrl+d
drv --chooser expect visible=1
drv state | grep -E "window|frame|client"
drv --chooser state | head -40
import -window root "$GROUP_DIR/open.png"
xdotool key Escape
drv --chooser wait-closed
reader_close
