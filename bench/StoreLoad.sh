#!/usr/bin/env bash
# trainer-server's storage under load, on loopback, in one run: login and report requests per
# second (and p50/p99 latency) with SQLite, with PostgreSQL behind one instance, behind two
# instances sharing the database, and behind one instance with a larger pool; each database is
# seeded with the same number of users (logins draw their device from the seeded ones: mostly
# returning users, as in the game). Servers,
# PostgreSQL and the load client share two CPUs (taskset) when there are two. After each run, the
# CPU seconds spent by the server(s), the database server and the load client show where the
# time goes. PostgreSQL runs with its durable defaults (fsync, synchronous commit), as SQLite
# runs with synchronous=FULL.
#
# Usage: bench/StoreLoad.sh TRAINER_SERVER STORE_LOAD_CLIENT   (the release builds)
# STORE_LOAD_SECONDS: length of each measurement (default 5); STORE_LOAD_USERS: seeded users
# (default 1000000); STORE_LOAD_CONNECTIONS: client connections (default 32).
set -euo pipefail

server_bin=${1:?usage: StoreLoad.sh TRAINER_SERVER STORE_LOAD_CLIENT}
client_bin=${2:?usage: StoreLoad.sh TRAINER_SERVER STORE_LOAD_CLIENT}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seconds=${STORE_LOAD_SECONDS:-5}
users=${STORE_LOAD_USERS:-1000000}
connections=${STORE_LOAD_CONNECTIONS:-32}
pg_bin=/usr/lib/postgresql/15/bin
[ -x "$pg_bin/initdb" ] || { echo "StoreLoad: PostgreSQL 15 is missing (scripts/setup)" >&2; exit 1; }

work=$(mktemp -d)
chmod 755 "$work"
servers=()
pg_started=""
# PostgreSQL refuses to run as root: then it runs as the postgres user, which owns its folder.
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  [ -n "$pg_started" ] && as_pg "$pg_bin/pg_ctl" -D "$work/pg" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then pin=(taskset -c 0,1); fi
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# --- PostgreSQL in the work folder, on a free loopback port
mkdir "$work/pg"
[ "$(id -u)" = 0 ] && chown postgres "$work" "$work/pg"
as_pg "$pg_bin/initdb" -D "$work/pg" -A trust -U trainer -E UTF8 --locale=C --no-instructions >/dev/null
pg_port=$(free_port)
"${pin[@]}" bash -c "$(declare -f as_pg); as_pg '$pg_bin/pg_ctl' -D '$work/pg' -l '$work/pg.log' -w -o \
  '-p $pg_port -c listen_addresses=127.0.0.1 -c unix_socket_directories=$work -c shared_buffers=256MB' start" >/dev/null
pg_started=1
psql -q "postgresql://trainer@127.0.0.1:$pg_port/postgres" -c "CREATE DATABASE bench"
pg_uri="postgresql://trainer@127.0.0.1:$pg_port/bench"
sqlite_db="$work/bench.db"

# The shipped settings, and a copy with a larger PostgreSQL pool.
settings="$here/../server/config/trainer-server.json"
python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); s["db_pool_size"] = 32; json.dump(s, sys.stdout)' \
  "$settings" >"$work/pool32.json"

# start_server DATABASE [SETTINGS]: one more instance (64 workers, no request log); sets port.
started_servers=0
start_server() {
  started_servers=$((started_servers + 1))
  local log="$work/server-$started_servers.log"
  "${pin[@]}" "$server_bin" --listen 127.0.0.1:0 --db "$1" --threads 64 --quiet \
    --config "${2:-$settings}" 2>"$log" &
  servers+=($!)
  port=$("$here/../scripts/listening-port" "$log" "" 20) || exit 1
}
stop_servers() {
  for pid in "${servers[@]}"; do kill "$pid" && wait "$pid" 2>/dev/null || true; done
  servers=()
}

# --- the same users on both: the server makes its schema, then one statement adds the rows;
# the seeding is checkpointed before any measurement
seed_columns="uid, rid, device_id, android_id, idfv, idfa, gaid, app_pkg, app_id, app_version, platform,
  device_country, language, timezone, os_version, device_model, device_name, resolution, utype, create_time, update_time"
seed_values="'seed-' || i, 'seed-' || i, 'seed-' || i, '', '', 'com.example.idletrainer', 'it_948a8fc50fa0c628', '1.0.0',
  'Android', 'US', 'en', 0, 'Android OS 13', 'Trainer Phone', 'phone', '1080x1920', 'u_money', 0, 0"
started=$(date +%s)
start_server "$sqlite_db"; start_server "$pg_uri"; stop_servers
sqlite3 "$sqlite_db" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $users - 1)
  INSERT INTO users ($seed_columns) SELECT lower(hex(randomblob(16))), lower(hex(randomblob(8))), $seed_values FROM n;
  PRAGMA wal_checkpoint(TRUNCATE);" >/dev/null
psql -q "$pg_uri" -c "INSERT INTO users ($seed_columns) SELECT md5('u' || i), left(md5('r' || i), 16), $seed_values
  FROM generate_series(0, $users - 1) AS i;" -c "VACUUM ANALYZE users" -c "CHECKPOINT"
