#!/usr/bin/env bash
# Usage: check_pip.sh <checkout> <vaporin-calc>
# Copies the checkout's files into a scratch directory (pip builds in the
# tree it is given), makes a venv that sees Debian's packages, installs the
# module with `pip install --no-build-isolation` offline, imports it outside
# the checkout and compares a state with vaporin-calc's, digit for digit;
# then uninstalls it and checks that nothing of it is left.
set -euo pipefail
checkout=$1
calc=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Without Debian's venv, setuptools or wheel there is nothing to test (77: skipped).
/usr/bin/python3 -c 'import ensurepip, setuptools, wheel' 2>/dev/null ||
  { echo "python3-venv, python3-setuptools or python3-wheel is not installed"; exit 77; }

src=$scratch/src
mkdir "$src"
if git -C "$checkout" rev-parse --git-dir >/dev/null 2>&1; then
  # The files of the checkout as they are, without its build directories.
  (cd "$checkout" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 cp --parents -t "$src" 2>/dev/null) || true
else
  tar -C "$checkout" --exclude='./build*' -cf - . | tar -C "$src" -xf -
fi
[ -f "$src/pyproject.toml" ] || fail "no pyproject.toml copied"

# Debian's interpreter, whose packages the venv is to see.
/usr/bin/python3 -m venv --system-site-packages "$scratch/venv"
pip=$scratch/venv/bin/pip
py=$scratch/venv/bin/python
# Offline: nothing may be fetched. ccache, where there is one, keeps the
# second run short.
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
PIP_NO_INDEX=1 "$pip" install --no-build-isolation --no-cache-dir -q "$src" >"$scratch/pip.log" 2>&1 ||
  { grep -E -B2 -A8 "CMake Error|error:" "$scratch/pip.log" | head -60; fail "pip install"; }

cd "$scratch"
got=$("$py" -c '
import vaporin, sys
assert vaporin.__file__.startswith(sys.argv[1]), vaporin.__file__
s = vaporin.state(DB=25, RH=50)
print(repr(float(s.X)), repr(float(s.WB)))' "$scratch/venv/lib")
want=$("$calc" --format json --digits full DB=25 RH=50 | "$py" -c '
import json, sys
s = json.load(sys.stdin)
print(repr(float(s["X"])), repr(float(s["WB"])))')
[ "$got" = "$want" ] || fail "the venv's module gives $got, vaporin-calc $want"
shown=$("$pip" show vaporin)
grep -q '^Version: 1\.' <<<"$shown" || fail "pip show vaporin: $shown"

"$pip" uninstall -y -q vaporin
! "$py" -c 'import vaporin' 2>/dev/null || fail "vaporin still imports after pip uninstall"
left=$(find "$scratch/venv" -path '*vaporin*' -print)
[ -z "$left" ] || fail "pip uninstall left: $left"
echo "PASS: pip install, import and uninstall in a venv"
