#!/bin/sh
# Captures every screen a player meets as a PNG, so a change of look can be
# seen side by side: the splash, the profile, the start cut scene, the daily
# reward, the main menu and its settings, the garage, the mode and level
# maps of both modes, the weather picker, the loading screen, each mode in
# each weather (and a lightning flash), the driver's view, a stop with the door open and passengers
# boarding, the fuel station, a fine, the pause panel, a completed level,
# the off-road intro and a full-screen advert.
#
# Usage: tools/gallery.sh [path/to/busgame] [output folder] [shot name filter]
#   default: build/busgame, gallery/; the filter (a grep pattern) picks shots.
# Each shot is one run of the game in a window: a driver script sets the
# screen up (--script), then the window draws --frames frames and saves the
# last (--screenshot). Without a display it runs under xvfb-run with Mesa's
# software renderer; shots run a few at a time (GALLERY_JOBS, default 4), at
# GALLERY_SIZE (default 1280x720; 800x600 shows the smaller layout).
set -eu
exe=${1:-build/busgame}
out=${2:-gallery}
only=${3:-.}
jobs=${GALLERY_JOBS:-4}
size=${GALLERY_SIZE:-1280x720}
[ -x "$exe" ] || { echo "gallery: no game at $exe (build it first)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME FRAMES: the script is read from standard input.
shot() {
  cat > "$work/$1.jsonl"
  echo "$1 $2" >> "$work/list"
}

# Set-up lines shared by many shots.
menu() {
  cat <<'JSON'
{"cmd":"advance","seconds":12}
{"cmd":"set_pref","key":"isfirtTime","int":1}
{"cmd":"set_pref","key":"FromSplash","int":0}
{"cmd":"load_scene","name":"MainMenu"}
{"cmd":"frames","count":2}
{"cmd":"click","path":"CloseDailyReward"}
JSON
}
level() {  # level MODE INDEX SCENE
  cat <<JSON
{"cmd":"remote","values":{"AppOpen":"False","InterLevelComplete":"False","InterPause":"False"}}
{"cmd":"advance","seconds":2}
{"cmd":"set_pref","key":"SelectedMode","int":$1}
{"cmd":"set_pref","key":"SelectedLevel","int":$2}
{"cmd":"load_scene","name":"$3"}
JSON
}

: > "$work/list"
shot 01_splash 60 < /dev/null
shot 02_profile 2 <<'JSON'
{"cmd":"until_scene","name":"Profile","timeout":20}
{"cmd":"advance","seconds":1}
JSON
shot 03_start_cut_scene 2 <<'JSON'
{"cmd":"remote","values":{"InterMMCutSceneEnd":"False"}}
{"cmd":"until_scene","name":"Profile","timeout":20}
{"cmd":"click","path":"SelectAvatarButton"}
{"cmd":"click","path":"SelectCountryButton"}
{"cmd":"click","path":"SaveProfile"}
{"cmd":"until","path":"skippBtn","timeout":20}
{"cmd":"advance","seconds":4}
JSON
shot 04_daily_reward 2 <<'JSON'
{"cmd":"remote","values":{"InterMMCutSceneEnd":"False"}}
{"cmd":"until_scene","name":"Profile","timeout":20}
{"cmd":"click","path":"SelectAvatarButton"}
{"cmd":"click","path":"SelectCountryButton"}
{"cmd":"click","path":"SaveProfile"}
{"cmd":"until","path":"skippBtn","timeout":20}
{"cmd":"click","path":"skippBtn"}
{"cmd":"until","path":"DailyRewardPanel","timeout":10}
{"cmd":"advance","seconds":1}
JSON
{ menu; echo '{"cmd":"advance","seconds":2}'; } | shot 05_main_menu 2
{ menu; echo '{"cmd":"click","path":"SettingOpen"}'; echo '{"cmd":"advance","seconds":1}'; } | shot 06_settings 2
{ menu; cat <<'JSON'; } | shot 07_garage 2
{"cmd":"click","path":"StartButtonClick"}
{"cmd":"until","path":"selectButton","timeout":5}
{"cmd":"advance","seconds":2}
JSON
shot 08_mode_select 2 <<'JSON'
{"cmd":"advance","seconds":12}
{"cmd":"load_scene","name":"LevelSelection"}
{"cmd":"advance","seconds":1}
JSON
for mode in 0 1; do
  shot "09_level_map_mode$mode" 2 <<JSON
{"cmd":"remote","values":{"InterUnderDelevopment":"False"}}
{"cmd":"advance","seconds":12}
{"cmd":"load_scene","name":"LevelSelection"}
{"cmd":"frames","count":2}
{"cmd":"click","path":"ModeClick $mode"}
{"cmd":"advance","seconds":1.5}
JSON
done
shot 10_weather 2 <<'JSON'
{"cmd":"advance","seconds":12}
{"cmd":"set_pref","key":"SelectedMode","int":0}
{"cmd":"load_scene","name":"WeatherSelection"}
{"cmd":"advance","seconds":1}
JSON
shot 11_loading 2 <<'JSON'
{"cmd":"remote","values":{"InterSelectWeather":"False"}}
{"cmd":"advance","seconds":12}
{"cmd":"set_pref","key":"SelectedMode","int":0}
{"cmd":"set_pref","key":"SelectedLevel","int":0}
{"cmd":"load_scene","name":"WeatherSelection"}
{"cmd":"frames","count":2}
{"cmd":"click","path":"Weather Sunny"}
{"cmd":"advance","seconds":0.5}
JSON
# Off-road shots are taken at 34 s: from about 28.8 s to 32.8 s the stop's
# camera cut fades the whole screen to black and back, which is a transition,
# not the look of the weather.
for weather in Sunny Night Thunder Rainy Cloudy Snow; do
  { level 0 0 "City$weather"; echo '{"cmd":"advance","seconds":13}'; } | shot "12_city_$weather" 3
  { level 1 2 "OffRoad$weather"; echo '{"cmd":"autopilot","on":true}'; echo '{"cmd":"advance","seconds":34}'; } |
    shot "13_offroad_$weather" 3
done
# A lightning strike: with seed 1 the first flash falls 7 s into the level.
{ level 0 0 CityThunder; echo '{"cmd":"advance","seconds":6.98}'; } | shot 12_city_Thunder_flash 3
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 14_driver_view 3
{"cmd":"advance","seconds":13}
{"cmd":"click","path":"ChangeCamera"}
{"cmd":"autopilot","on":true}
{"cmd":"advance","seconds":6}
JSON
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 15_stop_arriving 1
{"cmd":"autopilot","on":true}
{"cmd":"until","path":"doorOpenBtn","timeout":120}
JSON
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 16_stop_door_open 1
{"cmd":"autopilot","on":true}
{"cmd":"until","path":"doorOpenBtn","timeout":120}
{"cmd":"click","path":"doorOpenBtn"}
{"cmd":"advance","seconds":3}
JSON
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 17_stop_boarding 1
{"cmd":"autopilot","on":true}
{"cmd":"until","path":"doorOpenBtn","timeout":120}
{"cmd":"click","path":"doorOpenBtn"}
{"cmd":"advance","seconds":12}
JSON
{ level 1 0 OffRoadSunny; cat <<'JSON'; } | shot 18_fuel 2
{"cmd":"autopilot","on":true}
{"cmd":"until","path":"fuelImageCOntainer","timeout":300}
{"cmd":"advance","seconds":2}
JSON
{ level 0 1 CitySunny; cat <<'JSON'; } | shot 19_fine 2
{"cmd":"set_pref","key":"Cash","int":50}
{"cmd":"autopilot","on":true,"cruise_kmh":80,"speeding":true}
{"cmd":"until","path":"ChallanPanel","timeout":260}
{"cmd":"advance","seconds":1}
JSON
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 20_pause 2
{"cmd":"advance","seconds":13}
{"cmd":"click","path":"GamePause"}
{"cmd":"advance","seconds":1}
JSON
{ level 0 0 CitySunny; cat <<'JSON'; } | shot 21_complete 2
{"cmd":"autopilot","on":true}
{"cmd":"until","path":"LevelCompletePanel","timeout":400}
{"cmd":"advance","seconds":3}
JSON
shot 22_offroad_intro 2 <<'JSON'
{"cmd":"remote","values":{"AppOpen":"False"}}
{"cmd":"advance","seconds":1}
{"cmd":"load_scene","name":"Off Road Intro Cut Scene"}
{"cmd":"advance","seconds":6}
JSON
shot 23_advert 2 <<'JSON'
{"cmd":"remote","values":{"InterUnderDelevopment":"False"}}
{"cmd":"advance","seconds":12}
{"cmd":"load_scene","name":"LevelSelection"}
{"cmd":"frames","count":2}
{"cmd":"click","path":"ModeClick 0"}
{"cmd":"advance","seconds":1.5}
{"cmd":"click","path":"LevelBtnClick 1"}
{"cmd":"advance","seconds":0.2}
JSON

run_shot() {
  name=$1 frames=$2
  script="$work/$name.jsonl"
  set -- --data-dir "$work/data-$name" --seed 1 --size "$size" --screenshot "$out/$name.png" --frames "$frames"
  [ -s "$script" ] && set -- "$@" --script "$script"
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    SDL_AUDIODRIVER=dummy "$exe" "$@" >"$work/$name.log" 2>&1
  else
    SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 ${size}x24" "$exe" "$@" >"$work/$name.log" 2>&1
  fi
}

failed=0
running=0
grep -e "$only" "$work/list" > "$work/chosen" || true
while read -r name frames; do
  ( if run_shot "$name" "$frames"; then echo "gallery: $out/$name.png"
    else echo "gallery: $name failed:" >&2; tail -n 5 "$work/$name.log" >&2; echo x >> "$work/failed"; fi ) < /dev/null &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait; running=0; fi
done < "$work/chosen"
wait
[ -f "$work/failed" ] && failed=$(wc -l < "$work/failed")
echo "gallery: $(($(wc -l < "$work/chosen") - failed)) screens in $out/, $failed failed"
[ "$failed" -eq 0 ]
