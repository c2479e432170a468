#!/bin/sh
# Builds the benchmarks in a build directory (the argument, "build" by default,
# relative to the source tree) and runs every one of them, even after one has
# missed its goal; ends with the list of those that missed, and fails then.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build"   # the benchmarks and the tools the demo is made with
missed=""
for bench in "$build"/bench/bench_*; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  echo "== $name"
  "$bench" || missed="$missed $name"
done
# The share of description words that the built KORV.DIC translates.
[ -x "$root/tools/korvlex/coverage.sh" ] && "$root/tools/korvlex/coverage.sh" "$build"
if [ -n "$missed" ]; then
  echo "goals missed by:$missed"
  exit 1
fi
echo "every benchmark met its goals"
