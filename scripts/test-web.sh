#!/usr/bin/env bash
# Plays the browser build in headless Chromium and checks what a player would: the page starts
# the game and draws it, the player folder is written to the page's storage, and a second
# visit with the same browser profile finds the player's store there. Usage: scripts/test-web.sh [SECONDS]   (real seconds per visit, 25 default)
# Builds nothing: run scripts/build-web.sh first. Screenshots and console logs of both visits
# are left in build/web-test/. Chromium is driven through its DevTools protocol
# (scripts/web-visit.py), since its --screenshot fires at the page's load event, before the
# game has drawn a frame.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-25}"
web=build/web
out=build/web-test
[ -f "$web/index.html" ] || { echo "test-web: no $web/index.html; run scripts/build-web.sh"; exit 1; }
command -v chromium >/dev/null || { echo "test-web: chromium is not installed"; exit 1; }
rm -rf "$out" && mkdir -p "$out"
profile="$(mktemp -d)"

# A loopback server for the page, on a free port; stopped by its own id when the test ends.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$profile"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.1
done

visit() {
  local name="$1" devtools
  devtools="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  # Real time, not a virtual time budget: the game's frames follow the page's animation frames.
  chromium --headless=new --no-sandbox --user-data-dir="$profile" --enable-unsafe-swiftshader \
    --use-angle=swiftshader --window-size=540,960 --remote-debugging-port="$devtools" \
    about:blank >"$out/$name.chromium.log" 2>&1 &
  local browser=$!
  timeout $((seconds + 60)) python3 scripts/web-visit.py "$devtools" \
    "http://127.0.0.1:$port/index.html?size=540x960" "$seconds" "$out/$name.png" \
    >"$out/$name.log" 2>&1 || true
  kill "$browser" 2>/dev/null || true
  wait "$browser" 2>/dev/null || true
}

failures=0
check() {  # check WHAT FILE PATTERN [absent]
  if grep -q -- "$3" "$2"; then found=1; else found=0; fi
  if [ "${4:-}" = absent ]; then found=$((1 - found)); fi
  if [ "$found" = 1 ]; then echo "ok:     $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

visit first
check "the game loads its data" "$out/first.log" "All Data Loaded"
check "a first visit starts with an empty player folder" "$out/first.log" \
  "player folder loaded: empty"
check "a first visit asks for tracking consent" "$out/first.log" "Tracking consent asked"
check "the player folder is written to the page's storage" "$out/first.log" "player folder saved"
check "no error from the game" "$out/first.log" "^error:" absent
# A drawn frame is a picture of many colours, not one blank canvas.
if python3 - "$out/first.png" <<'EOF'
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n'
pos, idat, width = 8, b'', 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IHDR': width = struct.unpack('>I', data[pos + 8:pos + 12])[0]
    if kind == b'IDAT': idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
sys.exit(0 if len(set(raw[i:i + 3] for i in range(1, len(raw) - 3, 97))) > 50 else 1)
EOF
then echo "ok:     the page shows a drawn frame ($out/first.png)"
else echo "FAILED: the page shows no drawn frame ($out/first.png)"; failures=$((failures + 1)); fi

visit second
check "a second visit finds the player's store in the page's storage" "$out/second.log" \
  "player folder loaded:.*settings.db"
check "the game loads its data again" "$out/second.log" "All Data Loaded"

[ "$failures" = 0 ] && echo "test-web: all checks passed" || echo "test-web: $failures check(s) failed"
exit $((failures > 0))
