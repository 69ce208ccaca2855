#!/usr/bin/env bash
# Installs what is needed, builds the release preset and starts the desktop game.
# Extra arguments go to the game (see `stackvale --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/desktop/stackvale "$@"
