#!/usr/bin/env bash
# The steady main screen of a returning player in a real 540 × 960 window, on an X server of its
# own (Xvfb), with SDL's software renderer and with OpenGL (Mesa's software rasteriser there):
# the share of one core the game's process uses at 60 frames a second, and its resident memory.
# The player is made by a first launch that plays the demo script headless (through the guide,
# into the shop and back); the measured launch follows at once, so no offline offer shows. CPU
# is counted from the process's own ticks between 5 s and 13 s of a 16-second run, after the
# start-up's loading. Prints the figures with the goals; exits 1 on a miss.
#
# Usage: bench/WindowedMainScreen.sh IDLE_TRAINER ASSETS   (scripts/bench passes its release build)
set -euo pipefail

game=${1:?usage: WindowedMainScreen.sh IDLE_TRAINER ASSETS}
assets=${2:?usage: WindowedMainScreen.sh IDLE_TRAINER ASSETS}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game=$(realpath "$game") assets=$(realpath "$assets")  # the first launch runs in a folder of its own
command -v Xvfb >/dev/null || { echo "WindowedMainScreen: Xvfb is missing (scripts/setup xvfb)" >&2; exit 1; }

readonly goal_software_percent=10 goal_opengl_percent=25 goal_resident_mb=120
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# An X server on a display number it picks itself (free on a shared machine).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "WindowedMainScreen: Xvfb did not start" >&2; exit 1; }
display=":$(cat "$work/display")"

(cd "$work" && "$game" --headless --ads instant --script "$here/../scripts/demo.script" --data-dir "$work/player" \
  --assets "$assets" >"$work/first.log" 2>&1) || { echo "WindowedMainScreen: the first launch failed" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status=0
# measure RENDERER GOAL_PERCENT
measure() {
  local renderer=$1 goal=$2
  rm -rf "$work/data" && cp -r "$work/player" "$work/data"
  DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy "$game" --window 540x960 --run-seconds 16 \
    --ads none --frame-stats --data-dir "$work/data" --assets "$assets" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep 5
  local t0 c0 t1 c1 rss
  c0=$(ticks "$pid") t0=$(date +%s.%N)
  sleep 8
  c1=$(ticks "$pid") t1=$(date +%s.%N)
  rss=$(awk '/VmRSS/{print int($2 / 1024)}' "/proc/$pid/status")
  wait "$pid" || { echo "WindowedMainScreen: the $renderer run failed" >&2; cat "$work/run.log" >&2; status=1; return; }
  local percent
  percent=$(awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.1f", c / hz / (t1 - t0) * 100 }')
  local cpu_met=met rss_met=met
  awk -v p="$percent" -v g="$goal" 'BEGIN { exit !(p > g) }' && cpu_met=MISSED && status=1
  [ "$rss" -gt "$goal_resident_mb" ] && rss_met=MISSED && status=1
  echo "WindowedMainScreen $renderer: $percent % of one core (goal <= $goal %: $cpu_met), $rss MB resident" \
    "(goal <= $goal_resident_mb MB: $rss_met)"
  echo "WindowedMainScreen $renderer: $(grep -m1 '^frames' "$work/run.log" || echo 'no frame figures')"
}
echo "WindowedMainScreen: a returning player's main screen left alone, 540x960, Xvfb $display, load $(cut -d' ' -f1 /proc/loadavg)"
measure software "$goal_software_percent"
measure opengl "$goal_opengl_percent"
exit "$status"
