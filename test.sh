#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [preset]   (debug by default; asan, release)
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-debug}"
./scripts/install-deps.sh
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DTT_WARNINGS_AS_ERRORS=ON); fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset"
jobs="$(nproc)"
ctest --preset "$preset" -j "$jobs"
