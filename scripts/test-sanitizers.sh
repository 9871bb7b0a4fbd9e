#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (GCC) into ./build-sanitizers and runs every test through ctest.
#
# A sanitizer report ends the program with status 86, which nothing of ours
# uses: the tests that expect the calculator's own exit status 1 (OFF, every
# close) would otherwise pass on an ASan failure. The one leak report on the
# std::exit(1) path belongs to fontconfig and is suppressed by
# tests/sanitizers/lsan.supp.
#
# The Python module and the Debian package are left out: an instrumented
# extension would need the sanitizer runtime preloaded into the interpreter,
# and the package is built from the plain build. vaporin-calc links the C++
# run time as a library here, as the sanitizers' run times do.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitizers -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=g++ \
  -DVAPORIN_BUILD_BENCH=OFF \
  -DVAPORIN_PYTHON=OFF -DVAPORIN_PACKAGING=OFF -DVAPORIN_STATIC_CXX_RUNTIME=OFF \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-sanitizers -j "$jobs"

supp="$PWD/tests/sanitizers/lsan.supp"
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="exitcode=86:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="exitcode=86:suppressions=$supp:print_suppressions=0"
ctest --test-dir build-sanitizers --output-on-failure -j "$jobs" "$@"
