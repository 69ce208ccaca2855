#!/usr/bin/env bash
# The game in a browser: installs what is needed, builds the libraries (once, into a cache outside
# the checkout), the game for the page, and serves the page from the local player service on
# loopback until stopped (Ctrl-C). The page's address is printed on a line of its own once it
# serves; the page and the service share that one origin.
#   scripts/web.sh                 build and serve
#   scripts/web.sh --build-only    build only; prints the page folder
# STACKVALE_NATIVE_PRESET names the native build whose generated assets the page gets (default
# release); STACKVALE_WEB_JOBS the parallel jobs (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
[ "${1:-}" = "--build-only" ] && mode=build
preset="${STACKVALE_NATIVE_PRESET:-release}"
jobs="${STACKVALE_WEB_JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

bash scripts/install-deps.sh web >&2
# The pictures, sounds and fonts are drawn by the native asset generator; the service is native.
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target assets player-service >&2
prefix="$(bash scripts/web-deps.sh | tail -n 1)"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSTACKVALE_WEB_PREFIX="$prefix" -DSTACKVALE_WEB_ASSET_DIR="$PWD/build/$preset/assets" >/dev/null
cmake --build build/web -j "$jobs" >&2
page="$PWD/build/web/page"
service="build/$preset/tools/player-service/player-service"
if [ "$mode" = build ]; then
  echo "$page"
  exit 0
fi

# The settings, salts and certificate of local play (made once by the service's start script);
# the page fetches the same settings from its own folder. A service already running for the
# desktop game is stopped and started again here, serving the page too.
settings="$(bash scripts/start-player-service.sh "$service")"
bash scripts/start-player-service.sh --stop
dir="$(dirname "$settings")"
cp "$settings" "$page/service_settings.json"
log="$(mktemp)"
"$service" --settings "$settings" --db "$dir/players.db" --cert "$dir/service_cert.pem" \
  --key "$dir/service_key.pem" --page "$page" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -f "$log"' EXIT
trap 'exit 0' INT TERM
for _ in $(seq 100); do
  grep -q '^listening on ' "$log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
grep -q '^listening on ' "$log" || { echo "the player service did not come up in time" >&2; exit 1; }
port="$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$log")"
echo "https://127.0.0.1:$port/play/"
wait "$pid"