echo "seeded $users users into each database in $(( $(date +%s) - started )) s"

# CPU seconds (user + system) of the listed processes; for the database server, the postmaster
# with its live children and those it has reaped.
cpu_of() {
  local ticks=0 pid
  for pid in "$@"; do
    [ -r "/proc/$pid/stat" ] || continue
    ticks=$((ticks + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}'
}
pg_cpu() {
  local postmaster reaped
  postmaster=$(head -1 "$work/pg/postmaster.pid")
  reaped=$(awk '{print $16 + $17}' "/proc/$postmaster/stat")
  awk -v own="$(cpu_of "$postmaster" $(pgrep -P "$postmaster"))" -v r="$reaped" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", own + r / hz}'
}

# Commits of the bench database and syncs of PostgreSQL's log so far: their ratio is how many
# commits share one sync (its group commit).
pg_commits_and_syncs() {
  psql -qAt -F ' ' "$pg_uri" -c "SELECT (SELECT xact_commit FROM pg_stat_database WHERE datname = 'bench'),
    (SELECT wal_sync FROM pg_stat_wal)"
}

# Columns: CPU seconds of the run; CPU ms (server + database) per request; commits per log sync.
printf '%-28s %-7s %9s %9s %9s %7s   %-34s %8s %8s\n' "store" "route" "req/s" "p50 ms" "p99 ms" "errors" \
  "CPU s: server(s) / database / client" "ms/req" "per sync"
declare -A results
# measure LABEL KEY ROUTE PORTS...: one run of the client against the running instances.
measure() {
  local label=$1 key=$2 route=$3
  shift 3
  local ports=() p
  for p in "$@"; do ports+=(--port "$p"); done
  local server_before db_before out wal_before
  server_before=$(cpu_of "${servers[@]}")
  db_before=$(pg_cpu)
  wal_before=$(pg_commits_and_syncs)
  out=$("${pin[@]}" "$client_bin" "${ports[@]}" --route "$route" --connections "$connections" \
    --seconds "$seconds" --devices "$users")
  local server_cpu db_cpu
  server_cpu=$(awk -v a="$(cpu_of "${servers[@]}")" -v b="$server_before" 'BEGIN {printf "%.2f", a - b}')
  db_cpu=$(awk -v a="$(pg_cpu)" -v b="$db_before" 'BEGIN {printf "%.2f", a - b}')
  local per_sync="-"
  [[ $label == PostgreSQL* ]] && per_sync=$(awk -v before="$wal_before" -v after="$(pg_commits_and_syncs)" 'BEGIN {
    split(before, b, " "); split(after, a, " "); s = a[2] - b[2];
    if (s > 0) printf "%.1f", (a[1] - b[1]) / s; else print "-" }')
  eval "$(tr ' ' '\n' <<<"$out" | sed 's/^/local /')"
  results[$key]=$rps
  local per_request
  per_request=$(awk -v s="$server_cpu" -v d="$db_cpu" -v r="$rps" -v t="$seconds" \
    'BEGIN {printf "%.2f", (r > 0 ? (s + d) * 1000 / (r * t) : 0)}')
  printf '%-28s %-7s %9s %9s %9s %7s   %-34s %8s %8s\n' "$label" "$route" "$rps" "$p50_ms" "$p99_ms" "$errors" \
    "$server_cpu / $db_cpu / $client_cpu_s" "$per_request" "$per_sync"
}

start_server "$sqlite_db"
measure "SQLite, 1 instance" sqlite_login login "$port"
measure "SQLite, 1 instance" sqlite_report report "$port"
stop_servers
start_server "$pg_uri"
first=$port
measure "PostgreSQL, 1 instance" pg1_login login "$first"
measure "PostgreSQL, 1 instance" pg1_report report "$first"
start_server "$pg_uri"
measure "PostgreSQL, 2 instances" pg2_login login "$first" "$port"
measure "PostgreSQL, 2 instances" pg2_report report "$first" "$port"
stop_servers
start_server "$pg_uri" "$work/pool32.json"
measure "PostgreSQL, 1 inst., pool 32" pg32_login login "$port"
measure "PostgreSQL, 1 inst., pool 32" pg32_report report "$port"
stop_servers

ratio() { awk -v a="${results[$1]}" -v b="${results[$2]}" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}'; }
echo
for route in login report; do
  echo "$route: PostgreSQL 1 instance / SQLite $(ratio "pg1_$route" "sqlite_$route")x," \
    "2 instances / SQLite $(ratio "pg2_$route" "sqlite_$route")x, 2 instances / 1 $(ratio "pg2_$route" "pg1_$route")x," \
    "pool 32 / pool 8 $(ratio "pg32_$route" "pg1_$route")x"
done
# Both stores wait for the disk at every commit: what one sync of a log costs here.
echo
echo "this disk's syncs (pg_test_fsync, one 8 kB write each):"
as_pg "$pg_bin/pg_test_fsync" -s 1 -f "$work/pg/fsync.test" >"$work/fsync.txt" 2>&1 || true
awk '/^ +(fdatasync|fsync) / && n++ < 2' "$work/fsync.txt"
