#!/usr/bin/env bash
# Installs what is needed, builds the debug preset and runs every test (display tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=${1:-debug}
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$(nproc)"
