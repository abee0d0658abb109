#!/bin/sh
# Installs the built game into a fresh prefix, as a package would, and plays
# the installed copy: it must find its data beside itself (not in the source
# tree), and the desktop entry, icon and AppStream file must be in place and
# valid. Usage: install_smoke.sh BUILD_DIR
set -eu
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
id=net.busgame.BusDrivingGame
for f in bin/busgame share/busgame/data/scene_flow.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png; do
  test -e "$root/usr/$f" || { echo "not installed: $f"; exit 1; }
done
head -c 8 "$root/usr/share/icons/hicolor/256x256/apps/$id.png" | od -An -c | grep -q 'P   N   G' || { echo "the icon is not a PNG"; exit 1; }
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$root/usr/share/applications/$id.desktop"
fi
"$root/usr/bin/busgame" --version | grep -q "Bus Driving Game"
# The source tree's assets must not be what the installed game reads.
env -u BUSGAME_ASSETS -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/busgame" --headless --autoplay \
  --data-dir "$root/data" >"$root/autoplay.txt" 2>"$root/stderr.txt" || {
  cat "$root/stderr.txt"
  exit 1
}
grep -q "missing" "$root/stderr.txt" && { cat "$root/stderr.txt"; exit 1; }
# Without its data the game says so once and stops.
mv "$root/usr/share/busgame" "$root/usr/share/busgame-gone"
if env -u BUSGAME_ASSETS "$root/usr/bin/busgame" --headless --assets "$root/nowhere" 2>"$root/stderr.txt" </dev/null; then
  echo "ran without its data"
  exit 1
fi
test "$(wc -l <"$root/stderr.txt")" -eq 1 || { cat "$root/stderr.txt"; exit 1; }
grep -q "data folder is missing" "$root/stderr.txt"
echo "installed game plays: $(tail -n 1 "$root/autoplay.txt")"
