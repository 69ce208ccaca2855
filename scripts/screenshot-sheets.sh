#!/usr/bin/env bash
# One contact sheet per scene from the display tests' screenshots, for a person to look over the
# whole game: build/<preset>/screenshots/sheets/<scene>.png. Runs the display tests first unless
# --no-tests is given (the screenshots already there are then used).
#   bash scripts/screenshot-sheets.sh [--no-tests] [preset]
set -euo pipefail
cd "$(dirname "$0")/.."
run_tests=1
if [ "${1:-}" = "--no-tests" ]; then
  run_tests=0
  shift
fi
preset=${1:-debug}
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake --preset "$preset" >/dev/null
if [ "$run_tests" = 1 ]; then
  cmake --build --preset "$preset" -j "$jobs"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs" -L display
else
  cmake --build --preset "$preset" -j "$jobs" --target screenshot-sheets
fi
shots="build/$preset/screenshots"
"build/$preset/tools/screenshot-sheets/screenshot-sheets" "$shots" "$shots/sheets"
