#!/bin/sh
# Builds the fuzz targets with clang (in build-fuzz unless BUILD is set) and
# runs each for FUZZ_SECONDS (10) or FUZZ_RUNS (200000) runs, whichever ends
# first. A crash, a hang (-timeout) or a leak stops it with a non-zero status.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-10}
runs=${FUZZ_RUNS:-200000}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_FUZZ=ON -DKORVANE_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(sed -n 's/^korvane_fuzzer(\([a-z0-9_]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
ninja -C "$build" $targets

for target in $targets; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  set -- -max_total_time="$seconds" -runs="$runs" -timeout=5 -print_final_stats=1
  [ -f "$root/tests/fuzz/$target.dict" ] && set -- "$@" -dict="$root/tests/fuzz/$target.dict"
  seeds="$root/tests/fuzz/seeds/$target"
  [ -d "$seeds" ] || seeds=
  log="$build/$target.log"
  if "$build/tests/fuzz/$target" "$@" "$corpus" $seeds >"$log" 2>&1; then
    echo "fuzz $target: $(grep -E '^Done [0-9]+ runs' "$log" || echo done)"
  else
    tail -n 40 "$log"
    echo "fuzz $target: FAILED (log in $log)"
    exit 1
  fi
done
