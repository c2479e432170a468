#!/bin/sh
# Builds the benchmarks in a build directory (the argument, "build" by default,
# relative to the source tree) and runs each of them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target run_benchmarks
# The share of description words that the built KORV.DIC translates.
[ -x "$root/tools/korvlex/coverage.sh" ] && "$root/tools/korvlex/coverage.sh" "$build"
