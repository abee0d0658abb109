#!/usr/bin/env bash
# Makes every sound of the game into assets/sounds/ (or the folder given as
# the first argument): voice lines spoken by espeak-ng from the "speech" texts
# of assets/data/sounds.json (the sound table and the road signs' voices),
# effects and short music loops synthesised with sox. Every clip is 22050 Hz
# mono 16-bit; a clip listed in sounds.json gets exactly the length written
# there (music excepted: the tracks are short loops), so a window plays what a
# headless run times.
#
# Needs: sudo apt-get install sox espeak-ng jq
# These regenerate the files; the build does not need them.
#
# Every clip name in sounds.json needs a speech text or a recipe below; a
# name without one is reported and the script fails after making the rest.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="$ROOT/assets/data/sounds.json"
OUT="${1:-$ROOT/assets/sounds}"
WORK_RATE=44100  # sox's pluck needs 44.1 kHz or more; clips are resampled at the end
FINAL_RATE=22050
# Work files are 32-bit float, so sums and filters never clip before the
# final level is set.
FLOAT="-e floating-point -b 32"

for tool in sox soxi espeak-ng jq; do
  command -v "$tool" >/dev/null || { echo "make_sounds: '$tool' is missing; sudo apt-get install sox espeak-ng jq" >&2; exit 1; }
done
[[ -f "$DATA" ]] || { echo "make_sounds: $DATA not found" >&2; exit 1; }
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# n CHANNELS OUT synth DURATION TONES... EFFECTS...: synthesise from
# nothing, one channel per tone, so several tones mix after `remix -`. Sox
# clips inside its effects at full scale, so the tones start 12 dB down and
# `finish` sets the real level.
n() {
  local ch=$1 out=$2 args=()
  shift 2
  args=("$1" "$2")  # synth DURATION
  set -- "${@:3}"
  while (($#)); do
    case $1 in
      sine | square | triangle | sawtooth | trapezium | exp | pluck) args+=("$1" "$2"); shift 2 ;;
      whitenoise | pinknoise | brownnoise | tpdfnoise) args+=("$1"); shift ;;
      *) break ;;
    esac
  done
  sox -q -R -r "$WORK_RATE" -c "$ch" -n $FLOAT -c 1 "$out" "${args[@]}" gain -12 "$@"
}
mix() { local out=$1; shift; sox -q -R -m "$@" $FLOAT "$out"; }
cat_() { local out=$1; shift; sox -q -R "$@" $FLOAT "$out"; }
secs() { soxi -D "$1"; }
# awk arithmetic, for seconds.
calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# finish IN NAME LENGTH PEAK_DB KIND: level, fit to LENGTH seconds (0 keeps
# the length), write NAME.wav. KIND "once" fades the cut end; "loop" is cut
# hard so it wraps cleanly.
finish() {
  local in=$1 name=$2 length=$3 peak=$4 kind=$5 dur fx=()
  dur=$(secs "$in")
  fx=(rate -v "$FINAL_RATE" gain -n "$peak")
  if [[ "$length" != 0 ]]; then
    if awk "BEGIN { exit !($dur > $length) }"; then
      fx+=(trim 0 "$length")
      [[ "$kind" == once ]] && fx+=(fade t 0 "$length" 0.03)
    else
      fx+=(pad 0 "$(calc "$length - $dur")")
    fi
  fi
  sox -q -R "$in" -e signed-integer -b 16 -c 1 "$OUT/$name.wav" "${fx[@]}"
}

# A voice line as a station announcement: a clear voice, a little band-limited.
speak() {
  local name=$1 text=$2 length=$3 raw="$TMP/$1.raw.wav" voiced="$TMP/$1.voice.wav" dur room
  espeak-ng -v en-us+f3 -s 165 -p 45 -w "$raw" "$text"
  # Without the synthesiser's silence at both ends, then a little room.
  sox -q -R "$raw" $FLOAT "$voiced" rate "$WORK_RATE" silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
    highpass 180 lowpass 5000 gain -6 pad 0.04 0.25 reverb 15 50 40 gain -n -1
  # Leave a breath of silence at the end; a long line is sped up, not cut.
  dur=$(secs "$voiced")
  room=$(calc "$length - 0.1")
  if awk "BEGIN { exit !($dur > $room) }"; then
    sox -q -R "$voiced" $FLOAT "$TMP/$name.fit.wav" tempo -s "$(calc "$dur / $room")"
    voiced="$TMP/$name.fit.wav"
  fi
  finish "$voiced" "$name" "$length" -1 once
}

