#!/usr/bin/env bash
# Runs one end-to-end scenario of the real binary on a virtual X display
# with its own session bus. Usage: run_e2e.sh <vaporin binary> <scenario>
#
# The X server picks its own free display (-displayfd: it claims the number
# through its lock file and reports it once it accepts connections), and on
# the way out it is waited for until it is gone, so no later run can meet a
# server that is still shutting down on a reused number.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="$1"
scenario="$2"

for tool in Xvfb xauth xdotool dbus-run-session; do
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
# cookie is stored for every display number (empty address and number),
# since the number is known only once the server runs.
export XAUTHORITY="$scratch/xauthority"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
: >"$XAUTHORITY"
printf 'ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' \
  "$cookie" | xauth -q -f "$XAUTHORITY" nmerge -

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -auth "$XAUTHORITY" \
  3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$scratch/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    cat "$scratch/xvfb.log" >&2
    echo "FAIL: the X server did not start" >&2
    exit 1
  fi
  sleep 0.05
done
[ -s "$scratch/display" ] || { echo "FAIL: the X server reported no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"

unset QT_QPA_PLATFORM
status=0
dbus-run-session -- /usr/bin/python3 "$here/e2e.py" "$binary" "$scenario" || status=$?
exit "$status"
