// Runs before the game starts. Turns the page's URL parameters into the game's command line,
// mounts the player folder on IndexedDB and loads it, and offers the game a way to write the
// folder back (Module.tumbletownSyncPlayerFolder, called after settings and saves change).
//
// Only the options below are taken from the URL: a link must not be able to point the game's
// analytics or remote configuration at another server, nor its data at another folder.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var allowed = { script: 1, size: 1, level: 1, seed: 1, offline: 1, ads: 1, 'safe-area': 1,
                  'debug-physics': 1 };
  var params = new URLSearchParams(window.location.search);
  var args = [];
  var script = null;
  params.forEach(function (value, key) {
    if (!allowed[key]) {
      console.error('tumbletown: the URL parameter "' + key + '" is not an option of the page');
      return;
    }
    if (key === 'script') {
      script = value;
      args.push('--script', '/input-script.txt');
    } else if (value === '') {
      args.push('--' + key);
    } else {
      args.push('--' + key, value);
    }
  });
  if (!params.has('size')) {
    // The canvas fills the browser window; the game lays itself out for that shape.
    args.push('--size', Math.max(240, window.innerWidth) + 'x' + Math.max(240, window.innerHeight));
  }
  Module.arguments = args;

  // Nothing is written back before the folder was read: that would store an empty folder
  // over the player's progress.
  var loaded = false, syncing = false, again = false;
  Module.tumbletownSyncPlayerFolder = function () {
    if (!loaded) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('tumbletown: the player folder was not saved: ' + err);
      else console.log('tumbletown: player folder saved');
      if (again) { again = false; Module.tumbletownSyncPlayerFolder(); }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (script !== null) FS.writeFile('/input-script.txt', script);
    FS.mkdir('/player');
    FS.mount(IDBFS, {}, '/player');
    addRunDependency('player-folder');
    FS.syncfs(true, function (err) {
      if (err) {
        console.error('tumbletown: the player folder could not be loaded: ' + err);
      } else {
        loaded = true;
        var files = FS.readdir('/player').filter(function (f) { return f[0] !== '.'; });
        console.log('tumbletown: player folder loaded: ' + (files.length ? files.join(' ') : 'empty'));
      }
      removeRunDependency('player-folder');
    });
  });
  // A hidden page may be closed without warning: write the folder back while it still can.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.tumbletownSyncPlayerFolder &&
        typeof FS !== 'undefined') Module.tumbletownSyncPlayerFolder();
  });
})();
