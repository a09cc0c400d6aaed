#!/usr/bin/env python3
"""One visit of a page in a running headless Chromium, through its DevTools protocol: opens
the URL, prints the page's console lines as they come, and after SECONDS of real time saves a
screenshot. Used by scripts/test-web.sh (Chromium's own --screenshot fires at the load event,
long before the game has drawn anything).

    web-visit.py DEVTOOLS_PORT URL SECONDS SCREENSHOT.png [UNTIL [--probe]]

With UNTIL, the visit ends early, 2 seconds after a console line containing UNTIL (a level
won, say), instead of waiting out SECONDS: the software-rendered page runs slower than a phone.
With --probe, once UNTIL is seen, the page is also asked what a player's browser would do to
it: its audio's state before and after a first touch (browsers start audio only after one),
then the page hidden and shown again; the answers are printed as "probe: ..." lines.

Only the standard library: a minimal WebSocket client (RFC 6455, text frames, client frames
masked) is enough for the protocol's JSON messages.
"""
import base64
import json
import os
import socket
import struct
import sys
import time
import urllib.request


class DevTools:
    def __init__(self, ws_url):
        rest = ws_url.split('://', 1)[1]
        hostport, path = rest.split('/', 1)
        host, port = hostport.split(':')
        self.sock = socket.create_connection((host, int(port)), timeout=5)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f'GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n'
                           f'Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n'
                           'Sec-WebSocket-Version: 13\r\n\r\n').encode())
        answer = b''
        while b'\r\n\r\n' not in answer:
            answer += self.sock.recv(4096)
        if b' 101 ' not in answer.split(b'\r\n', 1)[0]:
            raise RuntimeError('DevTools refused the connection: ' + answer.decode(errors='replace'))
        self.buffer = answer.split(b'\r\n\r\n', 1)[1]
        self.next_id = 1

    def send(self, method, params=None):
        message = json.dumps({'id': self.next_id, 'method': method, 'params': params or {}})
        self.next_id += 1
        data = message.encode()
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack('>H', len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack('>Q', len(data))
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))
        return self.next_id - 1

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise EOFError('DevTools closed the connection')
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        """The next message, or None when none came within the socket's time-out."""
        message = b''
        try:
            while True:
                first, second = self._read(2)
                length = second & 0x7f
                if length == 126:
                    length = struct.unpack('>H', self._read(2))[0]
                elif length == 127:
                    length = struct.unpack('>Q', self._read(8))[0]
                message += self._read(length)
                if first & 0x80:  # the last fragment
                    return json.loads(message)
        except socket.timeout:
            return None


AUDIO_STATE = ("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state "
               ": 'no audio context'")


def set_visibility(hidden):
    # What the browser does when the player switches tabs or apps: the page's visibility
    # changes and it is told so (headless Chromium never hides a page by itself).
    state = 'hidden' if hidden else 'visible'
    return ("Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
            "Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
            "document.dispatchEvent(new Event('visibilitychange')); '%s'"
            % (state, 'true' if hidden else 'false', state))


def console_text(message):
    """The text of a console message of the page, or None for any other message."""
    if not message or message.get('method') != 'Runtime.consoleAPICalled':
        return None
    return ' '.join(str(a.get('value', a.get('description', '')))
                    for a in message['params']['args'])


def evaluate(tools, label, expression):
    asked = tools.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True})
    for _ in range(50):
        message = tools.receive()
        text = console_text(message)
        if text is not None:
            print(text, flush=True)  # the page's lines go on while it answers
        elif message and message.get('id') == asked:
            value = message.get('result', {}).get('result', {}).get('value')
            print(f'probe: {label}: {value}', flush=True)
            return


def touch(tools):
    # A real input event of the browser (a user gesture), at the screen's top middle, where a
    # level shows only sky.
    for kind in ('mousePressed', 'mouseReleased'):
        tools.send('Input.dispatchMouseEvent',
                   {'type': kind, 'x': 200, 'y': 260, 'button': 'left', 'clickCount': 1})
    print('probe: touched the page', flush=True)


PROBE = [
    (0.5, lambda tools: evaluate(tools, 'audio before the first touch', AUDIO_STATE)),
    (1.0, touch),
    (2.5, lambda tools: evaluate(tools, 'audio after the first touch', AUDIO_STATE)),
    (3.0, lambda tools: evaluate(tools, 'page', set_visibility(True))),
    (5.0, lambda tools: evaluate(tools, 'page', set_visibility(False))),
]


def main():
    port, url, seconds, screenshot = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    until = sys.argv[5] if len(sys.argv) > 5 else None
    probe = '--probe' in sys.argv[6:]
    for _ in range(100):
        try:
            pages = json.load(urllib.request.urlopen(f'http://127.0.0.1:{port}/json/list'))
            page = next(p for p in pages if p.get('type') == 'page')
            break
        except Exception:
            time.sleep(0.1)
    else:
        sys.exit('web-visit: Chromium\'s DevTools did not answer')
    tools = DevTools(page['webSocketDebuggerUrl'])
    tools.sock.settimeout(0.5)
    tools.send('Runtime.enable')
    tools.send('Page.enable')
    tools.send('Page.navigate', {'url': url})
    end = time.time() + seconds
    steps = []  # (when, what) of the probe, run between console messages
    while time.time() < end or steps:
        while steps and steps[0][0] <= time.time():
            steps.pop(0)[1](tools)
        text = console_text(tools.receive())
        if text is not None:
            print(text, flush=True)
            if until and until in text:
                end, until = min(end, time.time() + 2), None
                if probe:
                    now = time.time()
                    steps = [(now + t, step) for t, step in PROBE]
                    end = now + PROBE[-1][0] + 2
    shot = tools.send('Page.captureScreenshot', {'format': 'png'})
    tools.sock.settimeout(30)
    while True:
        message = tools.receive()
        if message is None:
            sys.exit('web-visit: no screenshot came')
        if message.get('id') == shot:
            with open(screenshot, 'wb') as f:
                f.write(base64.b64decode(message['result']['data']))
            return


if __name__ == '__main__':
    main()
