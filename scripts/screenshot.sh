#!/usr/bin/env bash
# Takes screenshots of the real calculator window under a virtual X server
# (in the language of the caller's locale: LANG=en_US.UTF-8 for English):
# the conventional captions with a calculated state, the settings panel, the
# SI and the inch-pound captions, results wider than their fields, a result marked as no real
# air, and a long calculation running. Usage: scripts/screenshot.sh [binary] [output directory]
# Defaults: build/app/vaporin (or the window preview build/tests/ui/
# vaporin_ui_preview when the application is not built), build/screenshots.
set -euo pipefail

source "$(dirname "$0")/lib/x_session.sh"
if [ "${1:-}" != "--inside-x" ]; then
  run_in_x_server 640x400 "$0" "${1:-}" "${2:-}" build/app/vaporin build/tests/ui/vaporin_ui_preview
fi

bin=$2
out=$3
start_session "$bin"
wid=$(find_window '^Vaporin Ver1.02b$')
activate_window "$wid"

# Shoots the client area and, with the frame, the screen around the window.
shoot() {
  sleep 0.4
  import -window "$wid" "$out/$1.png"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "260x210+$((X - 16))+$((Y - 40))" +repage "$out/$1-screen.png"
  echo "$out/$1.png"
}
# Clicks at client coordinates.
click() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  sleep 0.3
}

shoot empty
xdotool type --delay 40 "25"
xdotool key Tab
xdotool type --delay 40 "50"
xdotool key Up Return
shoot conventional
click 208 110   # SET
shoot settings
click 120 27    # the SI item of the unit group
shoot settings-si
click 208 110   # SET again: the input panel, now in SI captions
shoot si
# The inch-pound system: its captions, and room air entered in degF.
click 208 110   # SET
click 150 27    # the IP item
shoot settings-ip
click 208 110   # SET again
click 208 49    # AC
xdotool type --delay 40 "77"
xdotool key Tab
xdotool type --delay 40 "50"
xdotool key Return
shoot ip
click 208 110   # SET
click 20 27     # back to the conventional item
click 208 110
xdotool mousemove --window "$wid" 40 146
sleep 1.5
shoot credit-hint

# Results wider than their fields show from their first digit.
click 208 49    # AC
xdotool type --delay 40 "100"
xdotool key Tab
xdotool type --delay 40 "100"
xdotool key Return
shoot long-values
# A state that is no real air: DB 25 with WB 30 gives RH above 100 %.
click 208 49    # AC
xdotool type --delay 40 "25"
xdotool key Tab Tab Tab Tab
xdotool type --delay 40 "30"
xdotool key Return
shoot marked
xdotool mousemove --window "$wid" 155 45
sleep 1.5
shoot marked-hint
# A scan that runs for a long time: the title shows the share done.
click 208 49    # AC
xdotool type --delay 40 "99.9"
xdotool key Tab Tab Tab Tab
xdotool type --delay 40 "99.95"
xdotool key Return
sleep 1.5
shoot calculating
xdotool key Escape
shoot cancelled
# The chart window, in a session of its own.
stop_session
"$(dirname "$0")/chart_screenshot.sh" "$bin" "$out"
