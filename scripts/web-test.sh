#!/usr/bin/env bash
# Builds the browser build and plays it in Debian's headless Chromium (tests/web/page_test.py).
# Screenshots of the menu and a round are left in build/web/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${STACKVALE_NATIVE_PRESET:-release}"
page="$(bash scripts/web.sh --build-only | tail -n 1)"
python3 tests/web/page_test.py "$page" "build/$preset/tools/player-service/player-service" \
  build/web/screenshots
python3 tests/web/http_client_test.py build/web/http-client-check
