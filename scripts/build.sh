#!/usr/bin/env bash
# Configures and builds into a build folder (default: build). Extra arguments
# go to CMake, e.g. -DBUSGAME_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${BUILD_DIR:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
