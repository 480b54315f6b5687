#!/usr/bin/env bash
# Installs what is missing, builds a release and plays the game against its own game server,
# trainer-server, started here on loopback (port 8765, or a free one when that is taken) and
# stopped when the game exits. Arguments go to the game (see ./run.sh --help). Without a display
# the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup --run
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DIT_TESTS=OFF >/dev/null
cmake --build build/release --parallel "$jobs" --target idle-trainer trainer-server >/dev/null

args=("$@")
for arg in "${args[@]}"; do
  case "$arg" in
    --help|--version|--dump-save) exec build/release/idle-trainer "${args[@]}" ;;
  esac
done
demo=""
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  echo "run.sh: no display found, running headless" >&2
  args+=(--headless)
  # Nobody can play without a display: unless told what to do, play the demo script.
  if [[ " ${args[*]} " != *" --script "* && " ${args[*]} " != *" --gallery "* && " ${args[*]} " != *" --run-seconds "* ]]; then
    demo=1
  fi
fi

# The server keeps its data beside the player's.
data="${XDG_DATA_HOME:-$HOME/.local/share}/idle-trainer"
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--data-dir" ] && [ $((i + 1)) -lt ${#args[@]} ] && data="${args[$((i + 1))]}"
done
mkdir -p "$data"
log="$data/trainer-server.log"
if [ -n "$demo" ]; then
  # The demo starts as a first launch, on a data folder of its own, and leaves its screenshots there.
  rm -rf "$data/demo"
  mkdir -p "$data/demo"
  [[ " ${args[*]} " == *" --ads "* ]] || args+=(--ads instant)
  args+=(--data-dir "$data/demo/data" --script "$PWD/scripts/demo.script")
fi

# The log keeps the last few runs: each starts with a line of its own, and the oldest go.
keep_runs=5
marker="=== run.sh: trainer-server started"
if [ -f "$log" ]; then
  awk -v marker="$marker" -v keep=$((keep_runs - 1)) '
    FNR == NR { if (index($0, marker) == 1) runs++; next }
    index($0, marker) == 1 { seen++ }
    seen > runs - keep' "$log" "$log" >"$log.tmp" && mv "$log.tmp" "$log"
fi
echo "$marker $(date -u '+%Y-%m-%d %H:%M:%S UTC')" >>"$log"
run_start=$(($(wc -c <"$log") + 1))  # this run's lines start here

port=8765
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then port=0; fi  # taken: let the server pick
build/release/server/trainer-server --listen "127.0.0.1:$port" --db "$data/trainer-server.db" \
  --config server/config/trainer-server.json 2>>"$log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

# Wait (up to 10 s) for the server to answer; with port 0 it says in its log where it listens.
if [ "$port" = 0 ]; then
  port=$(scripts/listening-port "$log" "$server" 10 "$run_start") || {
    echo "run.sh: trainer-server did not start; see $log" >&2
    exit 1
  }
fi
for _ in $(seq 100); do
  if curl -fsS --max-time 1 "http://127.0.0.1:$port/healthz" >/dev/null 2>&1; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run.sh: trainer-server did not start; see $log" >&2
    exit 1
  fi
  sleep 0.1
done
echo "run.sh: trainer-server on 127.0.0.1:$port (log: $log)" >&2

if [ -n "$demo" ]; then
  echo "run.sh: playing scripts/demo.script; screenshots in $data/demo/demo-shots/" >&2
  game="$PWD/build/release/idle-trainer"
  (cd "$data/demo" && "$game" --server "127.0.0.1:$port" "${args[@]}")
else
  build/release/idle-trainer --server "127.0.0.1:$port" "${args[@]}"
fi
