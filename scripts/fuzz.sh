#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 into ./build-fuzz and runs each
# for a number of seconds over a scratch copy of its starting corpus in
# tests/fuzz/corpus/<target>/, so that nothing is written into the checkout.
# A crash, a sanitizer report or a hang fails the run; the input that caused
# it is copied to build-fuzz/artifacts/<target>/.
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
# Without targets, every target the build lists is run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVAPORIN_FUZZ=ON -DVAPORIN_BUILD_TESTS=OFF -DVAPORIN_BUILD_BENCH=OFF -DVAPORIN_PYTHON=OFF

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  # Listed when the build is configured.
  mapfile -t targets < build-fuzz/tests/fuzz/targets.txt
fi
# Only the targets and what they link: not the programs of the build.
cmake --build build-fuzz -j "$jobs" --target "${targets[@]}"
# In memory where possible: the settings target syncs a file per input.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The targets' temporary files and any Qt settings go there too.
mkdir -p "$scratch/tmp" "$scratch/config"
export TMPDIR=$scratch/tmp XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="exitcode=86:detect_leaks=1"
export UBSAN_OPTIONS="exitcode=86:print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
  binary=$PWD/build-fuzz/tests/fuzz/$target
  inputs=tests/fuzz/corpus/$target
  work=$scratch/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -R "$inputs"/. "$work/corpus/"
  echo "== $target: $seconds s over $(ls "$inputs" | wc -l) starting inputs"
  # -timeout: a single input running this long is a hang (the targets cap
  # their own slow cases far below it).
  status=0
  (cd "$work" && "$binary" -max_total_time="$seconds" -timeout=25 \
     -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=artifacts/ \
     corpus) >"$work/log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::average_exec_per_sec)' "$work/log" || true
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$work/artifacts")" ]; then
    tail -n 60 "$work/log"
    mkdir -p "build-fuzz/artifacts/$target"
    cp "$work/log" "build-fuzz/artifacts/$target/"
    cp "$work/artifacts"/* "build-fuzz/artifacts/$target/" 2>/dev/null || true
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAIL: ${failed[*]} (inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
echo "PASS: ${targets[*]}"
