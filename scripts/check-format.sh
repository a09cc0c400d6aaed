#!/usr/bin/env bash
# Checks that every C++ file of src, tests, bench and tools is formatted as .clang-format says.
# Prints "file:line:col: error: code should be clang-formatted" for each place that is not and
# exits with 1. To fix: clang-format -i FILE (or scripts/check-format.sh --fix for all).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then mode=(-i); fi
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
# Tracked files only, so build folders and scratch files never count.
git ls-files -z -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' \
    'tools/*.h' 'tools/*.cpp' |
  xargs -0 -r -n 40 -P "$(nproc)" "$clang_format" "${mode[@]}" ||
  {
    echo "check-format: files above are not formatted; run clang-format -i on them" \
      "(or scripts/check-format.sh --fix)"
    exit 1
  }
