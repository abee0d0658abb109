#!/usr/bin/env bash
# Configures and builds into a build folder (default: build; BUILD_TYPE
# default RelWithDebInfo). Arguments go to CMake's configure step, e.g.
# -DBUSGAME_SANITIZE=ON; with `--target T --` before them, only target T is
# built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
target=()
if [ "${1:-}" = "--target" ]; then
  target=(--target "$2")
  shift 2
  [ "${1:-}" = "--" ] && shift
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs" "${target[@]}"
