#!/usr/bin/env bash
# Builds the game and starts it. Without a display it plays a headless demo and says so.
# Extra arguments go to the game (see ./build/release/src/app/tumbletown --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tumbletown
game=./build/release/src/app/tumbletown
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: playing a headless demo instead (screenshot in build/demo.png)."
  exec "$game" --headless --max-seconds 30 --script scripts/demo-input.txt \
    --screenshot build/demo.png --screenshot-at 17 "$@"
fi
exec "$game" "$@"
