#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Under CI (CI=true) it
# also treats warnings as errors and runs the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The two builds take about 5 GB; say so before a full disk fails a link.
free_kb="$(df -Pk . | awk 'NR == 2 { print $4 }')"
if [ -n "$free_kb" ] && [ "$free_kb" -lt $((6 * 1024 * 1024)) ]; then
  echo "test.sh: only $((free_kb / 1024)) MB free here; the builds need about 5 GB" >&2
fi
jobs="$(nproc 2>/dev/null || echo 2)"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

BUILD_DIR=build scripts/build.sh -DBUSGAME_WERROR="$werror"
(cd build && ctest --output-on-failure -j "$jobs")

if [ "${CI:-}" = "true" ] || [ "${SANITIZE:-}" = "1" ]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DBUSGAME_SANITIZE=ON -DBUSGAME_WERROR="$werror" -DBUSGAME_BENCH=OFF
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
fi

# A short run of every fuzz target under CI, where clang is there: a crash
# fails the run.
if [ "${CI:-}" = "true" ] && command -v clang++ >/dev/null; then
  scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
fi
