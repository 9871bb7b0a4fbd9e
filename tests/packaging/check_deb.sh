#!/usr/bin/env bash
# Usage: check_deb.sh <build directory> <package version> <program version> python|nopython
# Makes the .deb files with cpack into a scratch directory, checks their
# names, dependencies and contents, unpacks them with dpkg -x into a scratch
# root and runs what they installed there: vaporin-calc and vaporin-chart,
# their manual pages under a UTF-8 locale, the bash completion (the same
# commands and options as the help and the manual pages), the installed
# Python module. Validates the desktop entry and the AppStream metainfo, and
# runs lintian: an error or a warning fails.
set -euo pipefail
build=$1
version=$2
program_version=$3
python=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# A beta sorts before its release and after the one before.
dpkg --compare-versions "$version" lt 1.02 || fail "$version does not sort before 1.02"
dpkg --compare-versions "$version" gt 1.01 || fail "$version does not sort after 1.01"

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
cli=$scratch/out/vaporin-cli_${version}_amd64.deb
deb=$scratch/out/vaporin_${version}_amd64.deb
for d in "$cli" "$deb"; do [ -f "$d" ] || { ls "$scratch/out"; fail "no ${d##*/}"; }; done
debs=("$cli" "$deb")
if [ "$python" = python ]; then
  pydeb=$scratch/out/python3-vaporin_${version}_amd64.deb
  [ -f "$pydeb" ] || fail "no python3-vaporin_${version}_amd64.deb"
  debs+=("$pydeb")
fi

# A command whose output is searched is read whole first (into a variable):
# `cmd | grep -q` would stop cmd with SIGPIPE, a failure under pipefail.

# Dependencies as dpkg-shlibdeps found them: the command line without Qt, the
# window with it, the command line and the font of the chart's labels.
cli_depends=$(dpkg-deb -f "$cli" Depends)
depends=$(dpkg-deb -f "$deb" Depends)
echo "vaporin-cli Depends: $cli_depends"
echo "vaporin Depends: $depends"
[[ $cli_depends == *libc6* ]] || fail "vaporin-cli's Depends lacks libc6"
# vaporin-calc has the C++ run time linked in and threads of its own.
for lib in libstdc++6 libtbb12; do
  [[ $cli_depends != *"$lib"* ]] || fail "vaporin-cli depends on $lib: $cli_depends"
done
[[ $cli_depends != *qt* ]] || fail "vaporin-cli depends on Qt: $cli_depends"
for dep in libqt6widgets6 "vaporin-cli (= $version)" fonts-ipafont-gothic; do
  [[ $depends == *"$dep"* ]] || fail "vaporin's Depends lacks $dep"
done

root=$scratch/root
for d in "${debs[@]}"; do dpkg -x "$d" "$root"; done
in_package() {  # package file...
  local listing
  listing=$(dpkg-deb -c "$1")
  shift
  for f in "$@"; do
    grep -q " \./$f\( -> .*\)\?$" <<<"$listing" || fail "$f is not in ${d##*/}"
  done
}
d=$cli in_package "$cli" usr/bin/vaporin-calc usr/share/man/man1/vaporin-calc.1.gz \
  usr/share/man/ja/man1/vaporin-calc.1.gz \
  usr/share/bash-completion/completions/vaporin-calc usr/share/doc/vaporin-cli/copyright \
  usr/share/doc/vaporin/chain-file.md usr/share/doc/vaporin/zone-file.md usr/share/doc/vaporin/modes-file.md \
  usr/share/doc/vaporin/behaviour.md
d=$deb in_package "$deb" usr/bin/vaporin usr/bin/vaporin-chart \
  usr/share/applications/vaporin.desktop usr/share/icons/hicolor/scalable/apps/vaporin.svg \
  usr/share/man/man1/vaporin.1.gz usr/share/man/man1/vaporin-chart.1.gz \
  usr/share/man/ja/man1/vaporin-chart.1.gz \
  usr/share/bash-completion/completions/vaporin-chart usr/share/doc/vaporin/copyright

