#!/usr/bin/env bash
# Configures and builds everything into ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# The Python module is asked for: a missing pybind11 fails here, not silently.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAPORIN_PYTHON=ON
cmake --build build -j "$jobs"
