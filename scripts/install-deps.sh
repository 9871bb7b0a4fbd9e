#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window need.
# Only missing packages are installed; sudo is used when not running as root.
set -euo pipefail

packages=(
  g++ cmake make pkgconf
  libgtest-dev libbenchmark-dev
  qt6-base-dev libqt6svg6 qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libqt6printsupport6
  libtbb-dev libcli11-dev nlohmann-json3-dev
  clang-14 libclang-rt-14-dev
  fonts-ipafont-gothic
  xvfb xauth xdotool imagemagick
  dbus dbus-x11 at-spi2-core python3 python3-pyatspi
  openbox wmctrl x11-utils
  python3-dev pybind11-dev python3-numpy python3-pandas python3-pytest
  python3-dask python3-distributed python3-pint
  python3-venv python3-pip python3-setuptools python3-wheel
  dpkg-dev fakeroot lintian man-db desktop-file-utils appstream
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
