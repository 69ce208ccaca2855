#!/usr/bin/env bash
# Starts the local player service for play on this machine and prints the settings file the game
# takes with --service-settings. The first run makes, under the user's data directory, a settings
# file with fresh random salts and a certificate for 127.0.0.1; later runs reuse them and the
# players stored there. A service already running from an earlier start is reused. A new players'
# database is seeded with a few dozen made-up players, so both leaderboards show full pages.
#   scripts/start-player-service.sh [PATH/TO/player-service]   start (or reuse), print settings
#   scripts/start-player-service.sh --stop                     stop the running service
# PLAYER_SERVICE_PORT picks the loopback port (default 8443) when the settings are first made;
# PLAYER_SERVICE_SEED_PLAYERS how many made-up players a new database gets (default 40).
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${XDG_DATA_HOME:-$HOME/.local/share}/stackvale/player-service"
settings="$dir/service_settings.json"
pidfile="$dir/player-service.pid"
log="$dir/player-service.log"

running_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && grep -q player-service "/proc/$pid/cmdline" 2>/dev/null &&
    echo "$pid"
}

if [ "${1:-}" = "--stop" ]; then
  if pid=$(running_pid); then kill "$pid"; fi
  rm -f "$pidfile"
  exit 0
fi

binary="${1:-build/release/tools/player-service/player-service}"
mkdir -p "$dir"
chmod 700 "$dir"
umask 077

if [ ! -f "$settings" ]; then
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 3650 \
    -subj "/CN=localhost" -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$dir/service_key.pem" -out "$dir/service_cert.pem" 2>/dev/null
  declare -A seen=()
  salts=()
  while [ ${#salts[@]} -lt 100 ]; do
    salt=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 16 || true)
    if [ ${#salt} -eq 16 ] && [ -z "${seen[$salt]:-}" ]; then
      seen[$salt]=1
      salts+=("\"$salt\"")
    fi
  done
  {
    printf '{\n  "baseUrl": "https://127.0.0.1:%s",\n  "caFile": "%s",\n  "salts": [\n    ' \
      "${PLAYER_SERVICE_PORT:-8443}" "$dir/service_cert.pem"
    (IFS=','; printf '%s' "${salts[*]}" | sed 's/,/,\n    /g')
    printf '\n  ]\n}\n'
  } >"$settings.new"
  mv "$settings.new" "$settings"
fi

if ! running_pid >/dev/null; then
  : >"$log"
  nohup "$binary" --settings "$settings" --db "$dir/players.db" \
    --cert "$dir/service_cert.pem" --key "$dir/service_key.pem" \
    --seed-players "${PLAYER_SERVICE_SEED_PLAYERS:-40}" >>"$log" 2>&1 </dev/null &
  echo $! >"$pidfile"
  for _ in $(seq 100); do
    grep -q '^listening on ' "$log" && break
    if ! running_pid >/dev/null; then
      echo "player service did not start:" >&2
      cat "$log" >&2
      exit 1
    fi
    sleep 0.1
  done
  grep -q '^listening on ' "$log" || { echo "player service did not come up in time" >&2; exit 1; }
fi

echo "$settings"
