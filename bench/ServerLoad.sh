#!/usr/bin/env bash
# Load of trainer-server on loopback, measured with wrk: requests per second and 99th-percentile
# latency of the timestamp and login routes, beside the same HTTP library's plainest reply (a
# fixed text, served only with --bench-route) as the ceiling; then the timestamp route while slow
# clients hold every worker but one. Server and wrk share two CPUs (the target machine's count)
# when taskset is there. Prints the figures, the ratios and the targets; exits 1 on a miss.
#
# Usage: bench/ServerLoad.sh TRAINER_SERVER   (scripts/bench passes its release build)
# SERVER_LOAD_SECONDS sets the length of each measurement (default 5).
set -euo pipefail

server_bin=${1:?usage: ServerLoad.sh TRAINER_SERVER}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=${SERVER_LOAD_SECONDS:-5}
command -v wrk >/dev/null || { echo "ServerLoad: wrk is missing (scripts/setup wrk)" >&2; exit 1; }

work=$(mktemp -d)
server_pid=""
drippers=()
cleanup() {
  for pid in "${drippers[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then pin=(taskset -c 0,1); fi

# start_server THREADS: a fresh database, the shipped settings, the request log on in a file.
start_server() {
  rm -f "$work"/load.db*
  "${pin[@]}" "$server_bin" --listen 127.0.0.1:0 --db "$work/load.db" --threads "$1" --bench-route \
    --config "$here/../server/config/trainer-server.json" 2>"$work/server.log" &
  server_pid=$!
  port=""
  for _ in $(seq 200); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")
    [ -n "$port" ] && return 0
    sleep 0.05
  done
  echo "ServerLoad: the server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
}

stop_server() {
  kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

# measure NAME CONNECTIONS PATH [SCRIPT]: one wrk run; sets rps, p99 (ms) and errors.
measure() {
  local name=$1 connections=$2 path=$3 script=${4:-}
  local threads=$((connections < 2 ? 1 : 2))
  local args=(-t"$threads" -c"$connections" -d"${seconds}s" --latency --timeout 5s)
  [ -n "$script" ] && args+=(-s "$script")
  local out
  out=$(timeout $((seconds + 30)) "${pin[@]}" wrk "${args[@]}" "http://127.0.0.1:$port$path")
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {v = $2; if (v ~ /us$/) m = v / 1000; else if (v ~ /ms$/) m = v + 0;
                          else if (v ~ /m$/) m = v * 60000; else m = v * 1000; printf "%.3f", m}' <<<"$out")
  errors=$(awk '/Non-2xx/ {n += $NF} /Socket errors/ {gsub(/[a-z,]/, " "); n += $3 + $4 + $5 + $6} END {print n + 0}' \
    <<<"$out")
  printf '%-44s %10.0f req/s   p99 %8.3f ms   errors %s\n' "$name" "$rps" "$p99" "$errors"
}

status=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then echo "  met:    $what"; else echo "  MISSED: $what"; status=1; fi
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a >= b)}'; }

echo "trainer-server load on loopback, ${seconds}s per run${pin:+, server and wrk on CPUs 0-1}"
start_server 64
measure "fixed text (the library's ceiling), 32 conn" 32 /bench/fixed
fixed_rps=$rps fixed_p99=$p99
measure "GET /qb_auth/timestamp, 32 conn" 32 "/qb_auth/timestamp?app_id=it_948a8fc50fa0c628&app_pkg=com.example.idletrainer&country=US"
ts_rps=$rps ts_p99=$p99 ts_errors=$errors
measure "POST /qb_auth/auth_user, 32 conn" 32 /qb_auth/auth_user "$here/ServerLoadLogin.lua"
login_rps=$rps login_errors=$errors
stop_server

# Seven clients dripping one header byte a second hold seven of the eight workers.
start_server 8
for _ in $(seq 7); do
  (
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf 'POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: trainer\r\nX-Slow: ' >&3
    while sleep 1; do printf a >&3 || exit 0; done
  ) &
  drippers+=($!)
done
sleep 1
measure "GET /qb_auth/timestamp, 7 of 8 workers held" 1 /qb_auth/timestamp
drip_p99=$p99 drip_errors=$errors
for pid in "${drippers[@]}"; do kill "$pid" 2>/dev/null || true; done
drippers=()
stop_server

ratio=$(awk -v f="$fixed_rps" -v t="$ts_rps" 'BEGIN {printf "%.2f", f / t}')
latency_ratio=$(awk -v f="$fixed_p99" -v t="$ts_p99" 'BEGIN {printf "%.2f", (f > 0 ? t / f : 0)}')
echo
echo "ratio fixed-text / timestamp: ${ratio}x in requests per second, timestamp / fixed-text p99: ${latency_ratio}x"
check "timestamp >= 5000 req/s with no errors ($ts_rps, $ts_errors errors)" \
  bash -c "awk -v a=$ts_rps 'BEGIN {exit !(a >= 5000)}' && [ $ts_errors -eq 0 ]"
check "login >= 1000 req/s with no errors ($login_rps, $login_errors errors)" \
  bash -c "awk -v a=$login_rps 'BEGIN {exit !(a >= 1000)}' && [ $login_errors -eq 0 ]"
check "timestamp within 2x of the fixed-text ceiling (${ratio}x)" at_least 2 "$ratio"
check "p99 under 100 ms while slow clients hold 7 of 8 workers (${drip_p99} ms, $drip_errors errors)" \
  bash -c "awk -v a=$drip_p99 'BEGIN {exit !(a < 100)}' && [ $drip_errors -eq 0 ]"
exit "$status"
