#!/usr/bin/env bash
# Usage: check_deb.sh <build directory> <version> python|nopython
# Makes the .deb files with cpack into a scratch directory, checks their
# names and contents, unpacks them with dpkg -x into a scratch root, runs the
# installed vaporin-calc (and imports the installed Python module), validates
# the desktop entry and the AppStream metainfo, and runs lintian: an error
# fails, warnings are listed.
set -euo pipefail
build=$1
version=$2
python=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$scratch/out/vaporin_${version}_amd64.deb
[ -f "$deb" ] || { ls "$scratch/out"; fail "no vaporin_${version}_amd64.deb"; }
debs=("$deb")
if [ "$python" = python ]; then
  pydeb=$scratch/out/python3-vaporin_${version}_amd64.deb
  [ -f "$pydeb" ] || fail "no python3-vaporin_${version}_amd64.deb"
  debs+=("$pydeb")
fi

# Dependencies as dpkg-shlibdeps found them.
depends=$(dpkg-deb -f "$deb" Depends)
echo "vaporin Depends: $depends"
for lib in libc6 libstdc++6 libtbb12 libqt6widgets6; do
  [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

root=$scratch/root
for d in "${debs[@]}"; do dpkg -x "$d" "$root"; done
for f in usr/bin/vaporin usr/bin/vaporin-calc \
         usr/share/applications/vaporin.desktop \
         usr/share/icons/hicolor/scalable/apps/vaporin.svg \
         usr/share/man/man1/vaporin.1.gz usr/share/man/man1/vaporin-calc.1.gz \
         usr/share/bash-completion/completions/vaporin-calc \
         usr/share/doc/vaporin/copyright; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done

calc=$root/usr/bin/vaporin-calc
[ "$("$calc" --version)" = "vaporin-calc $version" ] || fail "--version: $("$calc" --version)"
"$calc" --format csv DB=25 RH=50 | grep -q '^25.00,50.00,0.00987,12.01,17.88,0.8580' ||
  fail "the installed vaporin-calc: $("$calc" --format csv DB=25 RH=50)"
zcat "$root/usr/share/man/man1/vaporin-calc.1.gz" | grep -q 'batch.* FILE' ||
  fail "vaporin-calc(1) does not describe --batch"
# The completion loads and offers the options.
offered=$(bash -c 'source "$1"; COMP_WORDS=("$2" --d); COMP_CWORD=1; _vaporin_calc
                   echo "${COMPREPLY[*]}"' - "$root/usr/share/bash-completion/completions/vaporin-calc" "$calc")
[ "$offered" = "--date-order --delimiter --digits" ] || fail "completion of --d: $offered"
offered=$(bash -c 'source "$1"; COMP_WORDS=("$2" m); COMP_CWORD=1; _vaporin_calc
                   echo "${COMPREPLY[*]}"' - "$root/usr/share/bash-completion/completions/vaporin-calc" "$calc")
[ "$offered" = "mix modes" ] || fail "completion of the command m: $offered"

desktop-file-validate "$root/usr/share/applications/vaporin.desktop"
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"

if [ "$python" = python ]; then
  site=$root/usr/lib/python3/dist-packages
  PYTHONPATH=$site PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import sys, vaporin
assert vaporin.__file__.startswith(sys.argv[1]), vaporin.__file__
print("installed module:", vaporin.state(DB=25, RH=50))' "$site"
fi

if command -v lintian >/dev/null; then
  # Lintian refuses to run as root unless told; errors fail, warnings are shown.
  lintian --allow-root --tag-display-limit 0 "${debs[@]}" >"$scratch/lintian.log" 2>&1 || true
  cat "$scratch/lintian.log"
  if grep -q '^E:' "$scratch/lintian.log"; then fail "lintian errors"; fi
fi
echo "PASS: ${debs[*]##*/}"
