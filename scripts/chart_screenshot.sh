#!/usr/bin/env bash
# Screenshots of the chart window of the real program under a virtual X
# server: room air at 25 degC / 50 %, the same in SI units, and a trail of
# several states. Also prints the program's resident memory before and after
# the chart opens. Usage: scripts/chart_screenshot.sh [binary] [output dir]
# Defaults: build/app/vaporin, build/screenshots.
set -euo pipefail

source "$(dirname "$0")/lib/x_session.sh"
if [ "${1:-}" != "--inside-x" ]; then
  run_in_x_server 1400x1000 "$0" "${1:-}" "${2:-}" build/app/vaporin
fi

bin=$2
out=$3
start_session "$bin"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }

calc=$(find_window '^Vaporin Ver1.02b$')
activate_window "$calc"

# Types a state into the calculator: DB, Tab, RH, Enter.
state() {
  xdotool windowactivate --sync "$calc" 2>/dev/null || true
  xdotool mousemove --window "$calc" 155 26 click 1
  xdotool type --delay 30 "$1"
  xdotool key Tab
  xdotool type --delay 30 "$2"
  xdotool key Return
  sleep 0.3
}
click() {
  xdotool mousemove --window "$calc" "$1" "$2" click 1
  sleep 0.3
}

state 25 50
sleep 0.5
before=$(rss_kb)
xdotool key F2
chart=$(find_window ' Vaporin$')  # the chart's title, in either language, ends so
# Side by side: a covered part of a window shoots black.
xdotool windowmove "$chart" 0 0
xdotool windowmove "$calc" 1100 60
sleep 1.5
after=$(rss_kb)
echo "resident memory: ${before} kB before the chart, ${after} kB with it open ($(( (after - before) / 1024 )) MB more)"
shoot() {
  sleep 0.6
  import -window "$chart" "$out/$1.png"
  echo "$out/$1.png"
}
shoot chart-room

click 208 110   # SET
click 120 27    # SI units
click 208 110   # SET again
shoot chart-si

state 33 60
state 26 50
state 14 95
state 20 62
state 0 50
state 22 12
state 22 45
state 20 120    # beyond saturation: marked as not physical
shoot chart-trail

# The readout under the pointer.
eval "$(xdotool getwindowgeometry --shell "$chart")"
xdotool mousemove --window "$chart" $((WIDTH / 2)) $((HEIGHT / 2))
shoot chart-hover
