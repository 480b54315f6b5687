#!/usr/bin/env bash
# Installs what is missing, builds a release and plays the game. Arguments go to the game
# (see ./run.sh --help). Without a display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DIT_TESTS=OFF >/dev/null
cmake --build build/release --parallel "$jobs" --target idle-trainer >/dev/null
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " ${args[*]} " != *" --headless "* ]]; then
  echo "run.sh: no display found, running headless" >&2
  args+=(--headless)
fi
exec build/release/idle-trainer "${args[@]}"
