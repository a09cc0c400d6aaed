#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [preset]
#   debug (the default), asan, release, or ci (clang under ASan and UBSan, what CI runs)
# With CI=true: warnings are errors and debug information is line tables only (enough for
# backtraces and sanitizer reports, and a much smaller build).
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-debug}"
./scripts/install-deps.sh
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DTT_WARNINGS_AS_ERRORS=ON -DTT_DEBUG_INFO=lines); fi
start=$SECONDS
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
echo "== $preset build took $((SECONDS - start)) s"
start=$SECONDS
# Twice as many tests as cores: many of them spend half their time waiting (a child process,
# a time-out, the disk), and the cores stay busy.
ctest --preset "$preset" -j "$(($(nproc) * 2))"
echo "== $preset tests took $((SECONDS - start)) s"
