#!/bin/sh
# Opens the game in a virtual display twice: frame 120 of the splash must not
# be one flat colour; in City level 0, once its intro is over, the picture
# must not be blank and the bus (yellow, in the middle of the lower half in
# the chase view) must stand out from the sky. Usage: window_smoke.sh [path/to/busgame]
set -eu
exe=${1:-build/busgame}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Under the sanitizer build, the X, D-Bus and Mesa libraries keep allocations
# for the life of the process; leak checks of our own code run in the unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export ASAN_OPTIONS
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --data-dir "$out/data" --size 1280x720 --screenshot "$out/shot.png" --frames 120
test -s "$out/shot.png" || { echo "no screenshot written"; exit 1; }

cat > "$out/level.jsonl" <<'JSON'
{"cmd":"advance","seconds":2}
{"cmd":"set_pref","key":"SelectedMode","int":0}
{"cmd":"set_pref","key":"SelectedLevel","int":0}
{"cmd":"load_scene","name":"CitySunny"}
{"cmd":"advance","seconds":13}
JSON
SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$exe" --data-dir "$out/level-data" --size 1280x720 --script "$out/level.jsonl" \
  --screenshot "$out/level.png" --frames 3 >/dev/null
test -s "$out/level.png" || { echo "no level screenshot written"; exit 1; }

python3 - "$out/shot.png" "$out/level.png" <<'PY'
import struct, sys, zlib

def read_png(path):
  data = open(path, "rb").read()
  assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
  pos, idat, width, height = 8, b"", 0, 0
  while pos < len(data):
      length, kind = struct.unpack(">I4s", data[pos:pos + 8])
      body = data[pos + 8:pos + 8 + length]
      if kind == b"IHDR":
          width, height, depth, colour = struct.unpack(">IIBB", body[:10])
          assert depth == 8 and colour == 6, "expected 8-bit RGBA"
      elif kind == b"IDAT":
          idat += body
      pos += 12 + length
  raw = zlib.decompress(idat)
  stride = width * 4
  # Undo the PNG row filters to get the real pixels.
  rows, prev = [], bytearray(stride)
  for y in range(height):
      f = raw[y * (stride + 1)]
      line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
      for i in range(stride):
          a = line[i - 4] if i >= 4 else 0
          b = prev[i]
          c = prev[i - 4] if i >= 4 else 0
          if f == 1: line[i] = (line[i] + a) & 255
          elif f == 2: line[i] = (line[i] + b) & 255
          elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
          elif f == 4:
              p = a + b - c
              pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
              line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
      rows.append(line)
      prev = line
  return width, height, rows

def stats(rows, width, height, x0=0, y0=0, x1=None, y1=None):
  x1 = width if x1 is None else x1
  y1 = height if y1 is None else y1
  colours, lum, mean_rgb = set(), [], [0.0, 0.0, 0.0]
  for y in range(y0, y1, 8):
    for x in range(x0, x1, 8):
      r, g, b = rows[y][x * 4:x * 4 + 3]
      colours.add((r, g, b))
      lum.append(0.3 * r + 0.59 * g + 0.11 * b)
      mean_rgb = [m + v for m, v in zip(mean_rgb, (r, g, b))]
  mean = sum(lum) / len(lum)
  variance = sum((v - mean) ** 2 for v in lum) / len(lum)
  return colours, variance, [m / len(lum) for m in mean_rgb]

width, height, rows = read_png(sys.argv[1])
colours, variance, _ = stats(rows, width, height)
print(f"splash {width}x{height}, {len(colours)} colours sampled, luminance variance {variance:.1f}")
assert width == 1280 and height == 720, "unexpected size"
assert len(colours) >= 8 and variance > 20.0, "the splash is blank"

width, height, rows = read_png(sys.argv[2])
colours, variance, _ = stats(rows, width, height)
print(f"level {width}x{height}, {len(colours)} colours sampled, luminance variance {variance:.1f}")
assert width == 1280 and height == 720, "unexpected level size"
assert len(colours) >= 16 and variance > 20.0, "the level picture is blank"
# Rows count from the top of the picture. The sky: above the road, between the banners.
_, _, sky = stats(rows, width, height, 608, 120, 672, 150)
_, _, bus = stats(rows, width, height, 520, 360, 760, 560)
print(f"sky {[round(v) for v in sky]}, bus {[round(v) for v in bus]}")
assert sum(abs(a - b) for a, b in zip(sky, bus)) > 120, "nothing but sky where the bus should be"
assert bus[0] > bus[2] + 60 and bus[1] > bus[2] + 30, "the bus's yellow is not in the middle of the lower half"
PY
