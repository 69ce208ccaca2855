#!/usr/bin/env bash
# Records anew the runs the replay tests play back (tests/desktop/replays/*.json). Run it when a
# rule of the game changes on purpose, look at what changed (git diff), and commit the new files.
#   scripts/record-replay-fixtures.sh [PRESET]     (default debug; the preset must be built)
# The profile run talks to a player service of its own, started on a free loopback port with its
# own settings and players in a temporary folder, and stopped again at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
game="build/$preset/desktop/stackvale"
service="build/$preset/tools/player-service/player-service"
out=tests/desktop/replays
for binary in "$game" "$service"; do
  [ -x "$binary" ] || { echo "no $binary: build the $preset preset first" >&2; exit 1; }
done

scratch=$(mktemp -d)
export XDG_DATA_HOME="$scratch/data"
stop_service() { bash scripts/start-player-service.sh --stop || true; rm -rf "$scratch"; }
trap stop_service EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
settings=$(PLAYER_SERVICE_PORT=$port bash scripts/start-player-service.sh "$service" | tail -n 1)

record() {
  local name=$1
  shift
  local save="$scratch/save-$name"
  mkdir -p "$save"
  "$game" --headless --writable "$save" --record "$out/$name.json" "$@" >/dev/null 2>"$scratch/$name.log" || {
    echo "recording $name failed:" >&2
    cat "$scratch/$name.log" >&2
    exit 1
  }
  echo "recorded $out/$name.json"
}

# A quick round that falls, continues with a video, climbs on and doubles its reward.
record quick_round --autoplay=random:0.25 --seed 1 --until-game-over --frames 60000
# A tower ordered on the city map, built to its result popup and placed.
record build_tower --autoplay=build:0 --seed 2 --frames 60000
# Every popup of the main menu.
record menu_tour --autoplay=menu-tour --seed 3 --frames 20000
# Leaderboards, then an avatar and a nickname saved, with the service's answers on the tape.
record profile --autoplay=profile --seed 4 --service-settings "$settings" --frames 20000