# Music helpers: a bar of a chord held, a bar of an arpeggio, a drum bar.
chord() { # chord OUT SECONDS WAVE NOTE...
  local out=$1 dur=$2 wave=$3 args=()
  shift 3
  for note in "$@"; do args+=("$wave" "$note"); done
  n "$#" "$out" synth "$dur" "${args[@]}" remix - fade q 0.04 "$dur" 0.3
}
arp() { # arp OUT STEP WAVE NOTE...: one note per step, each ringing two steps
  local out=$1 step=$2 wave=$3 args=() delays=() i=0
  shift 3
  for note in "$@"; do
    args+=("$wave" "$note")
    delays+=("$(calc "$i * $step")")
    i=$((i + 1))
  done
  n "$#" "$out" synth "$(calc "2 * $step")" "${args[@]}" fade q 0.005 "$(calc "2 * $step")" "$step" \
    delay "${delays[@]}" remix - trim 0 "$(calc "$# * $step")"
}
drums() { # drums OUT STEP PATTERN: per step k kick, h hat, b both, . rest
  local out=$1 beat=$2 pattern=$3 parts=() i c
  n 1 "$TMP/kick.wav" synth 0.14 sine 130:45 fade q 0.001 0.14 0.12
  n 1 "$TMP/hat.wav" synth 0.04 whitenoise highpass 7000 fade q 0.001 0.04 0.035 gain -8
  for ((i = 0; i < ${#pattern}; i++)); do
    c=${pattern:i:1}
    case $c in
      k) sox -q -R "$TMP/kick.wav" "$TMP/d$i.wav" pad 0 "$(calc "$beat - 0.14")" ;;
      h) sox -q -R "$TMP/hat.wav" "$TMP/d$i.wav" pad "$(calc "$beat / 2")" "$(calc "$beat / 2 - 0.04")" ;;
      b) mix "$TMP/d$i.wav" "$TMP/kick.wav" "|sox -R $TMP/hat.wav -p pad $(calc "$beat / 2")"
         sox -q -R "$TMP/d$i.wav" "$TMP/d$i.pad.wav" pad 0 "$(calc "$beat - $(secs "$TMP/d$i.wav")")"
         mv "$TMP/d$i.pad.wav" "$TMP/d$i.wav" ;;
      *) sox -q -R -r "$WORK_RATE" -c 1 -n $FLOAT "$TMP/d$i.wav" trim 0 "$beat" ;;
    esac
    parts+=("$TMP/d$i.wav")
  done
  cat_ "$out" "${parts[@]}"
}
# song NAME PAD_WAVE ARP_WAVE STEP DRUMS CHORD...: four 2-second bars (CHORD
# is "root third fifth"), the pad under an arpeggio over the chord, with drums.
song() {
  local name=$1 pad=$2 lead=$3 step=$4 pattern=$5 bars=() arps=() i=0 bass
  shift 5
  for c in "$@"; do
    read -r r t f <<<"$c"
    chord "$TMP/$name.p$i.wav" 2 "$pad" "$r" "$t" "$f"
    bass="${r%[0-9]}2"
    n 1 "$TMP/$name.b$i.wav" synth 2 triangle "$bass" fade q 0.02 2 0.4
    mix "$TMP/$name.pb$i.wav" "$TMP/$name.p$i.wav" "$TMP/$name.b$i.wav"
    local t5=${t%[0-9]}5 f5=${f%[0-9]}5 r5=${r%[0-9]}5 r6=${r%[0-9]}6
    local notes=()
    local count
    count=$(awk "BEGIN { print int(2 / $step) }")
    local pick=("$r5" "$t5" "$f5" "$r6" "$f5" "$t5" "$r5" "$t5")
    for ((k = 0; k < count; k++)); do notes+=("${pick[k % 8]}"); done
    arp "$TMP/$name.a$i.wav" "$step" "$lead" "${notes[@]}"
    bars+=("$TMP/$name.pb$i.wav")
    arps+=("$TMP/$name.a$i.wav")
    i=$((i + 1))
  done
  cat_ "$TMP/$name.pads.wav" "${bars[@]}"
  cat_ "$TMP/$name.arps.wav" "${arps[@]}"
  if [[ -n "$pattern" ]]; then
    drums "$TMP/$name.bar.wav" 0.25 "$pattern"
    sox -q -R "$TMP/$name.bar.wav" "$TMP/$name.drums.wav" repeat $(($# - 1))
    mix "$TMP/$name.mix.wav" -v 1.2 "$TMP/$name.pads.wav" -v 0.9 "$TMP/$name.arps.wav" -v 1.0 "$TMP/$name.drums.wav"
  else
    mix "$TMP/$name.mix.wav" -v 1.2 "$TMP/$name.pads.wav" -v 0.9 "$TMP/$name.arps.wav"
  fi
  finish "$TMP/$name.mix.wav" "$name" 8 -6 loop
}

# One function per clip, r_<clip name>, called with the length in seconds.
r_ui_button_click_1() {
  local name=ui_button_click_1 len=$1 w="$TMP/ui_button_click_1"
  n 1 "$w.wav" synth 0.03 sine 2000 fade q 0.001 0.03 0.027
  finish "$w.wav" "$name" "$len" -6 once
}
r_ui_button_click_2() {
  local name=ui_button_click_2 len=$1 w="$TMP/ui_button_click_2"
  n 2 "$w.wav" synth 0.035 sine 1300 whitenoise remix 1v0.8,2v0.15 highpass 500 fade q 0.001 0.035 0.03
  finish "$w.wav" "$name" "$len" -6 once
}
r_ui_back_button_click() {
  local name=ui_back_button_click len=$1 w="$TMP/ui_back_button_click"
  n 1 "$w.wav" synth 0.08 sine 1500:800 fade q 0.002 0.08 0.06
  finish "$w.wav" "$name" "$len" -6 once
}
r_ui_button_click_3() {
  local name=ui_button_click_3 len=$1 w="$TMP/ui_button_click_3"
  n 1 "$w.wav" synth 0.07 square 900 lowpass 2500 fade q 0.001 0.07 0.06
  finish "$w.wav" "$name" "$len" -6 once
}
r_ui_quick_1() {
  local name=ui_quick_1 len=$1 w="$TMP/ui_quick_1"
  n 1 "$w.wav" synth 0.14 sine 700:1600 fade q 0.005 0.14 0.08
  finish "$w.wav" "$name" "$len" -6 once
}
r_sfx_blast() {
  local name=sfx_blast len=$1 w="$TMP/sfx_blast"
  n 2 "$w.noise.wav" synth "$len" brownnoise whitenoise remix 1v0.9,2v0.3 lowpass 900 \
    fade q 0.005 "$len" "$(calc "$len - 0.05")"
  n 1 "$w.thump.wav" synth 0.6 sine 70:30 fade q 0.002 0.6 0.55
  mix "$w.wav" "$w.noise.wav" -v 1.5 "$w.thump.wav"
  finish "$w.wav" "$name" "$len" -2 once
}
r_sfx_station_ambience() {
  local name=sfx_station_ambience len=$1 w="$TMP/sfx_station_ambience"
  n 2 "$w.rumble.wav" synth "$len" brownnoise pinknoise remix 1v0.6,2v0.25 lowpass 1200 tremolo 0.3 40
  n 2 "$w.chime.wav" synth 0.9 pluck E5 pluck C5 delay 0 0.6 remix - pad 4
  mix "$w.wav" -v 1 "$w.rumble.wav" -v 0.6 "$w.chime.wav"
  finish "$w.wav" "$name" "$len" -10 loop
}
r_sfx_chest_box_open() {
  local name=sfx_chest_box_open len=$1 w="$TMP/sfx_chest_box_open"
  n 1 "$w.creak.wav" synth 0.7 sawtooth 90:140 tremolo 25 90 lowpass 1500 fade q 0.02 0.7 0.2
  n 3 "$w.sparkle.wav" synth 0.5 pluck C6 pluck E6 pluck G6 delay 0 0.08 0.16 remix - pad 0.6
  mix "$w.wav" "$w.creak.wav" "$w.sparkle.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_win() {
  local name=sfx_win len=$1 w="$TMP/sfx_win"
  n 4 "$w.up.wav" synth 0.5 pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.16 0.32 0.48 remix -
  n 3 "$w.hold.wav" synth 1.4 pluck C5 pluck E5 pluck G5 remix - pad 0.9
  mix "$w.wav" "$w.up.wav" "$w.hold.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_lose() {
  local name=sfx_lose len=$1 w="$TMP/sfx_lose"
  n 4 "$w.wav" synth 0.45 square G4 square F#4 square F4 square E4 delay 0 0.4 0.8 1.2 remix - \
    lowpass 1600 tremolo 6 30
  finish "$w.wav" "$name" "$len" -4 once
}
r_sfx_door_hydraulic() {
  local name=sfx_door_hydraulic len=$1 w="$TMP/sfx_door_hydraulic"
  n 1 "$w.hiss.wav" synth 1.3 whitenoise highpass 2500 lowpass 7000 fade q 0.05 1.3 0.5
  n 1 "$w.body.wav" synth 1.3 pinknoise bandpass 700 400h tremolo 30 30 fade q 0.1 1.3 0.4
  n 1 "$w.thunk.wav" synth 0.25 sine 110:60 fade q 0.002 0.25 0.2 pad 1.3
  mix "$w.wav" -v 0.8 "$w.hiss.wav" -v 0.6 "$w.body.wav" -v 1.2 "$w.thunk.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_engine_start() {
  local name=sfx_engine_start len=$1 w="$TMP/sfx_engine_start"
  n 1 "$w.crank.wav" synth 0.8 sawtooth 18:26 tremolo 9 80 lowpass 700
  n 2 "$w.idle.wav" synth 1.4 sawtooth 30:48 square 24:48 remix 1v0.6,2v0.3 tremolo 12 40 lowpass 500 \
    fade q 0.05 1.4 0.3 pad 0.8
  mix "$w.wav" "$w.crank.wav" "$w.idle.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_twinkle() {
  local name=sfx_twinkle len=$1 w="$TMP/sfx_twinkle"
  n 4 "$w.wav" synth 0.25 pluck E6 pluck G#6 pluck B6 pluck E7 delay 0 0.08 0.16 0.24 remix -
  finish "$w.wav" "$name" "$len" -4 once
}
r_sfx_take_photo() {
  local name=sfx_take_photo len=$1 w="$TMP/sfx_take_photo"
  n 1 "$w.open.wav" synth 0.025 whitenoise highpass 1500 fade q 0 0.025 0.02
  n 1 "$w.close.wav" synth 0.04 whitenoise bandpass 2500 1000h fade q 0 0.04 0.035 pad 0.12
  mix "$w.wav" "$w.open.wav" "$w.close.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_loot() {
  local name=sfx_loot len=$1 w="$TMP/sfx_loot"
  n 6 "$w.wav" synth 0.35 pluck C7 pluck G6 pluck E7 pluck A6 pluck D7 pluck G7 \
    delay 0 0.06 0.13 0.21 0.3 0.42 remix -
  finish "$w.wav" "$name" "$len" -4 once
}
r_sfx_change_gear() {
  local name=sfx_change_gear len=$1 w="$TMP/sfx_change_gear"
  n 2 "$w.a.wav" synth 0.12 brownnoise sine 140:80 remix 1v0.5,2v0.8 lowpass 1200 fade q 0.001 0.12 0.1
  n 2 "$w.b.wav" synth 0.1 brownnoise sine 180:110 remix 1v0.5,2v0.8 lowpass 1400 fade q 0.001 0.1 0.09 pad 0.18
  mix "$w.wav" "$w.a.wav" "$w.b.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_pressure_brake() {
  local name=sfx_pressure_brake len=$1 w="$TMP/sfx_pressure_brake"
  n 1 "$w.pop.wav" synth 0.05 brownnoise fade q 0 0.05 0.04
  n 1 "$w.air.wav" synth 0.85 whitenoise highpass 1800 lowpass 8000 fade q 0.005 0.85 0.7 pad 0.03
  mix "$w.wav" "$w.pop.wav" "$w.air.wav"
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_medieval_fanfare() {
  local name=sfx_medieval_fanfare len=$1 w="$TMP/sfx_medieval_fanfare"
  n 4 "$w.call.wav" synth 0.3 sawtooth G4 sawtooth C5 sawtooth E5 sawtooth G5 delay 0 0.3 0.6 0.9 remix - \
    lowpass 2200
  n 3 "$w.hold.wav" synth 1.2 sawtooth C5 sawtooth E5 sawtooth G5 remix - lowpass 2000 tremolo 5 15 \
    fade q 0.02 1.2 0.6
  cat_ "$w.wav" "$w.call.wav" "$w.hold.wav"
  finish "$w.wav" "$name" "$len" -4 once
}
# Sounds the bus and the weather may play, beyond the sound table.
r_sfx_engine_loop() {
  local name=sfx_engine_loop len=$1 w="$TMP/sfx_engine_loop"
  # Whole cycles of every tone and of the tremolo, so it wraps without a seam.
  n 2 "$w.wav" synth "$len" sawtooth 48 square 24 remix 1v0.6,2v0.3 tremolo 8 30 lowpass 600
  finish "$w.wav" "$name" "$len" -4 loop
}
r_sfx_horn() {
  local name=sfx_horn len=$1 w="$TMP/sfx_horn"
  n 2 "$w.wav" synth "$len" square 311 square 392 remix - lowpass 1800 fade q 0.02 "$len" 0.1
  finish "$w.wav" "$name" "$len" -3 once
}
r_sfx_indicator_tick() {
  local name=sfx_indicator_tick len=$1 w="$TMP/sfx_indicator_tick"
  # A relay's click: a short knock of noise over a high tone, gone in a few milliseconds.
  n 2 "$w.wav" synth "$len" whitenoise square 2400 remix 1v0.7,2v0.3 highpass 900 lowpass 5000 fade q 0.001 "$len" 0.05
  finish "$w.wav" "$name" "$len" -8 once
}
r_sfx_rain_loop() {
  local name=sfx_rain_loop len=$1 w="$TMP/sfx_rain_loop"
  n 2 "$w.wav" synth "$len" pinknoise whitenoise remix 1v0.6,2v0.2 highpass 400 lowpass 6000
  finish "$w.wav" "$name" "$len" -10 loop
}
r_music_menu() { song music_menu sine pluck 0.5 "" "G3 B3 D4" "E3 G3 B3" "C3 E3 G3" "D3 F#3 A3"; }
r_radio_1() { song radio_1 triangle pluck 0.25 "khbhkhbh" "C3 E3 G3" "G3 B3 D4" "A3 C4 E4" "F3 A3 C4"; }
r_radio_2() { song radio_2 sine sine 0.5 "k.h.k.h." "A3 C4 E4" "F3 A3 C4" "C3 E3 G3" "G3 B3 D4"; }
r_radio_3() { song radio_3 square pluck 0.25 "bhbhbhbh" "D3 F#3 A3" "A3 C#4 E4" "B3 D4 F#4" "G3 B3 D4"; }

missing=()
while IFS=$'\t' read -r name length speech; do
  if [[ -n "$speech" ]]; then
    speak "$name" "$speech" "$length"
  elif declare -F "r_$name" >/dev/null; then
    "r_$name" "$length"
  else
    missing+=("$name")
  fi
done < <(jq -r '(.clips[], .music[], (.signVoices // [])[]) | [.clip, (.length | tostring), (.speech // "")] | @tsv' "$DATA")

r_sfx_engine_loop 2.0
r_sfx_horn 0.8
r_sfx_rain_loop 4.0
r_sfx_indicator_tick 0.06

# Every clip must be audible: a silent one means a broken recipe.
status=0
printf '%-28s %8s %8s %9s\n' clip seconds bytes rms
for f in "$OUT"/*.wav; do
  rms=$(sox "$f" -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }')
  printf '%-28s %8.2f %8d %9.4f\n' "$(basename "$f" .wav)" "$(secs "$f")" "$(stat -c %s "$f")" "$rms"
  if awk "BEGIN { exit !($rms < 0.002) }"; then
    echo "make_sounds: $(basename "$f") is silent" >&2
    status=1
  fi
done
echo "total: $(du -cb "$OUT"/*.wav | tail -1 | cut -f1) bytes"
if ((${#missing[@]})); then
  echo "make_sounds: no speech text or recipe for: ${missing[*]}" >&2
  status=1
fi
exit $status