calc=$root/usr/bin/vaporin-calc
chart=$root/usr/bin/vaporin-chart
# Built with Debian's hardening: relocations read-only and bound at start,
# checked C library calls, the stack protector.
for binary in "$calc" "$chart" "$root/usr/bin/vaporin"; do
  grep -q 'FLAGS.*BIND_NOW' <<<"$(readelf -d "$binary")" || fail "${binary##*/} is not linked with -z now"
  grep -q GNU_RELRO <<<"$(readelf -lW "$binary")" || fail "${binary##*/} is not linked with -z relro"
  symbols=$(nm -D "$binary")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "${binary##*/} has no stack protector"
  grep -q '__[a-z]*_chk@' <<<"$symbols" || fail "${binary##*/} calls no checked C library function"
done
[ "$("$calc" --version)" = "vaporin-calc $program_version" ] || fail "--version: $("$calc" --version)"
grep -q '^25.00,50.00,0.00987,12.01,17.88,0.8580' <<<"$("$calc" --format csv DB=25 RH=50)" ||
  fail "the installed vaporin-calc: $("$calc" --format csv DB=25 RH=50)"
"$calc" chart -o - --state DB=25 RH=50 >"$scratch/chart.svg" || fail "vaporin-calc chart -o -"
grep -q '<svg' "$scratch/chart.svg" || fail "vaporin-calc chart -o - wrote no SVG"

# The manual pages read under a UTF-8 locale: no character replaced by "?",
# the degree sign shown, one example a line, the installed documents named.
man1=$root/usr/share/man/man1
render() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>&1; }
for page in man1/vaporin man1/vaporin-calc man1/vaporin-chart ja/man1/vaporin-calc ja/man1/vaporin-chart; do
  text=$(render "$root/usr/share/man/$page.1.gz")
  ! grep -n '?' <<<"$text" || fail "$page(1) shows ? in place of a character"
  for doc in $(grep -o '/usr/share/doc/vaporin/[a-z-]*\.md' <<<"$text" | sort -u); do
    [ -f "$root$doc" ] || fail "$page(1) names $doc, which is not installed"
  done
done
calc_page=$(render "$man1/vaporin-calc.1.gz")
grep -q '°C' <<<"$calc_page" || fail "vaporin-calc(1) lacks °C"
for example in "vaporin-calc --batch logger.csv -o states.csv" \
               "vaporin-calc mix DB=35 RH=60 --with DB=26 RH=50 --fraction 0.3" \
               "vaporin-calc chart -o chart.svg --batch logger.csv --zones builtin"; do
  grep -qx " *$example" <<<"$calc_page" || fail "vaporin-calc(1): \"$example\" is not a line of its own"
done
grep -q '/usr/share/doc/vaporin/chain-file.md' <<<"$calc_page" || fail "vaporin-calc(1) names no chain-file.md"

