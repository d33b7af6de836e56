// The game's files in the browser: the shipped font, picture and cube file
// laid out in a folder kept in the browser's storage (IndexedDB), or in
// memory where the browser keeps none.
/* global Module, FS, IDBFS */
/* exported TorixFiles */
var TorixFiles = (function () {
  'use strict';

  var PLAY = '/play';
  var SHIPPED = ['torix.fnt', 'torix.pcy', 'torix.sav'];
  var root = document.documentElement;
  var onMemory = function () {};

  function decode(base64) {
    var s = atob(base64);
    var bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  var persistent = false;
  var syncs = 0;

  function syncfs(populate) {
    return new Promise(function (resolve) {
      FS.syncfs(populate, function (err) { resolve(!err); });
    });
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

  // The font and the picture come with the page each time; the cube file is
  // the player's and is copied from the page only when the browser's
  // storage holds none yet. Whatever is missing stays missing: the game
  // then stops with its own message.
  function prepareFiles() {
    var shipped = {};
    return Promise.all(SHIPPED.map(function (n) {
      return fetchShipped(n).then(function (b) { shipped[n] = b; });
    })).then(function () {
      FS.mkdir(PLAY);
      try {
        FS.mount(IDBFS, {}, PLAY);
      } catch (e) {
        return false;
      }
      return syncfs(true);
    }).then(function (ok) {
      persistent = ok;
      if (!ok) {
        try { FS.unmount(PLAY); } catch (e) { /* was not mounted */ }
        console.warn('TORIX: no browser storage; saves last until the page is closed');
        onMemory();
      }
      ['torix.fnt', 'torix.pcy'].forEach(function (n) {
        var file = PLAY + '/' + n;
        if (shipped[n]) FS.writeFile(file, shipped[n]);
        else if (FS.analyzePath(file).exists) FS.unlink(file);
      });
      var sav = PLAY + '/torix.sav';
      if (!FS.analyzePath(sav).exists && shipped['torix.sav']) {
        FS.writeFile(sav, shipped['torix.sav']);
        root.setAttribute('data-seeded', 'true');
      }
      FS.chdir(PLAY);
      root.setAttribute('data-storage', persistent ? 'indexeddb' : 'memory');
      return persistent ? syncfs(false) : true;
    }).then(function () {}, function (e) {
      console.error('TORIX: files not laid out: ' + e);
    });
  }

  // Resolves to true when the folder reached the browser's storage.
  function syncFiles() {
    if (!persistent) return Promise.resolve(true);
    return syncfs(false).then(function (ok) {
      syncs++;
      root.setAttribute('data-syncs', String(syncs));
      return ok;
    });
  }

  return {
    prepare: prepareFiles,
    sync: syncFiles,
    onMemory: function (fn) { onMemory = fn; }
  };
})();
