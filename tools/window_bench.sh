#!/bin/sh
# Frame rate of the window in City level 0 in the rain, as a player with a
# software renderer on two cores would see it: frames a second, the 99th
# percentile frame time, start-up to the first frame on screen and peak memory.
# Usage: tools/window_bench.sh [path/to/busgame] [frames]
# Runs under Xvfb with Mesa's llvmpipe (LP_NUM_THREADS=2, pinned to CPUs 0-1).
set -eu
exe=${1:-build/busgame}
frames=${2:-600}
cpus=${BENCH_CPUS:-0,1}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat > "$out/city_rain.jsonl" <<'JSON'
{"cmd":"advance","seconds":2}
{"cmd":"set_pref","key":"SelectedMode","int":0}
{"cmd":"set_pref","key":"SelectedLevel","int":0}
{"cmd":"weather_effects","rain":true}
{"cmd":"load_scene","name":"CityRainy"}
{"cmd":"autopilot","on":true}
{"cmd":"advance","seconds":12}
JSON

run() {
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 \
    xvfb-run -a -s "-screen 0 1280x720x24" taskset -c "$cpus" "$@"
}

# Start-up: the splash's first frame, three times.
for i in 1 2 3; do
  rm -rf "$out/data"
  run "$exe" --data-dir "$out/data" --size 1280x720 --screenshot "$out/start.png" --frames 1 \
    --frame-stats "$out/start$i.txt" >/dev/null 2>&1
done

# Driving in the rain: every frame drawn after the set-up script.
rm -rf "$out/data"
run /usr/bin/time -v -o "$out/time.txt" "$exe" --data-dir "$out/data" --size 1280x720 --autoplay \
  --script "$out/city_rain.jsonl" --screenshot "$out/rain.png" --frames "$frames" \
  --frame-stats "$out/rain.txt" >/dev/null 2>"$out/stderr.txt" || { cat "$out/stderr.txt"; exit 1; }

python3 - "$out" <<'PY'
import statistics, sys, os
out = sys.argv[1]
def read(name):
    lines = open(os.path.join(out, name)).read().split("\n")
    head = {l.split()[0]: float(l.split()[1]) for l in lines[:2]}
    return head, [float(l) for l in lines[2:] if l.strip()]
starts = sorted(read(f"start{i}.txt")[0]["startup_ms"] for i in (1, 2, 3))
_, times = read("rain.txt")
times.sort()
mean = sum(times) / len(times)
p99 = times[min(len(times) - 1, int(round(0.99 * (len(times) - 1))))]
peak = 0
for line in open(os.path.join(out, "time.txt")):
    if "Maximum resident set size" in line:
        peak = int(line.split(":")[1]) / 1024
print(f"frames measured      {len(times)}")
print(f"frames per second    {1000.0 / mean:.1f} (mean frame {mean:.2f} ms, median {statistics.median(times):.2f} ms)")
print(f"99th percentile      {p99:.2f} ms")
print(f"start-up to 1st frame {starts[1]:.0f} ms (median of 3; {starts[0]:.0f} to {starts[2]:.0f})")
print(f"peak memory          {peak:.0f} MiB")
PY
