#!/usr/bin/env bash
# Installs what is needed, builds the release preset, starts the local player service (or reuses
# the one already running) and starts the desktop game against it.
# Extra arguments go to the game (see `stackvale --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
settings=$(bash scripts/start-player-service.sh build/release/tools/player-service/player-service)
exec build/release/desktop/stackvale --service-settings "$settings" "$@"
