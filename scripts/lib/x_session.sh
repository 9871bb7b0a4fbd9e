# Sourced by the screenshot scripts. Outside the virtual X server it starts
# one and runs the script again inside it; inside, the program runs on a
# scratch settings directory (never the user's) under a window manager when
# one is installed; on exit both are stopped and the directory removed.

# run_in_x_server <screen WxH> <script> <binary or ""> <output dir or "">
#   <candidate binary>...: the binary given, or the first candidate built;
#   the output directory given, or build/screenshots; then <script>
#   --inside-x <binary> <output dir> under xvfb-run. Does not return.
run_in_x_server() {
  local screen=$1 script=$2 bin=${3:+$(realpath "$3")} out=${4:+$(realpath -m "$4")}
  shift 4
  cd "$(dirname "$script")/.."
  if [ -z "$bin" ]; then
    for candidate in "$@"; do
      if [ -x "$candidate" ]; then bin=$candidate; break; fi
    done
  fi
  [ -n "$bin" ] && [ -x "$bin" ] || { echo "no calculator binary; build first" >&2; exit 2; }
  out=${out:-$PWD/build/screenshots}
  mkdir -p "$out"
  exec xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -noreset" "$PWD/scripts/$(basename "$script")" \
    --inside-x "$(realpath "$bin")" "$out"
}

# activate_window <id>: gives the window the keyboard.
activate_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.5
}

# start_session <binary>: sets scratch, wm_pid and app_pid.
start_session() {
  wm_pid=
  app_pid=
  scratch=$(mktemp -d)
  trap 'stop_session; rm -rf "$scratch"' EXIT
  export XDG_CONFIG_HOME=$scratch HOME=$scratch
  export QT_QPA_PLATFORM=xcb
  if command -v openbox >/dev/null; then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    sleep 1
  fi
  "$1" &
  app_pid=$!
}

# Stops the program and the window manager; the scratch directory stays
# until exit.
stop_session() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
}

# find_window <title pattern>: prints the id of the first visible window whose
# title matches, waiting up to 10 s for it; fails when none appears.
find_window() {
  local id=
  for _ in $(seq 1 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { echo "window $1 did not appear" >&2; exit 1; }
  echo "$id"
}
