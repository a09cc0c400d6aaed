#!/usr/bin/env bash
# Plays the browser build in headless Chromium and checks what a player would: the page starts
# the game and draws it, the player folder is written to the page's storage, and a second
# visit with the same browser profile finds the player's store there and goes on where the
# first left off. Usage: scripts/test-web.sh [SECONDS]   (real seconds at most per visit, 120
# by default; a visit ends early once its level is won)
# Builds nothing: run scripts/build-web.sh first. Screenshots and console logs of both visits
# are left in build/web-test/. Chromium is driven through its DevTools protocol
# (scripts/web-visit.py), since its --screenshot fires at the page's load event, before the
# game has drawn a frame.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"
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

# visit NAME PROFILE WINDOW QUERY [UNTIL [--probe]]: one visit of the page in a fresh Chromium
# with the browser profile PROFILE (the same profile is the same player's browser), its console
# in NAME.log and a screenshot in NAME.png; it ends early once a console line holds UNTIL
# (web-visit.py says what --probe does then). Audio is allowed only after a user's gesture, as
# on a phone.
visit() {
  local name="$1" profile="$2" window="$3" query="$4" until="${5:-}" probe="${6:-}" devtools
  devtools="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  # Real time, not a virtual time budget: the game's frames follow the page's animation frames.
  chromium --headless=new --no-sandbox --user-data-dir="$profile" --enable-unsafe-swiftshader \
    --use-angle=swiftshader --window-size="$window" --remote-debugging-port="$devtools" \
    --autoplay-policy=user-gesture-required \
    about:blank >"$out/$name.chromium.log" 2>&1 &
  local browser=$!
  local start=$SECONDS
  timeout $((seconds + 60)) python3 scripts/web-visit.py "$devtools" \
    "http://127.0.0.1:$port/index.html?$query" "$seconds" "$out/$name.png" $until $probe \
    >"$out/$name.log" 2>&1 || true
  echo "        ($name: $((SECONDS - start)) s)"
  kill "$browser" 2>/dev/null || true
  wait "$browser" 2>/dev/null || true
}

failures=0
check() {  # check WHAT FILE PATTERN [absent]
  if grep -q -- "$3" "$2"; then found=1; else found=0; fi
  if [ "${4:-}" = absent ]; then found=$((1 - found)); fi
  if [ "$found" = 1 ]; then echo "ok:     $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# A drawn frame is a picture of many colours, not one blank canvas.
check_drawn() {  # check_drawn PNG
  if python3 - "$1" <<'EOF'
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
  then echo "ok:     the page shows a drawn frame ($1)"
  else echo "FAILED: the page shows no drawn frame ($1)"; failures=$((failures + 1)); fi
}

# Level 1 is played through the game's own input scripts (the --script grammar, passed in the
# URL, game-clock seconds and window pixels): "Don't Allow" on the tracking consent a first
# start asks for (a headless desktop run answers it by itself; a page is a player's window),
# then a tap on the pin. The app-open advertisement is shown and closed at once (ads=instant),
# as in the desktop's headless runs. Level 2 loading is the level won.
played="PinPullLevels/Level_2"
visit first "$profile" 540,960 "size=540x960&ads=instant&script=6%20tap%20372%20678%0A17%20tap%20498%20486" "$played"
check "the game loads its data" "$out/first.log" "All Data Loaded"
check "a first visit starts with an empty player folder" "$out/first.log" \
  "player folder loaded: empty"
check "a first visit asks for tracking consent" "$out/first.log" "Tracking consent asked"
check "level 1 is played and won in the browser" "$out/first.log" "$played"
check "the player folder is written to the page's storage" "$out/first.log" "player folder saved"
check "no error from the game" "$out/first.log" "^error:" absent
check_drawn "$out/first.png"
grep -o "first frame drawn [0-9]* ms" "$out/first.log" | sed 's/^/        (/; s/$/)/' || true

# The same browser again, without a script: the player's progress was kept. Then what a phone's
# browser does to a page: the first touch starts its audio; a hidden page pauses the game.
visit second "$profile" 540,960 "size=540x960&ads=instant" "$played" --probe
check "a second visit finds the player's store in the page's storage" "$out/second.log" \
  "player folder loaded:.*settings.db"
check "the game loads its data again" "$out/second.log" "All Data Loaded"
check "the second visit goes on at level 2 (progress kept across the reload)" \
  "$out/second.log" "$played"
check "the second visit does not start level 1 again" "$out/second.log" \
  "PinPullLevels/Level_1$" absent
check "audio waits for the player's first touch" "$out/second.log" \
  "audio before the first touch: suspended"
check "the first touch starts the audio" "$out/second.log" "audio after the first touch: running"
check "a hidden page pauses the game" "$out/second.log" "tumbletown: paused"
check "the game runs again when the page is shown" "$out/second.log" "tumbletown: running again"

# A tall phone (9:20) in another browser: the same level, the pin where that layout puts it.
tall="$(mktemp -d)"
visit tall "$tall" 432,960 "size=1080x2400&ads=instant&script=6%20tap%20745%201595%0A17%20tap%20994%201209" "$played"
rm -rf "$tall"
check "level 1 is played and won at 1080x2400" "$out/tall.log" "$played"
check "no error from the game at 1080x2400" "$out/tall.log" "^error:" absent
check_drawn "$out/tall.png"

[ "$failures" = 0 ] && echo "test-web: all checks passed" || echo "test-web: $failures check(s) failed"
exit $((failures > 0))
