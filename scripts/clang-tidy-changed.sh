#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the C++ sources changed against a base, using the
# debug build's compile_commands.json; fails on any finding.
#   scripts/clang-tidy-changed.sh          against the merge-base with main, or, on main itself,
#                                          against the first parent (what the last commit or
#                                          merge brought in)
#   scripts/clang-tidy-changed.sh BASE     against the commit BASE (uncommitted changes count)
#   scripts/clang-tidy-changed.sh --all    every source in the build
# STACKVALE_TIDY_BUILD names the build folder (default build/debug); STACKVALE_TIDY_JOBS the
# parallel runs (default: the processors this process may use, at most 4).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${STACKVALE_TIDY_BUILD:-build/debug}"
cores="$(nproc)"
jobs="${STACKVALE_TIDY_JOBS:-$(( cores < 4 ? cores : 4 ))}"
database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "clang-tidy: $database is missing; configure the build first (cmake --preset debug)" >&2
  exit 1
fi

# Only sources the build compiles can be checked: the browser build's files and the fuzz
# targets are not in the native debug build.
built="$(mktemp)"
trap 'rm -f "$built"' EXIT
python3 - "$database" "$PWD" >"$built" <<'EOF'
import json, os, sys
root = sys.argv[2] + os.sep
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and path.endswith(".cpp"):
        print(path[len(root):])
EOF

if [ "${1:-}" = "--all" ]; then
  files="$(sort -u "$built")"
  what="sources of the build"
else
  base="${1:-}"
  if [ -z "$base" ]; then
    base="$(git merge-base HEAD main 2>/dev/null || true)"
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
      base="$(git rev-parse -q --verify 'HEAD^1' || true)"
    fi
  fi
  if [ -z "$base" ]; then
    echo "clang-tidy: no base to compare with; name one, or pass --all" >&2
    exit 1
  fi
  changed="$(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp')"
  files="$(comm -12 <(sort -u <<<"$changed") <(sort -u "$built"))"
  what="sources changed since $(git rev-parse --short "$base")"
fi

if [ -z "$files" ]; then
  echo "clang-tidy: no $what to check"
  exit 0
fi
count="$(wc -l <<<"$files")"
echo "clang-tidy: checking $count $what with $jobs jobs"
log="$(mktemp)"
trap 'rm -f "$built" "$log"' EXIT
status=0
tr '\n' '\0' <<<"$files" |
  xargs -0 -P "$jobs" -n 4 clang-tidy -p "$build" --quiet >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q ': \(warning\|error\): ' "$log"; then
  # The counts of warnings suppressed in system headers say nothing.
  grep -v '^[0-9]* warnings\? \(and [0-9]* errors\? \)\?generated\.$' "$log" || true
  echo "clang-tidy: findings above (fix them, or tune .clang-tidy if a check misfires)" >&2
  exit 1
fi
echo "clang-tidy: clean"
