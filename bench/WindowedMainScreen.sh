#!/usr/bin/env bash
# The steady main screen of a returning player in a real 540 × 960 window, on an X server of its
# own (Xvfb), with SDL's software renderer and with OpenGL (Mesa's software rasteriser there):
# the share of one core the game's process uses at 60 frames a second, and its resident memory.
# The player is made by a first launch that plays the demo script headless (through the guide,
# into the shop and back); the measured launch follows at once, so no offline offer shows. CPU
# is counted from the process's own ticks between 5 s and 13 s of a 16-second run, after the
# start-up's loading; the CPU figure sums all the process's threads, and the share of it that
# the GL driver's own threads (Mesa's llvmpipe-N) take is shown beside it. Prints the figures
# with the goals; exits 1 on a miss.
#
# Usage: bench/WindowedMainScreen.sh [--cpus LIST] [--peer OTHER_GAME] IDLE_TRAINER ASSETS
#   (scripts/bench passes its release build)
#   --cpus LIST        run Xvfb and the game on these CPUs only (taskset -c LIST), away from builds
#   --peer OTHER_GAME  another build of the game (the one before a change, say), measured on the
#                      same player right after each of ours; its figures are shown, not judged
set -euo pipefail

usage="usage: WindowedMainScreen.sh [--cpus LIST] [--peer OTHER_GAME] IDLE_TRAINER ASSETS"
pin=() peer=""
while [ $# -gt 0 ]; do
  case $1 in
    --cpus) pin=(taskset -c "${2:?$usage}"); shift 2 ;;
    --peer) peer=$(realpath "${2:?$usage}"); shift 2 ;;
    *) break ;;
  esac
done
game=${1:?$usage}
assets=${2:?$usage}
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
"${pin[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "WindowedMainScreen: Xvfb did not start" >&2; exit 1; }
display=":$(cat "$work/display")"

(cd "$work" && "${pin[@]}" "$game" --headless --ads instant --script "$here/../scripts/demo.script" --data-dir "$work/player" \
  --assets "$assets" >"$work/first.log" 2>&1) || { echo "WindowedMainScreen: the first launch failed" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The ticks of the process's llvmpipe threads (0 where it has none).
driver_ticks() {
  local sum=0 task
  for task in /proc/"$1"/task/*; do
    case $(cat "$task/comm" 2>/dev/null) in llvmpipe-*) sum=$((sum + $(awk '{print $14 + $15}' "$task/stat"))) ;; esac
  done
  echo "$sum"
}
percent_of() { awk -v c="$1" -v hz="$(getconf CLK_TCK)" -v s="$2" 'BEGIN { printf "%.1f", c / hz / s * 100 }'; }
status=0
# measure GAME NAME RENDERER GOAL_PERCENT (an empty goal: shown, not judged)
measure() {
  local binary=$1 name=$2 renderer=$3 goal=$4
  rm -rf "$work/data" && cp -r "$work/player" "$work/data"
  DISPLAY=$display SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy "${pin[@]}" "$binary" --window 540x960 \
    --run-seconds 16 --ads none --frame-stats --data-dir "$work/data" --assets "$assets" >"$work/run.log" 2>&1 &
  local pid=$!
  sleep 5
  local t0 c0 d0 t1 c1 d1 rss threads
  c0=$(ticks "$pid") d0=$(driver_ticks "$pid") t0=$(date +%s.%N)
  sleep 8
  c1=$(ticks "$pid") d1=$(driver_ticks "$pid") t1=$(date +%s.%N)
  rss=$(awk '/VmRSS/{print int($2 / 1024)}' "/proc/$pid/status")
  threads=$(awk '/^Threads/{print $2}' "/proc/$pid/status")
  wait "$pid" || { echo "WindowedMainScreen: the $name $renderer run failed" >&2; cat "$work/run.log" >&2; status=1; return; }
  local seconds percent driver
  seconds=$(awk -v t0="$t0" -v t1="$t1" 'BEGIN { print t1 - t0 }')
  percent=$(percent_of "$((c1 - c0))" "$seconds") driver=$(percent_of "$((d1 - d0))" "$seconds")
  local judged=""
  if [ -n "$goal" ]; then
    local cpu_met=met rss_met=met
    awk -v p="$percent" -v g="$goal" 'BEGIN { exit !(p > g) }' && cpu_met=MISSED && status=1
    [ "$rss" -gt "$goal_resident_mb" ] && rss_met=MISSED && status=1
    judged=" (goals <= $goal %: $cpu_met, <= $goal_resident_mb MB: $rss_met)"
  fi
  echo "WindowedMainScreen $name $renderer: $percent % of one core ($driver % in llvmpipe threads, $threads threads)," \
    "$rss MB resident$judged"
  echo "WindowedMainScreen $name $renderer: $(grep -m1 '^frames' "$work/run.log" || echo 'no frame figures')"
}
echo "WindowedMainScreen: a returning player's main screen left alone, 540x960, Xvfb $display," \
  "load $(cut -d' ' -f1 /proc/loadavg)${pin[*]:+, on CPUs ${pin[2]}}"
for renderer in software opengl; do
  goal=$goal_software_percent
  [ "$renderer" = opengl ] && goal=$goal_opengl_percent
  measure "$game" game "$renderer" "$goal"
  [ -z "$peer" ] || measure "$peer" peer "$renderer" ""
done
exit "$status"
