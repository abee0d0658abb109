#!/usr/bin/env bash
# Installs the Debian packages a command needs, only when some are missing:
#   install-deps.sh play   the game alone (compiler, CMake, SDL, fonts, Mesa)
#   install-deps.sh test   also the test and benchmark libraries, Xvfb and
#                          clang for the fuzz targets
# Runs apt-get as root, or through sudo when that is there.
set -euo pipefail

mode="${1:-test}"
play_packages=(
  build-essential cmake pkg-config
  nlohmann-json3-dev libcpp-httplib-dev libglm-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev
  libgl1-mesa-dri fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3 appstream desktop-file-utils
  clang libclang-rt-14-dev
)
case "$mode" in
  play) packages=("${play_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [play|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "install-deps.sh: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-deps.sh: run this script as root (for example: su -c '$0 $mode'), or with sudo, or install them:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
