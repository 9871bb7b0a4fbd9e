#!/usr/bin/env bash
# Runs one end-to-end scenario of the real binary on a virtual X display
# with its own session bus. Usage: run_e2e.sh <vaporin binary> <scenario>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
binary="$1"
scenario="$2"

for tool in xvfb-run xdotool dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
if [ ! -x /usr/bin/python3 ]; then
  echo "SKIP: /usr/bin/python3 is not installed"
  exit 77
fi

# A private X authority file per run, so parallel runs never share one.
export XAUTHORITY="$(mktemp /tmp/vaporin-e2e-xauth.XXXXXX)"
trap 'rm -f "$XAUTHORITY"' EXIT
unset QT_QPA_PLATFORM
xvfb-run -a -f "$XAUTHORITY" -s "-screen 0 1280x800x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 "$here/e2e.py" "$binary" "$scenario"
