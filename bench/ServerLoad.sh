#!/usr/bin/env bash
# Load of trainer-server on loopback, measured with bench/HttpLoad (the load generator, built
# with the benchmarks): requests per second and 99th-percentile latency of the timestamp, login
# and active-user report routes, beside a minimal server on the same HTTP library with a fixed reply (the
# ceiling, bench/FixedReplyServer) measured in the same run, the two alternating three times
# (the best of each counts, so that a busy moment of the machine weighs on neither alone); then
# the timestamp route with 1,000 slow connections attached. The servers get two CPUs by taskset (the target machine's
# count), the load generator two others when there are. Prints the figures, the ratios and the
# targets; exits 1 on a miss.
#
# Usage: bench/ServerLoad.sh TRAINER_SERVER [TOOLS_DIR]   (scripts/bench passes its release build)
# SERVER_LOAD_SECONDS sets the length of each measurement (default 5); SERVER_THREADS the
# server's --threads (default 2, one per CPU it gets), SERVER_CONFIG its settings file (default the
# shipped one). SERVER_BEFORE names an earlier build of trainer-server to measure in the same run,
# route by route before this one, each on a fresh database, for a before-and-after comparison
# (the targets are checked on TRAINER_SERVER alone). SERVER_DB_DIR puts the databases in that
# folder instead of the temporary one, e.g. one under /dev/shm: with the log's sync nearly free,
# a run shows what the code does apart from the disk's sync time.
set -euo pipefail

