#!/usr/bin/env bash
# Builds the game and starts it. Without a display it plays a headless demo and says so.
# Extra arguments go to the game (see ./build/release/src/app/tumbletown --help).
#   ./play.sh --web [PORT]   builds the browser version and serves it on http://127.0.0.1:PORT/
#                            (8000 by default) until Ctrl-C; open that address in a browser.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  port="${2:-8000}"
  ./scripts/build-web.sh
  echo "Serving the browser build on http://127.0.0.1:$port/ (Ctrl-C stops it)."
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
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
