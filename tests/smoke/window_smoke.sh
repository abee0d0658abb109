#!/bin/sh
# Opens the game in a virtual display, captures frame 120 and checks the
# picture is not one flat colour. Usage: window_smoke.sh [path/to/busgame]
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
python3 - "$out/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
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
colours = set()
lum = []
for y in range(0, height, 8):
    for x in range(0, width, 8):
        r, g, b = rows[y][x * 4:x * 4 + 3]
        colours.add((r, g, b))
        lum.append(0.3 * r + 0.59 * g + 0.11 * b)
mean = sum(lum) / len(lum)
variance = sum((v - mean) ** 2 for v in lum) / len(lum)
print(f"{width}x{height}, {len(colours)} colours sampled, luminance variance {variance:.1f}")
assert width == 1280 and height == 720, "unexpected size"
assert len(colours) >= 8 and variance > 20.0, "the picture is blank"
PY
