#!/usr/bin/env bash
# Installs what is missing, builds the game alone (Release, no tests, no
# benchmarks) into build-play, and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
BUILD_DIR=build-play BUILD_TYPE=Release scripts/build.sh --target busgame -- -DBUILD_TESTING=OFF -DBUSGAME_BENCH=OFF
exec build-play/busgame "$@"
