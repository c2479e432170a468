#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, when
# missing (as root with apt-get; otherwise it names them), then configures
# and builds into build/. Sourced by ./run and ./test: the caller may name
# the targets to build in the array build_targets (everything by default).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev libvterm-dev
          clang libclang-rt-14-dev unzip zip arj lhasa
          libarchive-dev libzstd-dev nettle-dev liblzma-dev libbz2-dev zlib1g-dev
          dict-freedict-eng-fra xorriso python3 wamerican)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs" ${build_targets[@]+"${build_targets[@]}"}
