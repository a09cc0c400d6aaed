// The browser side of web/HttpClient.cpp: one fetch per request, with the game's rules. The
// whole request has a deadline (an AbortController), the body is read in pieces and refused
// past its size cap, credentials are never sent, and an answer that came from another host
// after a redirect is refused.
mergeInto(LibraryManager.library, {
  $ttHttp: { requests: {} },

  // SDL's audio and timers call these from its own JavaScript; a build of SDL outside
  // emscripten's ports does not ask for them, so they come in with this library.
  tt_http_start__deps: ['$ttHttp', '$autoResumeAudioContext', '$dynCall'],
  tt_http_start: function (id, urlPtr, deadlineMs, maxBytes) {
    var url = UTF8ToString(urlPtr);
    var controller = new AbortController();
    var request = { controller: controller, done: false };
    ttHttp.requests[id] = request;
    var finish = function (status, bytes, error, date, type) {
      if (request.done) return;
      request.done = true;
      clearTimeout(request.timer);
      delete ttHttp.requests[id];
      var body = bytes ? bytes.length : 0;
      var ptr = body ? _malloc(body) : 0;
      if (body) HEAPU8.set(bytes, ptr);
      var text = function (s) {
        var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
        stringToUTF8(s, p, n);
        return p;
      };
      var errorPtr = text(error), datePtr = text(date), typePtr = text(type);
      _tt_http_done(id, status, ptr, body, errorPtr, datePtr, typePtr);
      _free(ptr); _free(errorPtr); _free(datePtr); _free(typePtr);
    };
    request.timer = setTimeout(function () {
      controller.abort();
      finish(0, null, 'deadline of ' + (deadlineMs / 1000).toFixed(1) + ' s passed', '', '');
    }, deadlineMs);
    var host = new URL(url).host;
    fetch(url, { signal: controller.signal, credentials: 'omit', redirect: 'follow' })
      .then(function (response) {
        if (response.redirected && new URL(response.url).host !== host) {
          controller.abort();
          return finish(0, null, 'redirected to another host (' + new URL(response.url).host + ')',
                        '', '');
        }
        var length = response.headers.get('Content-Length');
        if (length !== null && Number(length) > maxBytes) {
          controller.abort();
          return finish(response.status, null, 'the answer of ' + length +
                        ' bytes is over the limit of ' + maxBytes, '', '');
        }
        var date = response.headers.get('Date') || '';
        var type = response.headers.get('Content-Type') || '';
        var reader = response.body.getReader();
        var parts = [], total = 0;
        var pump = function () {
          return reader.read().then(function (piece) {
            if (piece.done) {
              var all = new Uint8Array(total), at = 0;
              parts.forEach(function (p) { all.set(p, at); at += p.length; });
              return finish(response.status, all, '', date, type);
            }
            total += piece.value.length;
            if (total > maxBytes) {
              controller.abort();
              return finish(response.status, null,
                            'the answer is over the limit of ' + maxBytes + ' bytes', '', '');
            }
            parts.push(piece.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) { finish(0, null, String(e && e.message ? e.message : e), '', ''); });
  },

  tt_http_cancel__deps: ['$ttHttp'],
  tt_http_cancel: function (id) {
    var request = ttHttp.requests[id];
    if (!request) return;
    request.done = true;
    clearTimeout(request.timer);
    request.controller.abort();
    delete ttHttp.requests[id];
  },
});