server_bin=${1:?usage: ServerLoad.sh TRAINER_SERVER [TOOLS_DIR]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tools=${2:-$(dirname "$server_bin")/../bench/tools}
seconds=${SERVER_LOAD_SECONDS:-5}
server_threads=${SERVER_THREADS:-2}
server_config=${SERVER_CONFIG:-$here/../server/config/trainer-server.json}
before_bin=${SERVER_BEFORE:-}
for tool in HttpLoad FixedReplyServer; do
  [ -x "$tools/$tool" ] || { echo "ServerLoad: $tools/$tool is missing (build the it_benchmarks target)" >&2; exit 1; }
done

work=$(mktemp -d)
db_dir=$work
if [ -n "${SERVER_DB_DIR:-}" ]; then
  mkdir -p "$SERVER_DB_DIR"
  db_dir=$(mktemp -d "$SERVER_DB_DIR/server-load.XXXXXX")
fi
server_pid="" ceiling_pid=""
cleanup() {
  # A server ended by the signal makes its wait fail: that must not end the cleanup under set -e.
  for pid in $server_pid $ceiling_pid; do { kill "$pid" && wait "$pid"; } 2>/dev/null || true; done
  rm -rf "$work" "$db_dir"
}
trap cleanup EXIT

server_cpus=() load_cpus=()
if command -v taskset >/dev/null && [ "$(nproc)" -ge 4 ]; then
  server_cpus=(taskset -c 0,1) load_cpus=(taskset -c 2,3)
elif command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
  server_cpus=(taskset -c 0,1) load_cpus=(taskset -c 0,1)
fi

# wait_for_port LOG: sets port from the server's "listening on 127.0.0.1:PORT" line.
wait_for_port() {
  port=$("$here/../scripts/listening-port" "$1") || exit 1
}

start_ceiling() {
  "${server_cpus[@]}" "$tools/FixedReplyServer" --threads 2 >"$work/ceiling.log" 2>&1 &
  ceiling_pid=$!
  wait_for_port "$work/ceiling.log"
  ceiling_port=$port
}

# start_server [BINARY]: a fresh database, the shipped settings, the request log on in a file.
start_server() {
  rm -f "$db_dir"/load.db*
  "${server_cpus[@]}" "${1:-$server_bin}" --listen 127.0.0.1:0 --db "$db_dir/load.db" --threads "$server_threads" \
    --config "$server_config" 2>"$work/server.log" &
  server_pid=$!
  wait_for_port "$work/server.log"
}

stop_server() {
  kill "$server_pid" && wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

# measure NAME PORT CONNECTIONS [HttpLoad options]: one run; sets rps, p99 (ms) and errors.
measure() {
  local name=$1 port=$2 connections=$3
  shift 3
  local out
  out=$(timeout $((seconds + 60)) "${load_cpus[@]}" "$tools/HttpLoad" --port "$port" --connections "$connections" \
    --seconds "$seconds" "$@")
  rps=$(awk '{print $4}' <<<"$out")
  p99=$(awk '{print $6}' <<<"$out")
  errors=$(awk '{print $8}' <<<"$out")
  printf '%-52s %10.0f req/s   p99 %8.3f ms   errors %s\n' "$name" "$rps" "$p99" "$errors"
}

status=0
check() {  # check DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then echo "  met:    $what"; else echo "  MISSED: $what"; status=1; fi
}
holds() { awk "BEGIN {exit !($1)}"; }

timestamp="/qb_auth/timestamp?app_id=it_948a8fc50fa0c628&app_pkg=com.example.idletrainer&country=US"
echo "trainer-server load on loopback, ${seconds}s per run${server_cpus:+, servers on CPUs 0-1}, databases in $db_dir"
start_ceiling
start_server
server_port=$port
fixed_rps=0 ts_rps=0 ts_errors=0
for round in 1 2 3; do
  measure "fixed reply, minimal server (the ceiling), 32 conn" "$ceiling_port" 32 --path /bench/fixed
  fixed_rps=$(awk -v a="$fixed_rps" -v b="$rps" 'BEGIN {print (b > a ? b : a)}')
  measure "GET /qb_auth/timestamp, 32 conn" "$server_port" 32 --path "$timestamp"
  ts_rps=$(awk -v a="$ts_rps" -v b="$rps" 'BEGIN {print (b > a ? b : a)}')
  ts_errors=$((ts_errors + errors))
done
# measure_earlier NAME [HttpLoad options]: the earlier build on a fresh database, then this
# build's server again on its own.
measure_earlier() {
  [ -n "$before_bin" ] || return 0
  local name=$1
  shift
  stop_server
  start_server "$before_bin"
  measure "before: $name" "$port" 32 "$@"
  stop_server
  start_server
  server_port=$port
}
if [ -n "$before_bin" ]; then
  stop_server
  start_server "$before_bin"
  measure "before: GET /qb_auth/timestamp, 32 conn" "$port" 32 --path "$timestamp"
  stop_server
  start_server
  server_port=$port
fi
measure_earlier "POST /qb_auth/auth_user, 32 conn" --login
measure "POST /qb_auth/auth_user, 32 conn" "$server_port" 32 --login
login_rps=$rps login_p99=$p99 login_errors=$errors
measure_earlier "POST /qb_report/activities/user_active, 32 conn" --report
measure "POST /qb_report/activities/user_active, 32 conn" "$server_port" 32 --report
measure "GET /qb_auth/timestamp, 1 conn, 1000 slow attached" "$server_port" 1 --path "$timestamp" --slow 1000
slow_p99=$p99 slow_errors=$errors
stop_server

ratio=$(awk -v f="$fixed_rps" -v t="$ts_rps" 'BEGIN {printf "%.2f", (f > 0 ? t / f : 0)}')
echo
echo "timestamp / ceiling in requests per second (best of three each): ${ts_rps} / ${fixed_rps} = ${ratio}x"
check "timestamp >= 0.8x the ceiling with no errors (${ratio}x, $ts_errors errors)" \
  holds "$ratio >= 0.8 && $ts_errors == 0"
check "login >= 10000 req/s, p99 <= 10 ms, no errors ($login_rps, $login_p99 ms, $login_errors errors)" \
  holds "$login_rps >= 10000 && $login_p99 <= 10 && $login_errors == 0"
check "timestamp p99 <= 20 ms with 1000 slow connections ($slow_p99 ms, $slow_errors errors)" \
  holds "$slow_p99 <= 20 && $slow_errors == 0"
exit "$status"