# The help, the manual pages and the completion list the same commands and,
# for each, the same options.
completion=$root/usr/share/bash-completion/completions/vaporin-calc
complete_words() {  # program word... : what the completion offers for the last word
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
           if [ "${1##*/}" = vaporin-chart ]; then _vaporin_chart; else _vaporin_calc; fi
           printf "%s\n" "${COMPREPLY[@]}"' - "$completion" "$@" | sort -u
}
help_options() { grep -oE '^  (-[a-zA-Z],)?--?[a-zA-Z][-a-zA-Z]*' | tr -d ' ' | tr ',' '\n' | sort -u; }
# The options of a manual page's section: from the line $2 to the next of $3.
man_options() {
  awk -v from="$2" -v to="$3" '$0 ~ from {on = 1; next} on && $0 ~ to {exit} on' <<<"$1" |
    grep -oE '^       (-[a-zA-Z], )?--?[a-zA-Z][-a-zA-Z]*' | tr -d ' ' | tr ',' '\n' | sort -u
}
# (awk reads a copy: leaving a pipe early would stop vaporin-calc with SIGPIPE.)
calc_help=$("$calc" --help)
help_commands=$(awk '/^Commands:/ {on = 1; next} on && /^$/ {exit} on {print $1}' <<<"$calc_help" | sort)
man_commands=$(grep -oE '^   vaporin-calc [a-z]+$' <<<"$calc_page" | awk '{print $2}' | sort)
completed_commands=$(complete_words "$calc" "" | grep -v =)
[ "$help_commands" = "$man_commands" ] || fail "commands: help $help_commands, man $man_commands"
[ "$help_commands" = "$completed_commands" ] || fail "commands: help $help_commands, completion $completed_commands"
grep -qx chart <<<"$help_commands" || fail "no chart in the commands"
chart_page=$(render "$man1/vaporin-chart.1.gz")
for command in "" $help_commands; do
  helped=$("$calc" $command --help | help_options)
  if [ -z "$command" ]; then
    manned=$(man_options "$calc_page" '^OPTIONS' '^[A-Z]')
  else
    manned=$(man_options "$calc_page" "^   vaporin-calc $command\$" '^(   vaporin-calc |[A-Z])')
  fi
  completed=$(complete_words "$calc" $command -)
  [ -n "$helped" ] || fail "no options in the help of \"$command\""
  [ "$helped" = "$manned" ] || fail "\"$command\": help and man differ: $(diff <(echo "$helped") <(echo "$manned") | tr '\n' ' ')"
  [ "$helped" = "$completed" ] || fail "\"$command\": help and completion differ: $(diff <(echo "$helped") <(echo "$completed") | tr '\n' ' ')"
done
[ "$("$chart" --help | help_options)" = "$(man_options "$chart_page" '^OPTIONS' '^[A-Z]')" ] ||
  fail "vaporin-chart: help and man differ"
[ "$("$chart" --help | help_options)" = "$(complete_words "$chart" -)" ] ||
  fail "vaporin-chart: help and completion differ"

# The values of options are completed.
expect_completion() {  # expected word...
  local expected=$1
  shift
  local got
  got=$(complete_words "$calc" "$@" | tr '\n' ' ')
  [ "$got" = "$expected " ] || fail "completion of \"$*\": \"$got\", expected \"$expected \""
}
expect_completion "--date-order --decimal --delimiter --digits" --d
expect_completion "mix modes" m
expect_completion "DP" --extra D  # the list item, not a state
expect_completion "DP,PV" --extra DP,P
expect_completion "84.5inHg" --pressure 84.5i
expect_completion "1600ft" --altitude 1600f
expect_completion "json jsonl" --format j
expect_completion "DB= DP=" mix DB=35 RH=60 --with D
expect_completion "builtin" chart --zones bu
expect_completion "--dpi" chart --dp
# A thread count: 1 to this machine's cores.
expect_completion "$(seq 1 "$(nproc)" | sort -u | paste -sd ' ')" --batch a.csv --threads ''

desktop-file-validate "$root/usr/share/applications/vaporin.desktop"
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"

if [ "$python" = python ]; then
  site=$root/usr/lib/python3/dist-packages
  PYTHONPATH=$site PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import sys, vaporin
assert vaporin.__file__.startswith(sys.argv[1]), vaporin.__file__
print("installed module:", vaporin.state(DB=25, RH=50))' "$site"
  # The byte code is made on installation and removed before removal.
  dpkg-deb -e "$pydeb" "$scratch/control"
  grep -q 'py3compile -p python3-vaporin' "$scratch/control/postinst" || fail "postinst lacks py3compile"
  grep -q 'py3clean -p python3-vaporin' "$scratch/control/prerm" || fail "prerm lacks py3clean"
fi

if command -v lintian >/dev/null; then
  # Lintian refuses to run as root unless told; errors and warnings fail.
  lintian --allow-root --tag-display-limit 0 "${debs[@]}" >"$scratch/lintian.log" 2>&1 || true
  cat "$scratch/lintian.log"
  if grep -q '^[EW]:' "$scratch/lintian.log"; then fail "lintian errors or warnings"; fi
fi
echo "PASS: ${debs[*]##*/}"
