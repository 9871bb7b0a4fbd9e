#!/usr/bin/env bash
# Runs one end-to-end scenario of the real binary on a virtual X display
# with its own session bus. Usage: run_e2e.sh <vaporin binary> <scenario>
#
# Each run claims a free display number of its own, waits until its X server
# lets a client in, and on the way out waits for the server until it is gone,
# so no later run can meet a server that is still shutting down on a reused
# number.
#
# The server runs with -noreset: by default it resets when its last client
# leaves (here, the readiness probe), and a reset drops every client that has
# connected but not yet been answered, so the window manager or the calculator
# started in that moment fails to open the display.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="$1"
scenario="$2"

for tool in Xvfb xauth xdpyinfo xdotool dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
if [ ! -x /usr/bin/python3 ]; then
  echo "SKIP: /usr/bin/python3 is not installed"
  exit 77
fi

scratch="$(mktemp -d /tmp/vaporin-e2e.XXXXXX)"
xvfb=
stop_x_server() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop_x_server EXIT

# A private authority file per run, so parallel runs never share one. The
# cookie is stored for every display number (empty address and number).
export XAUTHORITY="$scratch/xauthority"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
: >"$XAUTHORITY"
printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' \
  "$cookie" | xauth -q -f "$XAUTHORITY" nmerge -

# The display number is claimed first by an atomic mkdir of our own, so two
# runs that start at the same moment can never start servers on one number
# (a server asked to pick its own number can race another for it, and a
# client may then meet the other run's server and be refused).
# A claim left by a run that was killed (its process gone) is taken over.
claimed=
for n in $(seq 200 299); do
  claim="/tmp/vaporin-e2e-display-$n"
  owner="$(cat "$claim/pid" 2>/dev/null || true)"
  if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then rm -rf "$claim"; fi
  if [ ! -e "/tmp/.X$n-lock" ] && mkdir "$claim" 2>/dev/null; then
    echo $$ >"$claim/pid"
    if [ -e "/tmp/.X$n-lock" ]; then rm -rf "$claim"; continue; fi
    claimed=$n
    break
  fi
done
[ -n "$claimed" ] || { echo "FAIL: no free display number in 200-299" >&2; exit 1; }
release_display() { rm -rf "/tmp/vaporin-e2e-display-$claimed"; }
trap 'stop_x_server; release_display' EXIT

Xvfb ":$claimed" -screen 0 1280x800x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
  2>"$scratch/xvfb.log" &
xvfb=$!
export DISPLAY=":$claimed"
# Ready once a client with our cookie is let in.
ready=
for _ in $(seq 1 200); do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    cat "$scratch/xvfb.log" >&2
    echo "FAIL: the X server did not start" >&2
    exit 1
  fi
  if xdpyinfo >/dev/null 2>&1; then ready=1; break; fi
  sleep 0.05
done
[ -n "$ready" ] || { echo "FAIL: the X server on $DISPLAY let no client in" >&2; exit 1; }

unset QT_QPA_PLATFORM
status=0
dbus-run-session -- /usr/bin/python3 "$here/e2e.py" "$binary" "$scenario" || status=$?
if [ "$status" -ne 0 ] && [ -s "$scratch/xvfb.log" ]; then
  echo "--- the X server's log" >&2
  cat "$scratch/xvfb.log" >&2
fi
exit "$status"
