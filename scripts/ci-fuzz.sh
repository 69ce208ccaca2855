#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined sanitizers) and runs each for
# a bounded time, seeded from fuzz/corpus/<name>/. A crash, leak, time-out or sanitizer report
# fails the run; the input that caused it is kept under build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz
cmake --build --preset fuzz -j 8 --target fuzz_targets

artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
for target in build/fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus" "fuzz/corpus/$name"
  rm -rf "$corpus"
done
