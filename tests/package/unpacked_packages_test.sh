#!/usr/bin/env bash
# Builds the Debian packages in a release build of their own (kept between runs, so that only
# what changed is built again), checks them with lintian, unpacks them into a temporary root
# with dpkg-deb -x, and meets them as a player and an operator would: a first launch of the
# unpacked game without --assets, and requests to the unpacked server on its packaged settings.
# Usage: unpacked_packages_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "release build with IT_INSTALL_BUILD in $build_dir"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
mkdir -p "$build_dir"
build_log="$build_dir/package-test.log"
quietly() { "$@" >"$build_log" 2>&1 || { tail -n 40 "$build_log" >&2; fail "$*"; }; }
quietly cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DIT_INSTALL_BUILD=ON -DIT_TESTS=OFF \
  "${launcher[@]}"
quietly cmake --build "$build_dir" --parallel "$jobs" --target idle-trainer trainer-server packaging_files
rm -f "$build_dir"/*.deb
(cd "$build_dir" && quietly cpack -G DEB)
game_deb=$(ls "$build_dir"/idle-trainer_*.deb)
server_deb=$(ls "$build_dir"/trainer-server_*.deb)

step "control fields"
field() { dpkg-deb -f "$1" "$2"; }
[ "$(field "$game_deb" Section)" = games ] || fail "idle-trainer is not in section games"
[ "$(field "$server_deb" Section)" = net ] || fail "trainer-server is not in section net"
field "$game_deb" Depends | grep -q libsdl2 || fail "idle-trainer's Depends lack what shlibdeps finds"
field "$server_deb" Depends | grep -q libsqlite3 || fail "trainer-server's Depends lack what shlibdeps finds"
dpkg-deb --ctrl-tarfile "$server_deb" | tar -xO ./conffiles | grep -qx /etc/trainer-server/trainer-server.json ||
  fail "the server's settings are not a conffile"

step "lintian"
for deb in "$game_deb" "$server_deb"; do
  lintian --fail-on error "$deb" || fail "lintian reports errors on $deb"
done

root=$(mktemp -d)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$game_deb" "$root"
dpkg-deb -x "$server_deb" "$root"

step "files"
desktop-file-validate "$root"/usr/share/applications/io.idletrainer.game.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/io.idletrainer.game.metainfo.xml >/dev/null ||
  fail "AppStream metainfo"
for file in usr/share/icons/hicolor/scalable/apps/idle-trainer.svg usr/share/icons/hicolor/256x256/apps/idle-trainer.png \
  usr/share/man/man6/idle-trainer.6.gz usr/share/man/man8/trainer-server.8.gz lib/systemd/system/trainer-server.service \
  usr/share/idle-trainer/assets/Config/NetworkConfig.json; do
  [ -s "$root/$file" ] || fail "$file is not in the packages"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
[ "$(od -An -tx1 -j16 -N8 "$root"/usr/share/icons/hicolor/256x256/apps/idle-trainer.png | tr -d ' \n')" = \
  0000010000000100 ] || fail "the PNG icon is not 256 x 256"
for program in usr/games/idle-trainer usr/bin/trainer-server; do
  if grep -c -F -e "$source_dir" -e "$build_dir" "$root/$program" >/dev/null; then
    fail "$program holds a path of the source or build tree"
  fi
done
if command -v systemd-analyze >/dev/null; then
  # The unit as systemd reads it, pointed at the unpacked program.
  sed "s|/usr/bin/trainer-server|$root/usr/bin/trainer-server|" "$root"/lib/systemd/system/trainer-server.service \
    >"$root/trainer-server.service"
  systemd-analyze verify --man=no "$root/trainer-server.service" || fail "systemd does not accept the service"
fi
"$root"/usr/bin/trainer-server --help | grep -q /etc/trainer-server/trainer-server.json ||
  fail "the unpacked server does not read /etc/trainer-server/trainer-server.json by default"

step "the unpacked server on its packaged settings"
log="$root/server.log"
"$root"/usr/bin/trainer-server --listen 127.0.0.1:0 --db "$root/var/trainer-server.db" \
  --config "$root"/etc/trainer-server/trainer-server.json 2>"$log" &
server=$!
port=$("$source_dir/scripts/listening-port" "$log" "$server") || fail "the unpacked server did not start"
curl -fsS --max-time 5 "http://127.0.0.1:$port/healthz" >/dev/null || fail "/healthz did not answer"

step "a first launch of the unpacked game, without --assets"
(cd "$root" && timeout 120 "$root"/usr/games/idle-trainer --headless --ads instant --data-dir "$root/data" \
  --server "127.0.0.1:$port" --script "$here/first-launch.script") || fail "the first launch failed"
[ -s "$root/first-launch.png" ] || fail "the first launch left no screenshot"
[ -s "$root/data/prefs.json" ] || fail "the first launch saved nothing"
grep -q "/qb_auth/" "$log" || { cat "$log" >&2; fail "the game did not log in to the unpacked server"; }
echo "PASS: $(basename "$game_deb") and $(basename "$server_deb") install, run and answer"
