// The game's files in the browser: a folder in memory with the shipped font
// and picture, and the cube file, which the browser keeps (js/store.js) for
// every tab of the site, as one file on a disk that several games share.
// Each open of it takes the site's lock (Web Locks), shared to read and
// exclusive to write, until the close, and copies the stored file into
// the folder; the close of a handle that wrote puts the bytes it changed
// into the stored file as it is then, in one transaction. Where the
// browser keeps nothing, the folder alone holds the cube file. A stored
// file that vanishes while the game plays (the site's data cleared) is
// stored again as the folder has it.
/* global Module, FS, TorixStore */
/* exported TorixFiles */
var TorixFiles = (function () {
  'use strict';

  var PLAY = '/play';
  var SAV = PLAY + '/torix.sav';
  var SHIPPED = ['torix.fnt', 'torix.pcy', 'torix.sav'];
  // As long as the desktop game waits for another game's lock.
  var LOCK_WAIT_MS = 10000;
  var root = document.documentElement;
  var notice = function () {};

  var persistent = false;
  var seed = null;  // the shipped cube file
  var held = {};  // open handles of the stored file by id: release, writer, base
  var nextId = 1;
  var writes = 0;

  function decode(base64) {
    var s = atob(base64);
    var bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  // A data file of the build: embedded in a one-file page, else fetched
  // with the build's version, so that an offline copy answers for it.
  function fetchShipped(name) {
    var embedded = Module.torixFiles;
    if (embedded) return Promise.resolve(embedded[name] ? decode(embedded[name]) : null);
    var build = root.getAttribute('data-build');
    var url = build ? name + '?v=' + encodeURIComponent(build) : name;
    return fetch(url, { cache: 'no-cache' }).then(function (r) {
      return r.ok ? r.arrayBuffer().then(function (b) { return new Uint8Array(b); }) : null;
    }).catch(function () { return null; });
  }

  // ---- The folder's copy of the stored file. ----
  function remove(path) {
    var at = FS.analyzePath(path);
    if (!at.exists) return;
    if (FS.isDir(at.object.mode)) FS.rmdir(path);
    else FS.unlink(path);
  }

  // The stored file in the folder; a record that is no file is a folder
  // there, which no open takes.
  function mirror(stored) {
    remove(SAV);
    if (stored.kind === 'file') FS.writeFile(SAV, stored.bytes);
    else if (stored.kind === 'other') {
      FS.mkdir(SAV);
      notice('The cube file in this browser\'s storage is damaged (not a file): ' +
        'clear the site\'s data to start again from the shipped one.');
    }
  }

  // The stored file gone while the game plays: stored again as the
  // folder's copy has it (the cube file as this game last read or wrote
  // it), unless another tab did so first. Where the browser takes nothing
  // any more, the game goes on in memory and says so.
  function restore() {
    var at = FS.analyzePath(SAV);
    var bytes = at.exists && FS.isFile(at.object.mode) ? FS.readFile(SAV) : seed;
    if (!bytes) return Promise.resolve({ kind: 'none' });  // there never was one
    return TorixStore.makeIfNone(bytes).then(function (stored) {
      if (!stored.failed) {
        if (stored.made) {
          notice('The browser\'s storage for this site was cleared while the game ran: ' +
            'the cube file is stored again as this game had it.');
        }
        return stored;
      }
      persistent = false;
      root.setAttribute('data-storage', 'memory');
      notice('The browser\'s storage for this site was cleared and takes nothing now: ' +
        'saves last until the page is closed.');
      return null;
    });
  }

  function lockFor(exclusive) {
    if (!navigator.locks) return Promise.resolve(function () {});  // used without a lock
    var abort = new AbortController();
    var timer = setTimeout(function () { abort.abort(); }, LOCK_WAIT_MS);
    return new Promise(function (resolve) {
      var release;
      var hold = new Promise(function (r) { release = r; });
      navigator.locks.request('torix ' + SAV, { mode: exclusive ? 'exclusive' : 'shared', signal: abort.signal },
        function () {
          clearTimeout(timer);
          resolve(release);
          return hold;
        }).catch(function () { resolve(null); });
    });
  }

  // ---- What the game calls (library.js). ----

  // For an open of path: 0 when it is no stored file (nothing to do), an id
  // when the lock is held and the folder has the stored file, -1 when the
  // lock was not had in time, -2 when the storage could not be read.
  function open(path, writer) {
    if (!persistent || path !== SAV) return Promise.resolve(0);
    var release = null;
    return lockFor(writer).then(function (r) {
      release = r;
      if (!release) return -1;
      return TorixStore.read().then(function (stored) {
        if (stored.failed) throw new Error(stored.failed);
        return stored.kind === 'none' ? restore() : stored;
      }).then(function (stored) {
        if (!stored) {
          release();
          return 0;
        }
        mirror(stored);
        var id = nextId++;
        held[id] = { release: release, writer: writer, base: stored.kind === 'file' ? stored.bytes : new Uint8Array(0) };
        return id;
      });
    }).catch(function (e) {
      console.warn('TORIX: the stored cube file could not be read: ' + e);
      if (release) release();
      return -2;
    });
  }

  // The close of handle id: resolves to 0, or 1 when what it wrote could
  // not be stored (the stored file and the folder's copy then stay as
  // they were).
  function close(id, wrote) {
    var h = held[id];
    if (!h) return Promise.resolve(0);
    delete held[id];
    var done = Promise.resolve(true);
    if (wrote && FS.analyzePath(SAV).exists) {
      done = Promise.resolve().then(function () { return TorixStore.write(h.base, FS.readFile(SAV)); })
        .catch(function (e) { return String(e); });
    }
    return done.then(function (ok) {
      h.release();
      if (ok === true) {
        if (wrote) root.setAttribute('data-syncs', String(++writes));
        return 0;
      }
      try {
        mirror({ kind: 'file', bytes: h.base });
      } catch (e) { /* the next open copies the stored file in again */ }
      notice('The browser did not take the cube file (' + ok + '): it stays as it was.');
      return 1;
    });
  }

  // The font and the picture come with the page each time; the cube file is
  // the player's and is stored from the page only when the browser holds
  // none yet. Whatever is missing stays missing: the game then stops with
  // its own message.
  function prepareFiles() {
    var shipped = {};
    return Promise.all(SHIPPED.map(function (n) {
      return fetchShipped(n).then(function (b) { shipped[n] = b; });
    })).then(function () {
      FS.mkdir(PLAY);
      FS.chdir(PLAY);
      ['torix.fnt', 'torix.pcy'].forEach(function (n) {
        if (shipped[n]) FS.writeFile(PLAY + '/' + n, shipped[n]);
      });
      if (!window.indexedDB) return { failed: 'none' };
      seed = shipped['torix.sav'];
      return TorixStore.makeIfNone(seed);
    }).then(function (stored) {
      persistent = !stored.failed;
      if (persistent) {
        mirror(stored);
        if (stored.made) root.setAttribute('data-seeded', 'true');
      } else {
        if (shipped['torix.sav']) FS.writeFile(SAV, shipped['torix.sav']);
        console.warn('TORIX: no browser storage (' + stored.failed + '); saves last until the page is closed');
        notice(stored.failed === 'QuotaExceededError' ?
          'The browser\'s storage for this site is full: saves last until the page is closed.' :
          'No browser storage here: saves last until the page is closed.');
      }
      root.setAttribute('data-storage', persistent ? 'indexeddb' : 'memory');
    }).then(function () {}, function (e) {
      console.error('TORIX: files not laid out: ' + e);
    });
  }

  return {
    prepare: prepareFiles,
    open: open,
    close: close,
    onNotice: function (fn) { notice = fn; }
  };
})();
