#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a number
# of seconds, starting from its seed corpus in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]    (default 60 s, every target)
# Targets: prefs_file remote_answer data_file driver_line drive_recording. New inputs found go
# to build-fuzz/fuzz/corpus/<target>/ (the committed seeds stay as they are);
# a crashing input is kept as build-fuzz/fuzz/artifacts/<target>-crash-* and
# the script exits 1. One summary line per target: executions, new coverage,
# crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs_file remote_answer data_file driver_line drive_recording)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2
  exit 2
fi
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
generator=()
command -v ninja >/dev/null && [ ! -f "$dir/CMakeCache.txt" ] && generator=(-G Ninja)
# -O1 with line tables: quick to build, fast enough to fuzz, stacks with lines.
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=FuzzBuild -DCMAKE_CXX_FLAGS_FUZZBUILD="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DBUSGAME_FUZZ=ON -DBUSGAME_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"

status=0
for t in "${targets[@]}"; do
  work="$dir/fuzz/corpus/$t"
  artifacts="$dir/fuzz/artifacts"
  log="$dir/fuzz/$t.log"
  mkdir -p "$work" "$artifacts"
  set +e
  ASAN_OPTIONS=detect_leaks=0 "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work" "fuzz/corpus/$t" >"$log" 2>&1
  rc=$?
  set -e
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)"
  if [ $rc -eq 0 ]; then
    echo "fuzz $t: ${execs:-?} executions in ${seconds} s, coverage ${cov:-?}, 0 crashes"
  else
    echo "fuzz $t: FAILED (exit $rc) after ${execs:-?} executions; see $log and $artifacts/$t-*" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
